#pragma once

// Shared pieces of the scene file tests: bytes built by hand (independently of the
// archive), reading options that never touch the disk, a scene that holds every object
// type and every texture class with values away from the defaults, and field-by-field
// comparisons of scenes, objects and textures.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/CAtmPars.h"
#include "render/texture/CTx.h"
#include "render/texture/CTx2_BMP.h"
#include "render/texture/TextureTypeRegistry.h"
#include "scene/CGOb.h"
#include "scene/CGSc.h"
#include "scene/ObjectTypeRegistry.h"
#include "scene/SceneFile.h"

namespace korvel::test {

// Little-endian numbers, raw bytes and class records, appended in order.
class FileBytes {
public:
    FileBytes& U8(std::uint8_t v) {
        bytes.push_back(v);
        return *this;
    }
    FileBytes& U16(std::uint16_t v) { return U8(v & 0xFF).U8(v >> 8); }
    FileBytes& U32(std::uint32_t v) { return U16(v & 0xFFFF).U16(v >> 16); }
    FileBytes& I32(std::int32_t v) { return U32(static_cast<std::uint32_t>(v)); }
    FileBytes& F32(float v) {
        std::uint32_t bits;
        std::memcpy(&bits, &v, 4);
        return U32(bits);
    }
    FileBytes& F64(double v) {
        std::uint64_t bits;
        std::memcpy(&bits, &v, 8);
        return U32(static_cast<std::uint32_t>(bits)).U32(static_cast<std::uint32_t>(bits >> 32));
    }
    FileBytes& Raw(std::string_view s) {
        bytes.insert(bytes.end(), s.begin(), s.end());
        return *this;
    }
    FileBytes& Append(const std::vector<std::uint8_t>& more) {
        bytes.insert(bytes.end(), more.begin(), more.end());
        return *this;
    }
    // A string in the length form its size needs: below 255 one byte; below 65534 the
    // byte 0xFF and a u16; else 0xFF, the u16 0xFFFF and a u32.
    FileBytes& Str(std::string_view s) {
        if (s.size() < 255) {
            U8(static_cast<std::uint8_t>(s.size()));
        } else if (s.size() < 65534) {
            U8(0xFF).U16(static_cast<std::uint16_t>(s.size()));
        } else {
            U8(0xFF).U16(0xFFFF).U32(static_cast<std::uint32_t>(s.size()));
        }
        return Raw(s);
    }
    FileBytes& NewClass(std::uint16_t schema, std::string_view name) {
        return U16(0xFFFF).U16(schema).U16(static_cast<std::uint16_t>(name.size())).Raw(name);
    }
    FileBytes& ClassRef(std::uint16_t index) { return U16(0x8000 | index); }

    std::size_t Size() const { return bytes.size(); }

    std::vector<std::uint8_t> bytes;
};

// The header and the tag of CGSc with the given schema (index 1).
inline FileBytes SceneHeader(std::uint16_t sceneSchema, std::uint32_t magic = GSC_FILE_MAGIC) {
    FileBytes b;
    b.U32(magic).U32(GSC_FILE_STAMP).NewClass(sceneSchema, "CGSc");
    return b;
}

// Longitude, latitude, display options and the object count.
inline void SceneStart(FileBytes& b, std::int32_t objects, double longitude = 0.0,
                       double latitude = 45.0, std::uint32_t options = 0x5DE) {
    b.F64(longitude).F64(latitude).U32(options).I32(objects);
}

// The fields after the objects for schema S, all with the constructor's defaults.
inline void SceneTail(FileBytes& b, int schema) {
    if (schema >= 2) {
        b.I32(0).F32(0.0f).F32(1.0f).F32(0.0f).F32(0.0f).F32(1.0f).F32(0.0f).F64(10.0).F64(0.4);
    }
    if (schema >= 3) {
        const double month[7] = {1.01, 0.34, 1.4, 0.19, 0.25, 0.5, 1.0};
        for (int m = 0; m < 12; ++m) {
            for (double v : month) {
                b.F64(v);
            }
        }
    }
    if (schema >= 4) {
        b.F64(0.135);
    }
    if (schema >= 5) {
        b.I32(0).F64(0.0).I32(1).I32(28);
    }
}

// The body of a triangle record (CGOb_2D_3) with default values after its two class
// tags, for object schema T: -1, -1; nine zeros; (T >= 2) counts 0, 1, 3, 2; the i
// value 0; the d values 10, 0, 10; (T >= 3) the empty name; flags 0x40; the colours;
// two zone records; (T >= 2) two has-texture bytes 0 unless the caller writes its own.
inline void TriangleBody(FileBytes& b, int schema, std::int32_t parent = -1, double dX = 10.0,
                         std::string_view name = {}, bool hasTextureBytes = true) {
    b.I32(parent).I32(-1);
    for (int k = 0; k < 9; ++k) {
        b.F64(0.0);
    }
    if (schema >= 2) {
        b.I32(0).I32(1).I32(3).I32(2);
    }
    b.I32(0).F64(dX).F64(0.0).F64(10.0);
    if (schema >= 3) {
        b.Str(name);
    }
    b.U32(0x40).F32(1.0f).F32(1.0f).F32(1.0f).F32(0.502f).F32(0.502f).F32(0.502f);
    for (int z = 0; z < 2; ++z) {
        b.U32(0).F32(0.753f).F32(0.753f).F32(0.753f).F32(1.0f);
    }
    if (schema >= 2 && hasTextureBytes) {
        b.U8(0).U8(0);
    }
}

// A whole file of scene schema S holding triangles of object schema T, the first
// introducing the classes (indices 2 and 4), the later ones referring to them.
inline std::vector<std::uint8_t> TriangleFile(int sceneSchema, int objectSchema, int count = 1) {
    FileBytes b = SceneHeader(static_cast<std::uint16_t>(sceneSchema));
    SceneStart(b, count);
    for (int i = 0; i < count; ++i) {
        if (i == 0) {
            b.NewClass(1, "CGOb_2D_3").NewClass(static_cast<std::uint16_t>(objectSchema), "CGOb");
        } else {
            b.ClassRef(2).ClassRef(4);
        }
        TriangleBody(b, objectSchema);
    }
    SceneTail(b, sceneSchema);
    return b.bytes;
}

// Options with the largest texture size and a file system in which nothing exists.
inline SceneReadOptions TestReadOptions(int maxTextureExp = 10) {
    SceneReadOptions options(maxTextureExp);
    options.fileExists = [](const std::string&) { return false; };
    return options;
}

inline SceneReadResult Read(const std::vector<std::uint8_t>& bytes,
                            const SceneReadOptions& options = TestReadOptions()) {
    return ReadSceneFile(bytes, options);
}

inline std::vector<std::uint8_t> Write(const CGSc& scene) {
    Status status;
    std::vector<std::uint8_t> bytes = WriteSceneFile(scene, &status);
    EXPECT_FALSE(status.IsError()) << status.GetText();
    return bytes;
}

// Whether some diagnostic of the status contains the text.
inline bool Mentions(const Status& status, std::string_view text) {
    for (const Diagnostic& d : status.GetDiagnostics()) {
        if (d.message.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// Bitwise equality of reals, so that a NaN or -0.0 would show as a difference.
inline bool SameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

inline void ExpectSameVec(const CVec& a, const CVec& b, const std::string& what) {
    EXPECT_TRUE(SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z))
        << what << ": (" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y
        << ", " << b.z << ")";
}

inline void ExpectSameTexture(const CTx& a, const CTx& b, const std::string& what) {
    SCOPED_TRACE(what);
    EXPECT_EQ(a.GetRuntimeClass().GetName(), b.GetRuntimeClass().GetName());
    ASSERT_EQ(a.GetIntParamCount(), b.GetIntParamCount());
    ASSERT_EQ(a.GetDblParamCount(), b.GetDblParamCount());
    ASSERT_EQ(a.GetColorCount(), b.GetColorCount());
    for (int k = 0; k < a.GetIntParamCount(); ++k) {
        EXPECT_EQ(a.GetIntParam(k), b.GetIntParam(k)) << "integer parameter " << k;
    }
    for (int k = 0; k < a.GetDblParamCount(); ++k) {
        EXPECT_TRUE(SameBits(a.GetDblParam(k), b.GetDblParam(k))) << "real parameter " << k;
    }
    for (int k = 0; k < a.GetColorCount(); ++k) {
        EXPECT_EQ(a.GetColor(k), b.GetColor(k)) << "colour " << k;
    }
    EXPECT_EQ(a.GetTarget(), b.GetTarget());
    EXPECT_EQ(a.GetLinear(), b.GetLinear());
    EXPECT_EQ(a.GetWrapS(), b.GetWrapS());
    EXPECT_EQ(a.GetWrapT(), b.GetWrapT());
    EXPECT_EQ(a.GetEnvMode(), b.GetEnvMode());
    EXPECT_EQ(a.GetAlphaByte(), b.GetAlphaByte());
    EXPECT_EQ(a.GetPrType(), b.GetPrType());
    EXPECT_EQ(a.GetPrCS(), b.GetPrCS());
    EXPECT_EQ(a.GetScale(), b.GetScale());
    EXPECT_TRUE(SameBits(a.GetMoveX(), b.GetMoveX()));
    EXPECT_TRUE(SameBits(a.GetMoveY(), b.GetMoveY()));
    EXPECT_TRUE(SameBits(a.GetRotation(), b.GetRotation()));
    EXPECT_TRUE(SameBits(a.GetRotCos(), b.GetRotCos()));
    EXPECT_TRUE(SameBits(a.GetRotSin(), b.GetRotSin()));
    EXPECT_TRUE(SameBits(a.GetMagnX(), b.GetMagnX()));
    EXPECT_TRUE(SameBits(a.GetMagnXInv(), b.GetMagnXInv()));
    EXPECT_TRUE(SameBits(a.GetMagnY(), b.GetMagnY()));
    EXPECT_TRUE(SameBits(a.GetMagnYInv(), b.GetMagnYInv()));
    EXPECT_EQ(a.GetExpX(), b.GetExpX());
    EXPECT_EQ(a.GetExpY(), b.GetExpY());
    EXPECT_EQ(a.GetWidth(), b.GetWidth());
    EXPECT_EQ(a.GetHeight(), b.GetHeight());
    EXPECT_EQ(a.IsFromFile(), b.IsFromFile());
    EXPECT_EQ(a.GetPath(), b.GetPath());
}

inline void ExpectSameObject(const CGOb& a, const CGOb& b, const std::string& what) {
    SCOPED_TRACE(what);
    EXPECT_EQ(a.GetClassName(), b.GetClassName());
    EXPECT_EQ(a.GetParentIndex(), b.GetParentIndex());
    EXPECT_EQ(a.GetRefCSIndex(), b.GetRefCSIndex());
    ExpectSameVec(a.GetShift(), b.GetShift(), "shift");
    ExpectSameVec(a.GetEuler(), b.GetEuler(), "Euler angles");
    ExpectSameVec(a.GetOrigin(), b.GetOrigin(), "origin");
    ASSERT_EQ(a.GetCountN(), b.GetCountN());
    ASSERT_EQ(a.GetCountI(), b.GetCountI());
    ASSERT_EQ(a.GetCountD(), b.GetCountD());
    for (int k = 0; k < a.GetCountN(); ++k) {
        EXPECT_EQ(*a.ParN(k), *b.ParN(k)) << "n parameter " << k;
    }
    for (int k = 0; k < a.GetCountI(); ++k) {
        EXPECT_EQ(*a.ParI(k), *b.ParI(k)) << "i parameter " << k;
    }
    for (int k = 0; k < a.GetCountD(); ++k) {
        EXPECT_EQ(*a.ParD(k), *b.ParD(k)) << "d parameter " << k;
    }
    EXPECT_EQ(a.GetName(), b.GetName());
    EXPECT_EQ(a.GetFlags(), b.GetFlags());
    EXPECT_EQ(a.PointsColor(), b.PointsColor());
    EXPECT_EQ(a.EdgesColor(), b.EdgesColor());
    EXPECT_EQ(a.GetVertexCount(), b.GetVertexCount());
    EXPECT_EQ(a.GetEdgeCount(), b.GetEdgeCount());
    EXPECT_EQ(a.GetFaceCount(), b.GetFaceCount());
    ASSERT_EQ(a.GetZoneCount(), b.GetZoneCount());
    for (int z = 0; z < a.GetZoneCount(); ++z) {
        const CGObZone* za = a.GetZone(z);
        const CGObZone* zb = b.GetZone(z);
        ASSERT_EQ(za == nullptr, zb == nullptr) << "zone " << z;
        if (!za) {
            continue;
        }
        EXPECT_EQ(za->flags, zb->flags) << "zone " << z;
        EXPECT_EQ(za->color, zb->color) << "zone " << z;
        ASSERT_EQ(za->HasTexture(), zb->HasTexture()) << "zone " << z;
        if (za->HasTexture()) {
            ExpectSameTexture(*za->texture, *zb->texture, "texture of zone " + std::to_string(z));
        }
    }
    for (int f = 0; f < std::min(a.GetFaceCount(), b.GetFaceCount()); ++f) {
        EXPECT_EQ(a.GetFaceZone(f), b.GetFaceZone(f)) << "face " << f;
    }
    // Both placed by the same links: the same world vertices.
    if (a.GetVertexCount() == b.GetVertexCount()) {
        for (int v = 0; v < a.GetVertexCount(); ++v) {
            ExpectSameVec(a.GetVertices()[v], b.GetVertices()[v], "vertex " + std::to_string(v));
        }
    }
}

inline void ExpectSameScene(const CGSc& a, const CGSc& b) {
    EXPECT_EQ(a.GetFileStamp(), b.GetFileStamp());
    EXPECT_TRUE(SameBits(a.GetLongitude(), b.GetLongitude()));
    EXPECT_TRUE(SameBits(a.GetLatitude(), b.GetLatitude()));
    EXPECT_EQ(a.GetLatitudeLocked(), b.GetLatitudeLocked());
    EXPECT_TRUE(SameBits(a.GetTimeZone(), b.GetTimeZone()));
    EXPECT_EQ(a.GetSummerTime(), b.GetSummerTime());
    EXPECT_EQ(a.GetSummerStartDay(), b.GetSummerStartDay());
    for (int m = 0; m < CClimate::kMonths; ++m) {
        for (int p = 0; p < kAtmParCount; ++p) {
            EXPECT_TRUE(SameBits(a.Climate().GetMonthly(m, p), b.Climate().GetMonthly(m, p)))
                << "climate month " << m << " value " << p;
        }
    }
    // The derived tables follow the monthly values.
    CClimate derivedA = a.Climate();
    derivedA.Recompute();
    CClimate derivedB = b.Climate();
    derivedB.Recompute();
    EXPECT_TRUE(derivedA == derivedB);
    EXPECT_TRUE(SameBits(a.GetEfficiency(), b.GetEfficiency()));
    EXPECT_EQ(a.GetDisplayOptions(), b.GetDisplayOptions());
    EXPECT_EQ(a.GetLandscapeReflection(), b.GetLandscapeReflection());
    EXPECT_EQ(a.GetLandscapeColor(), b.GetLandscapeColor());
    EXPECT_EQ(a.GetSpotColor(), b.GetSpotColor());
    EXPECT_TRUE(SameBits(a.GetSpotWidth(), b.GetSpotWidth()));
    EXPECT_TRUE(SameBits(a.GetSpotStrength(), b.GetSpotStrength()));
    ASSERT_EQ(a.GetCount(), b.GetCount());
    for (int i = 0; i < a.GetCount(); ++i) {
        ExpectSameObject(*a.GetObjectAt(i), *b.GetObjectAt(i), "object " + std::to_string(i));
    }
}

// A texture of registry type t; the picture type gets a link to a standard file.
inline std::unique_ptr<CTx> MakeTexture(int t) {
    if (t == CTx2_BMP::kTypeIndex) {
        return std::make_unique<CTx2_BMP>(kTxNew, "C:\\Korvel\\Textures\\tx_bricks.bmp");
    }
    return TextureTypeRegistry().Create(t);
}

// Moves the settings of a texture away from the defaults (salt varies them).
inline void Vary(CTx& tx, int salt) {
    tx.StepBaseParam(0, -1);            // NPixX
    tx.StepBaseParam(3, -1);            // Repeat
    tx.StepBaseParam(4, 1);             // EMode: decal
    tx.StepBaseParam(5, -1 - salt % 2); // Alpha
    tx.SetPrType(salt % 8);
    tx.SetPrCS((salt + 1) % 4);
    tx.SetScale((salt + 2) % 4);
    tx.SetMoveX(0.05 * (salt % 7));
    tx.SetMoveY(-0.35);
    tx.SetRotation(5.0 * salt - 30.0);
    tx.SetMagnX(1.5 + salt);
    tx.SetMagnY(0.25);
    tx.SetLinear(salt % 2 == 0);
    for (int k = 0; k < tx.GetParamCount(); ++k) {
        tx.StepParam(k, 1);
    }
    for (int k = 0; k < tx.GetColorCount(); ++k) {
        tx.SetColor(k, TxColor{static_cast<std::uint8_t>(10 * k + salt), 20, 200,
                               static_cast<std::uint8_t>(128 + k)});
    }
}

// Every built object type once (in registry order, so that types added later are
// covered), each with one parameter of every kind stepped, a name, flags, colours and
// zone colours; each object hangs from the one before it. Zone 0 of every object with
// zones carries a texture, cycling through all texture classes; further triangles carry
// the classes that are left, so that every texture class appears.
inline std::unique_ptr<CGSc> BuildRichScene() {
    auto scene = std::make_unique<CGSc>();
    const ObjectTypeRegistry types;
    const TextureTypeRegistry textures;
    int nextTexture = 0;
    int salt = 0;
    const auto giveTextures = [&](CGOb& obj) {
        for (int z = 0; z < obj.GetZoneCount() && z < 2; ++z) {
            const int t = nextTexture % textures.GetCount();
            std::unique_ptr<CTx> tx = MakeTexture(t);
            if (!tx) {
                continue;
            }
            Vary(*tx, ++salt);
            if (obj.SetZoneTexture(z, std::move(tx))) {
                ++nextTexture;
            }
        }
    };
    for (int t = 0; t < types.GetObjectTypeCount(); ++t) {
        std::unique_ptr<CGOb> obj = types.CreateObjectOfType(t);
        if (!obj) {
            continue;
        }
        if (obj->GetCountN() > 0) {
            obj->IncParamN(0);
        }
        if (obj->GetCountI() > 0) {
            obj->IncParamI(obj->GetCountI() - 1);
        }
        if (obj->GetCountD() > 0) {
            obj->DecParamD(0);
        }
        obj->SetName("object " + std::to_string(t) + " \xE9t\xE9");
        obj->SetFlag(0, t % 2 == 0);
        obj->SetFlag(4, true);
        obj->SetPointsColor(0.25f, 0.5f, 0.125f * (t % 8));
        obj->SetEdgesColor(0.1f, 0.2f, 0.3f);
        for (int z = 0; z < obj->GetZoneCount(); ++z) {
            obj->SetZoneColor(z, 0.1f * (z % 10), 0.5f, 0.75f, 0.5f);
            obj->SetZoneFlag(z, z % 3, true);
        }
        giveTextures(*obj);
        const int i = scene->AddObject(std::move(obj));
        CGOb* placed = scene->GetObjectAt(i);
        placed->SetParentIndex(i - 1);
        placed->SetRefCSIndex(i % 3 == 0 ? -1 : 0);
        placed->SetOriginXYZ(0, 1.5 * i);
        placed->SetOriginXYZ(2, 0.25);
        placed->SetEulerAngle(2, 0.1 * i);
        placed->SetOwnXYZ(1, -0.5);
    }
    while (nextTexture < textures.GetCount()) {
        std::unique_ptr<CGOb> tri = types.CreateObjectOfType(0);
        giveTextures(*tri);
        scene->AddObject(std::move(tri));
    }
    scene->SetFileStamp(GSC_FILE_STAMP);
    scene->SetLongitude(-7.25);
    scene->SetLatitude(51.5);
    scene->SetLatitudeLocked(1);
    scene->SetTimeZone(1.0);
    scene->SetSummerTime(0);
    scene->SetSummerStartDay(25);
    scene->Climate().SetMonthly(0, ATM_PR, 0.95);
    scene->Climate().SetMonthly(6, ATM_WT, 2.5);
    scene->Climate().SetMonthly(11, ATM_PROB, 0.3);
    scene->SetEfficiency(0.18);
    scene->StoreDisplayOptions(0x2A5);
    scene->SetLandscapeReflection(1);
    scene->SetLandscapeColor({0.2f, 0.6f, 0.1f});
    scene->SetSpotColor({0.9f, 0.8f, 0.7f});
    scene->SetSpotWidth(12.5);
    scene->SetSpotStrength(0.6);
    scene->PlaceRoots();
    return scene;
}

} // namespace korvel::test
