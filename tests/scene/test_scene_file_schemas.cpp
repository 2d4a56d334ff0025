// Older and newer schemas, stored counts that differ from a type's own, and the
// reading rules of texture records (overlap of counts, relocation of standard links).

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "SceneFileSupport.h"
#include "render/texture/CTx2_BMP.h"
#include "render/texture/CTx2_CBd.h"
#include "render/texture/CTxSerialize.h"
#include "scene/CGOb_2D_3.h"
#include "scene/CGOb_3D_Box.h"
#include "scene/SceneFile.h"

namespace korvel {
namespace {

using test::FileBytes;

// Scene schemas 1 to 5 with one triangle: the fields the schema holds carry values
// away from the defaults and are read; the others keep the constructor's defaults.
TEST(SceneFileSchemas, SceneSchemasOneToFive) {
    for (int s = 1; s <= 5; ++s) {
        SCOPED_TRACE("scene schema " + std::to_string(s));
        FileBytes b = test::SceneHeader(static_cast<std::uint16_t>(s));
        test::SceneStart(b, 1, 8.5, 47.25, 0x3);
        b.NewClass(1, "CGOb_2D_3").NewClass(3, "CGOb");
        test::TriangleBody(b, 3);
        if (s >= 2) {
            b.I32(1).F32(0.5f).F32(0.5f).F32(0.5f).F32(1.0f).F32(0.0f).F32(0.0f);
            b.F64(20.0).F64(0.8);
        }
        if (s >= 3) {
            for (int k = 0; k < 84; ++k) {
                b.F64(k % 7 == ATM_PR ? 0.9 : g_AtmDefaults().GetValue(k % 7));
            }
        }
        if (s >= 4) {
            b.F64(0.25);
        }
        if (s >= 5) {
            b.I32(1).F64(2.0).I32(0).I32(30);
        }
        const SceneReadResult read = test::Read(b.bytes);
        ASSERT_TRUE(read.IsOk()) << read.status.GetText();
        EXPECT_EQ(read.status.GetSeverity(), Severity::Ok) << read.status.GetText();
        const CGSc& sc = *read.scene;
        EXPECT_EQ(sc.GetLongitude(), 8.5);
        EXPECT_EQ(sc.GetLatitude(), 47.25);
        EXPECT_EQ(sc.GetDisplayOptions(), 0x3u);
        ASSERT_EQ(sc.GetCount(), 1);

        const CGSc defaults;
        EXPECT_EQ(sc.GetLandscapeReflection(), s >= 2 ? 1 : 0);
        using Rgb = std::array<float, 3>;
        EXPECT_EQ(sc.GetLandscapeColor(),
                  (s >= 2 ? Rgb{0.5f, 0.5f, 0.5f} : defaults.GetLandscapeColor()));
        EXPECT_EQ(sc.GetSpotColor(), (s >= 2 ? Rgb{1.0f, 0.0f, 0.0f} : defaults.GetSpotColor()));
        EXPECT_EQ(sc.GetSpotWidth(), s >= 2 ? 20.0 : 10.0);
        EXPECT_EQ(sc.GetSpotStrength(), s >= 2 ? 0.8 : 0.4);
        for (int m = 0; m < 12; ++m) {
            EXPECT_EQ(sc.Climate().GetMonthly(m, ATM_PR), s >= 3 ? 0.9 : 1.01);
            EXPECT_EQ(sc.Climate().GetMonthly(m, ATM_DCS), 1.0);
        }
        EXPECT_EQ(sc.GetEfficiency(), s >= 4 ? 0.25 : 0.135);
        EXPECT_EQ(sc.GetLatitudeLocked(), s >= 5 ? 1 : 0);
        EXPECT_EQ(sc.GetTimeZone(), s >= 5 ? 2.0 : 0.0);
        EXPECT_EQ(sc.GetSummerTime(), s >= 5 ? 0 : 1);
        EXPECT_EQ(sc.GetSummerStartDay(), s >= 5 ? 30 : 28);
    }
}

// A schema-1 scene of schema-1 objects: the climate defaults, efficiency 0.135, time
// zone 0, summer time on from March 28; triangles without counts, name or textures.
TEST(SceneFileSchemas, ObjectSchemasOneToThree) {
    for (int t = 1; t <= 3; ++t) {
        SCOPED_TRACE("object schema " + std::to_string(t));
        const std::vector<std::uint8_t> bytes = test::TriangleFile(t == 1 ? 1 : 5, t, 2);
        const SceneReadResult read = test::Read(bytes);
        ASSERT_TRUE(read.IsOk()) << read.status.GetText();
        ASSERT_EQ(read.scene->GetCount(), 2);
        CGSc expected;
        expected.SetFileStamp(GSC_FILE_STAMP);
        expected.AddObject(CGOb_2D_3::Create());
        expected.AddObject(CGOb_2D_3::Create());
        expected.PlaceRoots();
        test::ExpectSameScene(expected, *read.scene);
        // Written again in the newest schemas.
        EXPECT_EQ(test::Write(*read.scene), test::TriangleFile(5, 3, 2));
    }
}

// Stored counts one more and one fewer than the type's own (schema 3): the overlap is
// applied, surplus values are dropped, missing ones keep the defaults, and the fields
// after them are read at the right place.
TEST(SceneFileSchemas, StoredCountsAroundTheOwnOnes) {
    struct Case {
        const char* what;
        std::vector<std::int32_t> iValues;
        std::vector<double> dValues;
        int centred;
        double dX, x3, y3;
    };
    const Case cases[] = {
        {"one more i", {1, 77}, {4.0, 1.0, 5.0}, 1, 4.0, 1.0, 5.0},
        {"one fewer i", {}, {4.0, 1.0, 5.0}, 0, 4.0, 1.0, 5.0},
        {"one more d", {1}, {4.0, 1.0, 5.0, 99.0}, 1, 4.0, 1.0, 5.0},
        {"one fewer d", {1}, {4.0, 1.0}, 1, 4.0, 1.0, 10.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FileBytes b = test::SceneHeader(5);
        test::SceneStart(b, 1);
        b.NewClass(1, "CGOb_2D_3").NewClass(3, "CGOb");
        b.I32(-1).I32(-1);
        for (int k = 0; k < 9; ++k) {
            b.F64(0.0);
        }
        b.I32(0).I32(static_cast<std::int32_t>(c.iValues.size()));
        b.I32(static_cast<std::int32_t>(c.dValues.size())).I32(2);
        for (std::int32_t v : c.iValues) {
            b.I32(v);
        }
        for (double v : c.dValues) {
            b.F64(v);
        }
        b.Str("tri").U32(0x40).F32(1).F32(1).F32(1).F32(0.5f).F32(0.5f).F32(0.5f);
        b.U32(1).F32(0.1f).F32(0.2f).F32(0.3f).F32(0.4f);
        b.U32(2).F32(0.5f).F32(0.6f).F32(0.7f).F32(0.8f);
        b.U8(0).U8(0);
        test::SceneTail(b, 4);
        b.I32(0).F64(0.0).I32(1).I32(17);

        const SceneReadResult read = test::Read(b.bytes);
        ASSERT_TRUE(read.IsOk()) << read.status.GetText();
        const CGOb& obj = *read.scene->GetObjectAt(0);
        EXPECT_EQ(obj.GetParamI(0), c.centred);
        EXPECT_EQ(obj.GetParamD(0), c.dX);
        EXPECT_EQ(obj.GetParamD(1), c.x3);
        EXPECT_EQ(obj.GetParamD(2), c.y3);
        EXPECT_EQ(obj.GetName(), "tri");
        EXPECT_EQ(obj.GetZoneFlags(1), 2u);
        EXPECT_EQ(read.scene->GetSummerStartDay(), 17);
    }
}

// A schema-1 box holds no value of "mapT" (the type's stored i count is 0): the
// stored d values are read, mapT keeps its default.
TEST(SceneFileSchemas, SchemaOneUsesTheTypesStoredCounts) {
    const std::unique_ptr<CGOb> box = CGOb_3D_Box::Create();
    ASSERT_EQ(box->GetStoredCountI(), 0);
    ASSERT_EQ(box->GetCountI(), 1);
    const int zones = box->GetZoneCount();
    ASSERT_GT(zones, 0);

    FileBytes b = test::SceneHeader(1);
    test::SceneStart(b, 1);
    b.NewClass(1, "CGOb_3D_Box").NewClass(1, "CGOb");
    b.I32(-1).I32(-1);
    for (int k = 0; k < 9; ++k) {
        b.F64(0.0);
    }
    b.F64(2.0).F64(3.0).F64(4.0);
    b.U32(0).F32(1).F32(1).F32(1).F32(0.5f).F32(0.5f).F32(0.5f);
    for (int z = 0; z < zones; ++z) {
        b.U32(0).F32(0.25f).F32(0.25f).F32(0.25f).F32(1.0f);
    }
    const SceneReadResult read = test::Read(b.bytes);
    ASSERT_TRUE(read.IsOk()) << read.status.GetText();
    const CGOb& obj = *read.scene->GetObjectAt(0);
    EXPECT_EQ(obj.GetParamI(0), box->GetParamI(0));
    EXPECT_EQ(obj.GetParamD(0), 2.0);
    EXPECT_EQ(obj.GetParamD(1), 3.0);
    EXPECT_EQ(obj.GetParamD(2), 4.0);
    float rgba[4] = {};
    obj.GetZoneColor(zones - 1, rgba);
    EXPECT_EQ(rgba[0], 0.25f);
}

// More zone records than the object has: 20 bytes skipped each, their textures read
// and dropped. Fewer: the remaining zones keep the default colour.
TEST(SceneFileSchemas, ZoneCountsAroundTheOwnOnes) {
    for (int nZ : {1, 3}) {
        SCOPED_TRACE("stored zones " + std::to_string(nZ));
        FileBytes b = test::SceneHeader(5);
        test::SceneStart(b, 1);
        b.NewClass(1, "CGOb_2D_3").NewClass(3, "CGOb");
        b.I32(-1).I32(-1);
        for (int k = 0; k < 9; ++k) {
            b.F64(0.0);
        }
        b.I32(0).I32(1).I32(3).I32(nZ).I32(0).F64(10.0).F64(0.0).F64(10.0).Str("");
        b.U32(0x40).F32(1).F32(1).F32(1).F32(0.5f).F32(0.5f).F32(0.5f);
        for (int z = 0; z < nZ; ++z) {
            b.U32(z).F32(0.1f * z).F32(0.5f).F32(0.5f).F32(1.0f);
        }
        int classIndex = 5;
        for (int z = 0; z < nZ; ++z) {
            b.U8(1);
            if (z == 0) {
                b.NewClass(1, "CTx2_CBd").NewClass(1, "CTx");
            } else {
                b.ClassRef(static_cast<std::uint16_t>(classIndex)).ClassRef(7);
            }
            b.I32(2).I32(0).I32(2).I32(5).I32(6);
            b.U8(1).U8(2).U8(3).U8(4).U8(5).U8(6).U8(7).U8(8);
            b.U8(2 | 64).U8(100).U8(1).U8(2).U8(3);
            b.F64(0.0).F64(0.0).F64(0.0).F64(1.0).F64(1.0).U8(0x55);
        }
        test::SceneTail(b, 5);
        const SceneReadResult read = test::Read(b.bytes);
        ASSERT_TRUE(read.IsOk()) << read.status.GetText();
        const CGOb& obj = *read.scene->GetObjectAt(0);
        ASSERT_EQ(obj.GetZoneCount(), 2);
        ASSERT_NE(obj.GetZoneTexture(0), nullptr);
        EXPECT_EQ(obj.GetZoneTexture(0)->GetIntParam(0), 5);
        if (nZ == 1) {
            EXPECT_EQ(obj.GetZone(1)->color, CGObZone::kDefaultColor);
            EXPECT_EQ(obj.GetZoneTexture(1), nullptr);
        } else {
            EXPECT_EQ(obj.GetZoneFlags(1), 1u);
            ASSERT_NE(obj.GetZoneTexture(1), nullptr);
        }
        EXPECT_EQ(read.scene->GetSummerStartDay(), 28);
    }
}

// A texture record with one more integer and one colour fewer than its class: the
// extra value is dropped, the missing colour keeps the red, green, blue cycle; the
// fields behind are read at the right place.
TEST(SceneFileSchemas, TextureCountsAroundTheOwnOnes) {
    FileBytes b = test::SceneHeader(5);
    test::SceneStart(b, 1);
    b.NewClass(1, "CGOb_2D_3").NewClass(3, "CGOb");
    test::TriangleBody(b, 3, -1, 10.0, {}, false);
    b.U8(1).NewClass(1, "CTx2_CBd").NewClass(1, "CTx");
    b.I32(3).I32(0).I32(1).I32(4).I32(5).I32(99);
    b.U8(9).U8(8).U8(7).U8(6);
    b.U8(2 | 8 | 16 | 128).U8(51).U8(7).U8(1).U8(2);
    b.F64(0.25).F64(-0.5).F64(45.0).F64(2.0).F64(0.5).U8(3 | (5 << 4));
    b.U8(0);
    test::SceneTail(b, 5);
    const SceneReadResult read = test::Read(b.bytes);
    ASSERT_TRUE(read.IsOk()) << read.status.GetText();
    const CTx* tx = read.scene->GetObjectAt(0)->GetZoneTexture(0);
    ASSERT_NE(tx, nullptr);
    EXPECT_EQ(tx->GetIntParam(0), 4);
    EXPECT_EQ(tx->GetIntParam(1), 5);
    EXPECT_EQ(tx->GetColor(0), (TxColor{9, 8, 7, 6}));
    EXPECT_EQ(tx->GetColor(1), (TxColor{0, 255, 0, 255}));
    EXPECT_TRUE(tx->Is2D());
    EXPECT_TRUE(tx->GetLinear());
    EXPECT_EQ(tx->GetRepeat(), 1);
    EXPECT_EQ(tx->GetEnvMode(), kTxDecal);
    EXPECT_EQ(tx->GetAlphaByte(), 51);
    EXPECT_EQ(tx->GetPrType(), 7);
    EXPECT_EQ(tx->GetPrCS(), 1);
    EXPECT_EQ(tx->GetScale(), 2);
    EXPECT_EQ(tx->GetMoveX(), 0.25);
    EXPECT_EQ(tx->GetMoveY(), -0.5);
    EXPECT_EQ(tx->GetRotation(), 45.0);
    EXPECT_DOUBLE_EQ(tx->GetRotCos(), std::cos(45.0 * 0.017453292519943295));
    EXPECT_EQ(tx->GetMagnX(), 2.0);
    EXPECT_EQ(tx->GetMagnXInv(), 0.5);
    EXPECT_EQ(tx->GetMagnYInv(), 2.0);
    EXPECT_EQ(tx->GetExpX(), 3);
    EXPECT_EQ(tx->GetExpY(), 5);
    EXPECT_EQ(tx->GetUploadState(), TXS_NEW);
}

// Classes with newer schemas are read as our own; the result says so, with a warning,
// and never asks for the automatic re-save, even after relocated links.
TEST(SceneFileSchemas, NewerSchemasAreReadAsOursAndNeverResaved) {
    FileBytes b = test::SceneHeader(6);
    test::SceneStart(b, 1);
    b.NewClass(1, "CGOb_2D_3").NewClass(4, "CGOb");
    test::TriangleBody(b, 3, -1, 10.0, {}, false);
    b.U8(1).NewClass(1, "CTx2_BMP").NewClass(2, "CTx");
    b.I32(2).I32(0).I32(0).I32(0).I32(1);
    b.U8(2 | 64).U8(204).U8(0).U8(3).U8(3);
    b.F64(0.0).F64(0.0).F64(0.0).F64(1.0).F64(1.0).U8(0x66);
    b.Str("D:\\old\\tx_wood.bmp");
    b.U8(0);
    test::SceneTail(b, 5);

    SceneReadOptions options = test::TestReadOptions();
    options.textureFolder = "/opt/korvel/Textures";
    options.fileExists = [](const std::string& p) {
        return p == "/opt/korvel/Textures/tx_wood.bmp";
    };
    const SceneReadResult read = ReadSceneFile(b.bytes, options);
    ASSERT_TRUE(read.IsOk()) << read.status.GetText();
    EXPECT_TRUE(read.newerSchema);
    EXPECT_EQ(read.status.GetSeverity(), Severity::Warning);
    EXPECT_TRUE(test::Mentions(read.status, "newer version"));
    EXPECT_EQ(read.relocatedLinks, 1);
    EXPECT_FALSE(read.ShouldResaveAfterRelocation());
    EXPECT_EQ(read.scene->GetObjectAt(0)->GetZoneTexture(0)->GetPath(),
              "/opt/korvel/Textures/tx_wood.bmp");

    // The same file with our schemas asks for the re-save.
    b.bytes[10] = 5;          // CGSc schema
    b.bytes[42 + 15 + 2] = 3; // CGOb schema
    const SceneReadResult ours = ReadSceneFile(b.bytes, options);
    ASSERT_TRUE(ours.IsOk()) << ours.status.GetText();
    EXPECT_TRUE(ours.newerSchema); // CTx is still schema 2
    std::vector<std::uint8_t> fixed = b.bytes;
    const std::vector<std::uint8_t> tag{0xFF, 0xFF, 0x02, 0x00, 0x03, 0x00, 'C', 'T', 'x'};
    const auto it = std::search(fixed.begin(), fixed.end(), tag.begin(), tag.end());
    ASSERT_NE(it, fixed.end());
    *(it + 2) = 1; // the schema word of the CTx tag
    const SceneReadResult current = ReadSceneFile(fixed, options);
    ASSERT_TRUE(current.IsOk()) << current.status.GetText();
    EXPECT_FALSE(current.newerSchema);
    EXPECT_EQ(current.status.GetSeverity(), Severity::Ok) << current.status.GetText();
    EXPECT_TRUE(current.ShouldResaveAfterRelocation());
}

// Standard links ("tx_" names) whose file is missing are pointed at the Textures folder
// when the file is there; other links, links that work and an empty folder stay.
TEST(SceneFileSchemas, StandardTextureLinksAreRelocated) {
    struct Case {
        const char* stored;
        const char* folder;
        const char* expected;
        bool relocated;
    };
    const Case cases[] = {
        {"C:\\Korvel\\Textures\\tx_bricks.bmp", "/opt/T", "/opt/T/tx_bricks.bmp", true},
        {"tx_bricks.bmp", "/opt/T/", "/opt/T/tx_bricks.bmp", true},
        {"/home/u/pics/tx_bricks.bmp", "/opt/T", "/opt/T/tx_bricks.bmp", true},
        {"C:\\pics\\bricks.bmp", "/opt/T", "C:\\pics\\bricks.bmp", false},
        {"C:\\pics\\TX_bricks.bmp", "/opt/T", "C:\\pics\\TX_bricks.bmp", false},
        {"C:\\tx_dir\\bricks.bmp", "/opt/T", "C:\\tx_dir\\bricks.bmp", false},
        {"C:\\pics\\tx_missing.bmp", "/opt/T", "C:\\pics\\tx_missing.bmp", false},
        {"/here/tx_bricks.bmp", "/opt/T", "/here/tx_bricks.bmp", false},
        {"C:\\Korvel\\Textures\\tx_bricks.bmp", "", "C:\\Korvel\\Textures\\tx_bricks.bmp", false},
    };
    const TxFileExists exists = [](const std::string& p) {
        return p == "/opt/T/tx_bricks.bmp" || p == "/here/tx_bricks.bmp";
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        CGSc scene;
        std::unique_ptr<CGOb> tri = CGOb_2D_3::Create();
        ASSERT_TRUE(tri->SetZoneTexture(1, std::make_unique<CTx2_BMP>(kTxNew, c.stored)));
        ASSERT_TRUE(tri->SetZoneTexture(0, std::make_unique<CTx2_CBd>(kTxNew)));
        scene.AddObject(std::move(tri));
        SceneReadOptions options(10);
        options.textureFolder = c.folder;
        options.fileExists = exists;
        const SceneReadResult read = ReadSceneFile(test::Write(scene), options);
        ASSERT_TRUE(read.IsOk()) << read.status.GetText();
        EXPECT_EQ(read.scene->GetObjectAt(0)->GetZoneTexture(1)->GetPath(), c.expected);
        EXPECT_EQ(read.relocatedLinks, c.relocated ? 1 : 0);
        EXPECT_EQ(read.ShouldResaveAfterRelocation(), c.relocated);
        EXPECT_EQ(read.scene->GetObjectAt(0)->GetZoneTexture(0)->GetPath(), "");
    }
}

} // namespace
} // namespace korvel
