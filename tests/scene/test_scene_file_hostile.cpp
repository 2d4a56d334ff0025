// Files that come from outside: every truncation, huge counts and lengths, cycles and
// dangling parents, back-references and null tags where an object must stand, values
// that are not finite or out of range, shapes that are not valid, a wrong magic. Each
// gives its error or warning; none crashes or hangs, and a failed read keeps no scene.

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "SceneFileSupport.h"
#include "render/texture/CTx1_Grid.h"
#include "render/texture/CTx2_BMP.h"
#include "render/texture/CTx2_CBd.h"
#include "scene/CGOb_2D_3.h"
#include "scene/CGOb_3D_Box.h"
#include "scene/SceneFile.h"

namespace korvel {
namespace {

using test::FileBytes;

// NaN answers false to both v < lo and v > hi, so a plain range test lets it through. The rows
// that use it need the reader to check for finiteness as well as for limits.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Offsets in the file of one default triangle (test::TriangleFile(5, 3, 1)); the exact
// byte tests hold this layout.
constexpr std::size_t kObjectAt = 42;
// 25 is the size of the two class tags in front of the body. Each new class takes three u16 and
// its name, so CGOb_2D_3 needs 6 + 9 = 15 bytes and CGOb 6 + 4 = 10. This puts the parent at 67.
constexpr std::size_t kParentAt = kObjectAt + 25;
constexpr std::size_t kShiftAt = kParentAt + 8;
// Three vectors of 24 bytes follow kShiftAt and the origin is the third, hence 48. Its z is 16
// bytes further on.
constexpr std::size_t kOriginAt = kShiftAt + 48;
// Four i32 stand here. The rows below use +4 for the i count, +8 for the d count and +12 for the
// zone count.
constexpr std::size_t kCountsAt = kShiftAt + 72;
// The 16 bytes of counts and 4 more come before the d values, which are three doubles from offset
// 167.
constexpr std::size_t kDValuesAt = kCountsAt + 16 + 4;
constexpr std::size_t kNameAt = kDValuesAt + 24;
// The 1 is the length byte of an empty name. The offsets from here on hold only while the triangle
// has no name.
constexpr std::size_t kPointsAt = kNameAt + 1 + 4;
// The 24 bytes skipped are two colours of three floats, points first and then edges, so the edges
// colour begins at kPointsAt + 12.
constexpr std::size_t kZonesAt = kPointsAt + 24;
// Two zones of 20 bytes, then one byte for each zone that tells whether a texture follows. The sum
// is 262. In a file of two triangles the same offset is the tag of the second record, and the rows
// on tags use it that way.
constexpr std::size_t kTailAt = kZonesAt + 40 + 2;
constexpr std::size_t kSpotWidthAt = kTailAt + 4 + 24;
constexpr std::size_t kClimateAt = kSpotWidthAt + 16;
// 84 doubles are 12 months of 7 parameters, stored month by month.
constexpr std::size_t kEfficiencyAt = kClimateAt + 84 * 8;
constexpr std::size_t kTimeZoneAt = kEfficiencyAt + 8 + 4;
constexpr std::size_t kStartDayAt = kTimeZoneAt + 8 + 4;
// The longitude comes right after the 18 bytes of header and scene tag, which are 4 for the magic,
// 4 for the stamp and 6 + 4 for the tag of CGSc.
constexpr std::size_t kLongitudeAt = 18;
constexpr std::size_t kLatitudeAt = 26;
constexpr std::size_t kObjectCountAt = 38;

// The type of value decides how many bytes are overwritten, so callers spell it out: 7.5f changes
// 4 bytes, 3.0 changes 8 and std::uint16_t{3} changes 2. The bytes go in as the host holds them,
// which matches the file's low byte first order on a little-endian machine.
template <class T> void Patch(std::vector<std::uint8_t>& bytes, std::size_t at, T value) {
    // A fatal assertion leaves only this function. The caller goes on with the bytes unpatched,
    // but the test is already marked as failed.
    ASSERT_LE(at + sizeof(T), bytes.size());
    // memcpy because the offsets are not aligned for T, for example a double at 75.
    std::memcpy(bytes.data() + at, &value, sizeof(T));
}

std::vector<std::uint8_t> Triangle() {
    return test::TriangleFile(5, 3, 1);
}

// The size of the file stays the same, so a second Patch on the result can still use the offsets
// above.
template <class T> std::vector<std::uint8_t> TriangleWith(std::size_t at, T value) {
    std::vector<std::uint8_t> b = Triangle();
    Patch(b, at, value);
    return b;
}

// A file of triangles with the given parents.
std::vector<std::uint8_t> Parents(const std::vector<std::int32_t>& parents) {
    FileBytes b = test::SceneHeader(5);
    test::SceneStart(b, static_cast<std::int32_t>(parents.size()));
    for (std::size_t i = 0; i < parents.size(); ++i) {
        if (i == 0) {
            // The first record introduces both classes. Index 1 is the scene's class, so CGOb_2D_3
            // becomes 2, the first object 3 and CGOb 4.
            b.NewClass(1, "CGOb_2D_3").NewClass(3, "CGOb");
        } else {
            // Later records refer to indices 2 and 4. These stay right however many triangles
            // follow, since new objects only take higher indices.
            b.ClassRef(2).ClassRef(4);
        }
        test::TriangleBody(b, 3, parents[i]);
    }
    test::SceneTail(b, 5);
    return b.bytes;
}

// One triangle whose zone 0 holds the texture record that body writes after the tags
// of class texClass and CTx.
std::vector<std::uint8_t> TextureFile(std::string_view texClass,
                                      const std::function<void(FileBytes&)>& body) {
    FileBytes b = test::SceneHeader(5);
    test::SceneStart(b, 1);
    b.NewClass(1, "CGOb_2D_3").NewClass(3, "CGOb");
    // With false as the last argument the body ends before the zones' texture bytes, which are
    // then written here: 1 and a record for zone 0, 0 for zone 1.
    test::TriangleBody(b, 3, -1, 10.0, {}, false);
    // The texture's class takes index 5, the texture itself 6 and CTx 7.
    b.U8(1).NewClass(1, texClass).NewClass(1, "CTx");
    body(b);
    b.U8(0);
    test::SceneTail(b, 5);
    return b.bytes;
}

// A 1D grid record with the given flag byte and magnifications.
void GridBody(FileBytes& b, std::uint8_t flags, double magnX, double magnY,
              std::uint8_t prType = 0) {
    // Counts of integers, reals and colours first, then the two integers 4 and 1. The values
    // written must agree with these counts, or everything after them shifts.
    b.I32(2).I32(0).I32(2).I32(4).I32(1);
    b.U8(255).U8(0).U8(0).U8(255).U8(0).U8(0).U8(255).U8(255);
    b.U8(flags).U8(204).U8(prType).U8(3).U8(3);
    // The last byte holds the size as two powers of two, width in the low half and height in the
    // high half. 7 therefore means 128 x 1, as a 1D texture needs.
    b.F64(0.0).F64(0.0).F64(0.0).F64(magnX).F64(magnY).U8(7);
}

// Gives null when the read kept no scene. The checks of the table dereference the result directly,
// which they may do because the table asserts a scene before it runs them on rows that expect one.
const CGOb* Object(const SceneReadResult& r, int i) {
    return r.scene ? r.scene->GetObjectAt(i) : nullptr;
}

const CTx* Texture(const SceneReadResult& r) {
    const CGOb* obj = Object(r, 0);
    return obj ? obj->GetZoneTexture(0) : nullptr;
}

// An object that placing did not reach keeps all its vertices at exactly zero, so no tolerance is
// needed. A placed triangle has a base of 10 and thus at least one vertex off the origin. An
// object without vertices would count as unplaced too.
bool Unplaced(const CGOb& obj) {
    for (const CVec& v : obj.GetVertices()) {
        if (v.x != 0.0 || v.y != 0.0 || v.z != 0.0) {
            return false;
        }
    }
    return true;
}

// One row of the table. bytes is a function so that the file is built while the test runs, where a
// failing assertion in Patch is reported under the row's name. A row with Severity::Ok has no
// message, and the read must then give no warning at all.
struct HostileCase {
    const char* name;
    std::function<std::vector<std::uint8_t>()> bytes;
    Severity severity;   // Error: no scene; Warning: a scene and this warning
    const char* message; // a part of the first error or of some warning
    std::function<void(const SceneReadResult&)> check; // further checks, may be empty
};

// For a row that expects an error, check runs with a null scene and may look only at the status
// and the flags.
const HostileCase kCases[] = {
    // ---- counts and lengths never trusted
    {"huge object count",
     [] { return TriangleWith(kObjectCountAt, std::int32_t{0x7FFFFFFF}); },
     Severity::Error,
     "does not fit",
     {}},
    {"negative object count",
     [] { return TriangleWith(kObjectCountAt, std::int32_t{-1}); },
     Severity::Error,
     "negative count",
     {}},
    {"huge d count",
     [] { return TriangleWith(kCountsAt + 8, std::int32_t{0x10000000}); },
     Severity::Error,
     "does not fit",
     {}},
    {"negative i count",
     [] { return TriangleWith(kCountsAt + 4, std::int32_t{-5}); },
     Severity::Error,
     "negative count",
     {}},
    {"huge zone count",
     [] { return TriangleWith(kCountsAt + 12, std::int32_t{0x01000000}); },
     Severity::Error,
     "does not fit",
     {}},
    {"name longer than the file",
     [] {
         std::vector<std::uint8_t> b = Triangle();
         b[kNameAt] = 0xFF; // then the u16 0xFFFF and a u32 length
         // The three writes cover offsets 191 to 197 and run over the start of the points colour.
         // That does no harm, as the reader must stop at the length.
         Patch(b, kNameAt + 1, std::uint16_t{0xFFFF});
         // Chosen near the top of the u32 range: the text would begin at 198, and 198 + 0xFFFFFFF0
         // wraps to 182 in 32 bits, which looks like a place inside the file. The length has to be
         // compared with the bytes that are left.
         Patch(b, kNameAt + 3, std::uint32_t{0xFFFFFFF0});
         return b;
     },
     Severity::Error,
     "does not fit",
     {}},
    {"huge texture counts",
     [] { return TextureFile("CTx2_CBd", [](FileBytes& b) { b.I32(0x7FFFFFF0).I32(0).I32(0); }); },
     Severity::Error,
     "does not fit",
     {}},
    {"texture counts beyond the record",
     [] { return TextureFile("CTx2_CBd", [](FileBytes& b) { b.I32(170).I32(5).I32(0); }); },
     Severity::Error,
     "do not fit",
     {}},

    // ---- tags where an object must stand
    {"back-reference to an object as the second object",
     [] {
         std::vector<std::uint8_t> b = test::TriangleFile(5, 3, 2);
         // The offset comes to 262. Without the high bit a tag refers to an object and not to a
         // class, and index 3 is the first triangle. Accepting it would put one object into the
         // scene twice.
         Patch(b, kTailAt - 2 + 2 + 0, std::uint16_t{0x0003}); // the second record's tag
         return b;
     },
     Severity::Error,
     "stored once",
     {}},
    {"null tag as an object",
     [] {
         std::vector<std::uint8_t> b = test::TriangleFile(5, 3, 2);
         Patch(b, kTailAt, std::uint16_t{0x0000});
         return b;
     },
     Severity::Error,
     "null tag",
     {}},
    {"abstract base as an object",
     [] {
         std::vector<std::uint8_t> b = test::TriangleFile(5, 3, 2);
         // The class is known by now, because the first record introduced it as index 4, so this
         // must fail for being abstract and not for being unknown.
         Patch(b, kTailAt, std::uint16_t{0x8004}); // CGOb
         return b;
     },
     Severity::Error,
     "abstract",
     {}},
    {"null tag as a texture",
     [] {
         FileBytes b = test::SceneHeader(5);
         test::SceneStart(b, 1);
         b.NewClass(1, "CGOb_2D_3").NewClass(3, "CGOb");
         test::TriangleBody(b, 3, -1, 10.0, {}, false);
         // The byte 1 promises a texture, so a null tag may not stand for "none" here. That is
         // said by a 0 in place of the 1.
         b.U8(1).U16(0).U8(0);
         test::SceneTail(b, 5);
         return b.bytes;
     },
     Severity::Error,
     "null tag",
     {}},
    {"the object itself as its texture",
     [] {
         FileBytes b = test::SceneHeader(5);
         test::SceneStart(b, 1);
         b.NewClass(1, "CGOb_2D_3").NewClass(3, "CGOb");
         test::TriangleBody(b, 3, -1, 10.0, {}, false);
         // The triangle took index 3 before its body was read, so the reference finds an object
         // that is still being loaded.
         b.U8(1).U16(3).U8(0);
         test::SceneTail(b, 5);
         return b.bytes;
     },
     Severity::Error,
     "stored once",
     {}},
    {"a texture class as an object",
     [] {
         FileBytes b = test::SceneHeader(5);
         test::SceneStart(b, 1);
         // CTx2_CBd is a class the reader knows, but it is not derived from CGOb. The error must
         // come from the tag, before any body is read.
         b.NewClass(1, "CTx2_CBd");
         test::SceneTail(b, 5);
         return b.bytes;
     },
     Severity::Error,
     "must stand",
     {}},
    {"an object class as a texture",
     [] {
         FileBytes b = test::SceneHeader(5);
         test::SceneStart(b, 1);
         b.NewClass(1, "CGOb_2D_3").NewClass(3, "CGOb");
         test::TriangleBody(b, 3, -1, 10.0, {}, false);
         // Index 2 is CGOb_2D_3, a valid class that can be created but is no texture.
         b.U8(1).ClassRef(2);
         test::SceneTail(b, 5);
         return b.bytes;
     },
     Severity::Error,
     "must stand",
     {}},
    {"unknown class",
     [] {
         FileBytes b = test::SceneHeader(5);
         test::SceneStart(b, 1);
         b.NewClass(1, "CGOb_Teapot");
         test::SceneTail(b, 5);
         return b.bytes;
     },
     Severity::Error,
     "unknown class",
     {}},
    {"no scene tag after the header",
     [] {
         FileBytes b;
         b.U32(GSC_FILE_MAGIC).U32(0).NewClass(3, "CGOb");
         return b.bytes;
     },
     Severity::Error,
     "must stand",
     {}},

    // ---- parent links
    {"two objects that are each other's parent",
     [] {
         // Neither object can be reached from a root, so both stay unplaced. The read itself gives
         // no warning, and the links are not treated as an error.
         return Parents({1, 0});
     },
     Severity::Ok, nullptr,
     [](const SceneReadResult& r) {
         ASSERT_EQ(r.scene->GetCount(), 2);
         EXPECT_TRUE(Unplaced(*Object(r, 0)));
         EXPECT_TRUE(Unplaced(*Object(r, 1)));
     }},
    {"an object that is its own parent, beside a placed one",
     [] {
         // Object 1 is a root and object 2 hangs on it. Both must be placed although object 0 is a
         // cycle of its own.
         return Parents({0, -1, 1});
     },
     Severity::Ok, nullptr,
     [](const SceneReadResult& r) {
         EXPECT_TRUE(Unplaced(*Object(r, 0)));
         EXPECT_FALSE(Unplaced(*Object(r, 1)));
         EXPECT_FALSE(Unplaced(*Object(r, 2)));
     }},
    {"parent 7 in a file of 5 objects",
     [] {
         // Object 2 points past the end and object 3 hangs on 2, so both stay unplaced. Object 4
         // reaches the root by way of 1 and 0 and is placed.
         return Parents({-1, 0, 7, 2, 1});
     },
     Severity::Ok, nullptr,
     [](const SceneReadResult& r) {
         ASSERT_EQ(r.scene->GetCount(), 5);
         // The dangling index is kept as it was read, neither cleared nor turned into a root.
         EXPECT_EQ(Object(r, 2)->GetParentIndex(), 7);
         EXPECT_TRUE(Unplaced(*Object(r, 2)));
         EXPECT_TRUE(Unplaced(*Object(r, 3)));
         EXPECT_FALSE(Unplaced(*Object(r, 4)));
     }},
    {"parent far below -1 is a root", [] { return Parents({-100000}); }, Severity::Ok, nullptr,
     [](const SceneReadResult& r) { EXPECT_FALSE(Unplaced(*Object(r, 0))); }},

    // ---- values that are not finite or out of range
    {"NaN shift and infinite origin",
     [] {
         std::vector<std::uint8_t> b = TriangleWith(kShiftAt, kNaN);
         // Offset 16 is the z of the origin. Each bad number is counted once, which with the shift
         // gives the 2 in the message.
         Patch(b, kOriginAt + 16, -kInf);
         return b;
     },
     Severity::Warning, "2 values were not a finite number",
     [](const SceneReadResult& r) {
         EXPECT_EQ(Object(r, 0)->GetShift().x, 0.0);
         EXPECT_EQ(Object(r, 0)->GetOrigin().z, 0.0);
         EXPECT_TRUE(std::isfinite(Object(r, 0)->GetVertices()[0].x));
     }},
    {"NaN d value keeps the default", [] { return TriangleWith(kDValuesAt + 8, kNaN); },
     Severity::Warning, "not a finite",
     [](const SceneReadResult& r) { EXPECT_EQ(Object(r, 0)->GetParamD(1), 0.0); }},
    {"d value beyond the range is clamped", [] { return TriangleWith(kDValuesAt + 8, 1.0e9); },
     Severity::Ok, nullptr,
     [](const SceneReadResult& r) { EXPECT_EQ(Object(r, 0)->GetParamD(1), 1000.0); }},
    {"NaN and out-of-range colours",
     [] {
         std::vector<std::uint8_t> b =
             TriangleWith(kPointsAt, std::numeric_limits<float>::quiet_NaN());
         // 16 = 12 + 4 is the second component of the edges colour. A finite 7.5 is clamped to 1
         // and not counted, so the message names only the NaN and the infinity.
         Patch(b, kPointsAt + 16, 7.5f);
         // 4 bytes of the zone come before its colour, so +4 is component 0 and +8 is component 1.
         Patch(b, kZonesAt + 4, -std::numeric_limits<float>::infinity());
         Patch(b, kZonesAt + 8, -2.0f);
         return b;
     },
     Severity::Warning, "2 values were not a finite number",
     [](const SceneReadResult& r) {
         EXPECT_EQ(Object(r, 0)->PointsColor()[0], 1.0f);
         EXPECT_EQ(Object(r, 0)->EdgesColor()[1], 1.0f);
         EXPECT_EQ(Object(r, 0)->GetZone(0)->color[0], CGObZone::kDefaultColor[0]);
         EXPECT_EQ(Object(r, 0)->GetZone(0)->color[1], 0.0f);
     }},
    {"NaN latitude", [] { return TriangleWith(kLatitudeAt, kNaN); }, Severity::Warning,
     "latitude is not a finite number",
     [](const SceneReadResult& r) { EXPECT_EQ(r.scene->GetLatitude(), 45.0); }},
    {"latitude beyond the pole", [] { return TriangleWith(kLatitudeAt, 123.0); }, Severity::Warning,
     "latitude 123", [](const SceneReadResult& r) { EXPECT_EQ(r.scene->GetLatitude(), 90.0); }},
    {"infinite longitude", [] { return TriangleWith(kLongitudeAt, kInf); }, Severity::Warning,
     "longitude", [](const SceneReadResult& r) { EXPECT_EQ(r.scene->GetLongitude(), 0.0); }},
    {"NaN spot width", [] { return TriangleWith(kSpotWidthAt, kNaN); }, Severity::Warning,
     "spot width", [](const SceneReadResult& r) { EXPECT_EQ(r.scene->GetSpotWidth(), 10.0); }},
    {"climate values NaN and out of range",
     [] {
         std::vector<std::uint8_t> b = TriangleWith(kClimateAt, kNaN); // January Pr
         // Months count from 0, so June is 5 and its values begin 7 * 5 = 35 doubles into the
         // table.
         Patch(b, kClimateAt + 8 * (7 * 5 + ATM_GA), 50.0);            // June albedo
         // Unlike the colours, climate values out of range are counted along with those that are
         // not finite, which makes 3. They move to the nearest limit, while the NaN gets the
         // parameter's default.
         Patch(b, kClimateAt + 8 * (7 * 11 + ATM_WT), -3.0);           // December water
         return b;
     },
     Severity::Warning, "3 values were",
     [](const SceneReadResult& r) {
         const CClimate& c = r.scene->Climate();
         EXPECT_EQ(c.GetMonthly(0, ATM_PR), g_AtmDefaults().GetValue(ATM_PR));
         EXPECT_EQ(c.GetMonthly(5, ATM_GA), g_AtmDefaults().GetMax(ATM_GA));
         EXPECT_EQ(c.GetMonthly(11, ATM_WT), g_AtmDefaults().GetMin(ATM_WT));
         // The daily values are looked at as well, so that a bad month cannot leave a NaN in some
         // day.
         for (int d = 0; d < CClimate::kDays; ++d) {
             for (int p = 0; p < kAtmParCount; ++p) {
                 EXPECT_TRUE(std::isfinite(c.GetDaily(d, p)));
             }
         }
     }},
    {"efficiency above 100 %", [] { return TriangleWith(kEfficiencyAt, 3.0); }, Severity::Warning,
     "efficiency", [](const SceneReadResult& r) { EXPECT_EQ(r.scene->GetEfficiency(), 1.0); }},
    {"NaN time zone", [] { return TriangleWith(kTimeZoneAt, kNaN); }, Severity::Warning,
     "time zone", [](const SceneReadResult& r) { EXPECT_EQ(r.scene->GetTimeZone(), 0.0); }},
    {"summer start day 0", [] { return TriangleWith(kStartDayAt, std::int32_t{0}); },
     Severity::Warning, "not a day of March",
     [](const SceneReadResult& r) { EXPECT_EQ(r.scene->GetSummerStartDay(), 28); }},
    {"summer start day 40", [] { return TriangleWith(kStartDayAt, std::int32_t{40}); },
     Severity::Warning, "not a day of March",
     [](const SceneReadResult& r) { EXPECT_EQ(r.scene->GetSummerStartDay(), 28); }},

    // ---- shapes that are not valid
    {"triangle with zero base gets the type's defaults",
     [] {
         std::vector<std::uint8_t> b = TriangleWith(kDValuesAt, 0.0);
         // 3.0 would be valid by itself. It is set to show that a shape that fails is replaced as
         // a whole: the second value must come back as 0 and not stay 3.
         Patch(b, kDValuesAt + 8, 3.0);
         return b;
     },
     Severity::Warning, "no valid shape",
     [](const SceneReadResult& r) {
         const CGOb& obj = *Object(r, 0);
         EXPECT_EQ(obj.GetParamD(0), 10.0);
         EXPECT_EQ(obj.GetParamD(1), 0.0);
         EXPECT_FALSE(obj.IsInvalid());
         EXPECT_EQ(obj.GetFaceCount(), 2);
     }},

    // ---- textures
    {"texture magnifications zero and negative",
     [] { return TextureFile("CTx1_Grid", [](FileBytes& b) { GridBody(b, 1 | 64, 0.0, -2.0); }); },
     Severity::Warning, "2 settings were",
     [](const SceneReadResult& r) {
         EXPECT_EQ(Texture(r)->GetMagnX(), 1.0);
         EXPECT_EQ(Texture(r)->GetMagnXInv(), 1.0);
         EXPECT_EQ(Texture(r)->GetMagnY(), 1.0);
     }},
    {"texture magnifications not finite and tiny",
     [] {
         // 1.0e-320 is positive and finite, but its inverse is beyond the largest double and
         // becomes infinite. A test for greater than zero would not be enough.
         return TextureFile("CTx1_Grid", [](FileBytes& b) { GridBody(b, 1 | 64, kNaN, 1.0e-320); });
     },
     Severity::Warning, "2 settings were",
     [](const SceneReadResult& r) {
         EXPECT_EQ(Texture(r)->GetMagnX(), 1.0);
         EXPECT_EQ(Texture(r)->GetMagnYInv(), 1.0);
     }},
    {"a 1D class marked 2D stays 1D",
     [] { return TextureFile("CTx1_Grid", [](FileBytes& b) { GridBody(b, 2 | 64, 1.0, 1.0); }); },
     Severity::Warning, "class's target is kept",
     [](const SceneReadResult& r) {
         EXPECT_TRUE(Texture(r)->Is1D());
         // The class decides the target, so the height must stay 1 even though the flag byte says
         // 2D.
         EXPECT_EQ(Texture(r)->GetHeight(), 1);
     }},
    {"projection type 9 gets the default",
     [] {
         return TextureFile("CTx1_Grid", [](FileBytes& b) { GridBody(b, 1 | 64, 1.0, 1.0, 9); });
     },
     Severity::Warning, "1 setting was",
     [](const SceneReadResult& r) { EXPECT_EQ(Texture(r)->GetPrType(), 0); }},
    {"picture path longer than the file",
     [] {
         return TextureFile("CTx2_BMP", [](FileBytes& b) {
             b.I32(2).I32(0).I32(0).I32(0).I32(1);
             b.U8(2 | 64).U8(204).U8(0).U8(3).U8(3);
             b.F64(0.0).F64(0.0).F64(0.0).F64(1.0).F64(1.0).U8(0x66);
             // 0xFF and then a u16 is the middle form of a length, here 65533, the largest it can
             // hold. The few bytes that follow cannot fill it.
             b.U8(0xFF).U16(0xFFFD);
         });
     },
     Severity::Error,
     "does not fit",
     {}},

    // ---- header and end
    {"wrong magic, otherwise a scene",
     [] {
         std::vector<std::uint8_t> b = Triangle();
         // Only the magic is changed. It gives a warning and the reader goes on, so the triangle
         // must still arrive.
         Patch(b, 0, std::uint32_t{0x12345678});
         return b;
     },
     Severity::Warning, "Not a 3D scene! ... ?",
     [](const SceneReadResult& r) {
         EXPECT_TRUE(r.wrongMagic);
         EXPECT_EQ(r.scene->GetCount(), 1);
     }},
    {"wrong magic and not a scene",
     [] {
         FileBytes b;
         // The first 8 characters are taken as magic and stamp. The next two, "hi", are read as
         // the tag 0x6968, whose high bit is clear, so it is a reference to object 26984, which
         // the reader cannot know.
         b.Raw("GIF89a this is a picture, not a scene file");
         return b.bytes;
     },
     Severity::Error, "does not exist",
     [](const SceneReadResult& r) {
         EXPECT_TRUE(r.wrongMagic);
         // The warning about the magic has to come first and stay in the list when the error
         // follows. The size is asserted because the next lines index the list.
         ASSERT_EQ(r.status.GetDiagnostics().size(), 2u);
         EXPECT_EQ(r.status.GetDiagnostics()[0].message, "Not a 3D scene! ... ?");
         EXPECT_EQ(r.status.GetDiagnostics()[0].severity, Severity::Warning);
     }},
    {"empty file",
     [] { return std::vector<std::uint8_t>{}; },
     Severity::Error,
     "unexpected end",
     {}},
    {"bytes after the scene",
     [] {
         std::vector<std::uint8_t> b = Triangle();
         b.insert(b.end(), {1, 2, 3});
         return b;
     },
     Severity::Warning,
     "3 bytes after the end",
     {}},
};

// EXPECT lets the rest of a row and the later rows run. A failing ASSERT ends the whole test, so
// the rows after it are not tried.
TEST(SceneFileHostile, Table) {
    for (const HostileCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const SceneReadResult r = test::Read(c.bytes());
        if (c.severity == Severity::Error) {
            EXPECT_EQ(r.scene, nullptr);
            // Fatal, because the next lines dereference the error.
            ASSERT_TRUE(r.status.IsError());
            const Diagnostic* error = r.status.GetError();
            EXPECT_NE(error->message.find(c.message), std::string::npos) << error->message;
            EXPECT_TRUE(error->offset.has_value());
            EXPECT_FALSE(r.ShouldResaveAfterRelocation());
        } else {
            ASSERT_NE(r.scene, nullptr) << r.status.GetText();
            // Compared for equality, so an unexpected warning fails a row marked Ok.
            EXPECT_EQ(r.status.GetSeverity(), c.severity) << r.status.GetText();
            if (c.message) {
                EXPECT_TRUE(test::Mentions(r.status, c.message)) << r.status.GetText();
            }
        }
        // Calling an empty std::function throws, and many rows leave check empty.
        if (c.check) {
            c.check(r);
        }
    }
}

// A real file with objects, zones and textures of a picture and a generated class.
std::vector<std::uint8_t> SmallRealFile() {
    CGSc scene;
    std::unique_ptr<CGOb> tri = CGOb_2D_3::Create();
    tri->SetName("roof");
    tri->SetZoneTexture(0, std::make_unique<CTx2_BMP>(kTxNew, "C:\\T\\tx_roof.bmp"));
    scene.AddObject(std::move(tri));
    std::unique_ptr<CGOb> box = CGOb_3D_Box::Create();
    box->SetZoneTexture(1, std::make_unique<CTx1_Grid>(kTxNew));
    // AddObject takes the box over and the local pointer is empty afterwards, so the box is
    // reached through the index returned.
    const int i = scene.AddObject(std::move(box));
    scene.GetObjectAt(i)->SetParentIndex(0);
    // Comes after the parent is set, so that the box is placed as a child of the triangle.
    scene.PlaceRoots();
    return test::Write(scene);
}

TEST(SceneFileHostile, EveryTruncationOfARealFile) {
    const std::vector<std::uint8_t> full = SmallRealFile();
    // Without this the loop would prove nothing, since a file that cannot be read whole fails at
    // every length anyway.
    ASSERT_TRUE(test::Read(full).IsOk());
    // Starts with the empty file and stops one byte short of the full one, which is the only
    // length that may succeed.
    for (std::size_t n = 0; n < full.size(); ++n) {
        const std::vector<std::uint8_t> part(full.begin(), full.begin() + n);
        const SceneReadResult r = test::Read(part);
        ASSERT_FALSE(r.IsOk()) << "truncated to " << n << " bytes";
        const Diagnostic* error = r.status.GetError();
        ASSERT_NE(error, nullptr);
        ASSERT_TRUE(error->offset.has_value());
        // An error may point at the end of the cut file, but not beyond the bytes that were there.
        EXPECT_LE(*error->offset, n);
    }
}

// The large file of every type, cut at many places.
TEST(SceneFileHostile, TruncationsOfTheRichFile) {
    const std::vector<std::uint8_t> full = test::Write(*test::BuildRichScene());
    // The step grows with the offset: every byte up to 40, every second one up to 80, and about
    // 100 bytes at offset 4000. The dense cuts fall on the header and first records, and the run
    // stays short.
    for (std::size_t n = 0; n < full.size(); n += 1 + n / 40) {
        const std::vector<std::uint8_t> part(full.begin(), full.begin() + n);
        ASSERT_FALSE(test::Read(part).IsOk()) << "truncated to " << n << " bytes";
    }
}

// Every single byte of a real file flipped: whatever the reader makes of it, it ends
// with a scene or an error, and a scene it gives can be written and read again.
TEST(SceneFileHostile, EveryByteFlipped) {
    const std::vector<std::uint8_t> full = SmallRealFile();
    for (std::size_t k = 0; k < full.size(); ++k) {
        std::vector<std::uint8_t> bad = full;
        // 0xA5 is not zero, so the byte is sure to change, 0x00 to 0xA5 and 0xFF to 0x5A. Four
        // bits turn over, the highest and the lowest among them.
        bad[k] ^= 0xA5;
        const SceneReadResult r = test::Read(bad);
        EXPECT_EQ(r.IsOk(), !r.status.IsError()) << "byte " << k;
        if (r.IsOk()) {
            // The second read only has to succeed. Its warnings and its content are not compared
            // with the first.
            const SceneReadResult again = test::Read(test::Write(*r.scene));
            EXPECT_TRUE(again.IsOk()) << "byte " << k << ": " << again.status.GetText();
        }
    }
}

} // namespace
} // namespace korvel
