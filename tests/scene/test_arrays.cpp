// Collector arrays: one-sided, inclined and two-axis sun-tracking rectangles. Counts,
// meshes, inclination, tracking the sun, the picture-wide texture, reference frames,
// schemes, the validity veto and an allocation-free sun update.

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "scene/ArrayKit.h"
#include "scene/CGOb_Bld_42.h"
#include "scene/CGOb_RArr.h"
#include "scene/CGOb_RArrI.h"
#include "scene/CGOb_RArrT.h"
#include "scene/CGSc.h"
#include "scene/GObDefs.h"
#include "scene/ObjectTypeRegistry.h"
#include "tests/scene/MeshHarness.h"
#include "tests/support/AllocationCounter.h"

namespace korvel {
namespace {

// Builds the three array types, alone or placed in a scene, and compares their geometry with
// formulas written out in the tests. Elements are numbered row by row, starting with the row at
// +Y, and an element's vertices and faces sit at fixed strides, so the tests reach them by index
// arithmetic. Sun tests go through the scene's SetSunDir and then read back normals, frames and
// attached objects. Edits go through the parameter setters, whose result tells whether something
// changed, and a refused edit has to leave the object bit for bit as it was.
constexpr double kTol = 1e-9;
constexpr double kPi = 3.14159265358979323846;
// These three values are registry type indices as well as the keys of MakeArray, so they must
// follow the row order of the registry.
constexpr int kRect1s = 24;
constexpr int kRectInc = 25;
constexpr int kRectST = 26;

using test::AllocationCount;

void ExpectNear(const CVec& a, const CVec& b, double tol = kTol) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// Origins are compared along with the axes, so a frame that is turned correctly but stands in the
// wrong place fails too.
void ExpectSameFrame(const CCS& a, const CCS& b, double tol = kTol) {
    ExpectNear(a.AxisX(), b.AxisX(), tol);
    ExpectNear(a.AxisY(), b.AxisY(), tol);
    ExpectNear(a.AxisZ(), b.AxisZ(), tol);
    ExpectNear(a.Origin(), b.Origin(), tol);
}

// The index goes unchecked into the vertex list; callers keep it below GetVertexCount().
const CVec& Vtx(const CGOb& obj, int i) {
    return obj.GetVertices()[static_cast<std::size_t>(i)];
}

// Area of a planar face from Newell's normal.
double FaceArea(const CGOb& obj, int k) {
    std::vector<CVec> pts;
    for (int v : obj.GetFaces()[static_cast<std::size_t>(k)].GetVertices())
        pts.push_back(Vtx(obj, v));
    // For a planar polygon the length of Newell's normal is twice the area: a 1 x 1 square gives
    // 2, halved to 1.
    return test::PolygonNormal(pts).Length() / 2.0;
}

// Two-sided arrays keep the front of element e at face 2e and its back at 2e + 1. The mesh check
// is told these pairs, since both faces cover the same place. A 3 x 3 array has 18 faces and gives
// the pairs (0, 1) to (16, 17).
test::MeshCheckOptions TwoSidedOptions(const CGOb& obj) {
    test::MeshCheckOptions opt;
    for (int k = 0; k + 1 < obj.GetFaceCount(); k += 2)
        opt.frontBackPairs.push_back({k, k + 1});
    return opt;
}

CUVec SunFromAzEl(double azDeg, double elDeg) {
    return CUVec::FromAzEl(azDeg * kPi / 180.0, elDeg * kPi / 180.0);
}

// Builds an array of the given counts with fixed sizes; a type other than the first two falls
// through to the tracking array. The tracking sizes have to pass that type's own validity rule,
// otherwise its constructor would swap in the defaults. Counts above the element limit come back
// reduced.
std::unique_ptr<CGOb> MakeArray(int type, int nx, int ny) {
    switch (type) {
    case kRect1s:
        return std::make_unique<CGOb_RArr>(nx, ny, 1.0, 1.0, 0.5, 0.5, 0.1);
    case kRectInc:
        return std::make_unique<CGOb_RArrI>(nx, ny, 1.0, 1.0, 1.0, 1.0, 1.0, 30.0);
    default:
        return std::make_unique<CGOb_RArrT>(nx, ny, 0, 2.0, 2.0, 2.0, 2.0, 2.0, 0.5);
    }
}

// ----- registry and counts --------------------------------------------------------------

TEST(Arrays, RegistryRowsMatchTheTypes) {
    const ObjectTypeRegistry reg;
    for (int t : {kRect1s, kRectInc, kRectST})
        test::ExpectRegistryRowMatches(reg, t);
}

TEST(Arrays, CountsAtDefaultsAndExtremes) {
    struct Row {
        int type, nx, ny;
        int vertices, edges, faces, refCS, zones;
    };
    // The numbers follow from one element: 4 vertices, 4 edges and 1 face one-sided; 8, 8 and 2
    // inclined; 7, 6 and 2 tracking. A 3 x 3 tracking array thus has 63, 54 and 18. Reference
    // frames come one per element but end at 999, so 1000 elements still give 999.
    const Row rows[] = {
        {kRect1s, 3, 3, 36, 36, 9, 9, 1},
        {kRect1s, 1, 1, 4, 4, 1, 1, 1},
        {kRect1s, 32, 32, 4096, 4096, 1024, 999, 1},
        {kRect1s, 100, 10, 4000, 4000, 1000, 999, 1},
        {kRectInc, 3, 3, 72, 72, 18, 9, 2},
        {kRectInc, 1, 1, 8, 8, 2, 1, 2},
        {kRectInc, 32, 32, 8192, 8192, 2048, 999, 2},
        {kRectInc, 1, 100, 800, 800, 200, 100, 2},
        {kRectST, 3, 3, 63, 54, 18, 9, 2},
        {kRectST, 1, 1, 7, 6, 2, 1, 2},
        {kRectST, 64, 16, 7168, 6144, 2048, 999, 2},
        {kRectST, 100, 10, 7000, 6000, 2000, 999, 2},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.type) + " " + std::to_string(r.nx) + "x" +
                     std::to_string(r.ny));
        const auto obj = MakeArray(r.type, r.nx, r.ny);
        // The counts must have survived the constructor, otherwise the comparisons below would
        // describe another array.
        ASSERT_EQ(obj->GetParamN(0), r.nx);
        ASSERT_EQ(obj->GetParamN(1), r.ny);
        EXPECT_EQ(obj->GetVertexCount(), r.vertices);
        EXPECT_EQ(obj->GetEdgeCount(), r.edges);
        EXPECT_EQ(obj->GetFaceCount(), r.faces);
        EXPECT_EQ(obj->GetRefCSCount(), r.refCS);
        EXPECT_EQ(obj->GetZoneCount(), r.zones);
        if (r.type == kRect1s)
            test::ExpectValidMesh(*obj);
        else
            test::ExpectValidMesh(*obj, TwoSidedOptions(*obj));
    }
}

TEST(Arrays, ParameterTables) {
    struct Row {
        int type, count, n, i, d, storedI;
    };
    // The total is the sum of the three kinds, for tracking 2 + 1 + 6 = 9. Only there does the
    // stored integer count differ from the live one, 0 against 1.
    const Row rows[] = {
        {kRect1s, 7, 2, 0, 5, 0}, {kRectInc, 8, 2, 0, 6, 0}, {kRectST, 9, 2, 1, 6, 0}};
    for (const Row& r : rows) {
        const auto obj = MakeArray(r.type, 3, 3);
        EXPECT_EQ(obj->GetParamCount(), r.count);
        EXPECT_EQ(obj->GetCountN(), r.n);
        EXPECT_EQ(obj->GetCountI(), r.i);
        EXPECT_EQ(obj->GetCountD(), r.d);
        EXPECT_EQ(obj->GetStoredCountI(), r.storedI) << "the first files held no ST";
        EXPECT_EQ(obj->GetStoredCountN(), 2);
        EXPECT_EQ(obj->GetStoredCountD(), r.d);
        EXPECT_EQ(obj->ParN(0)->min, 1);
        EXPECT_EQ(obj->ParN(0)->max, 100);
        EXPECT_EQ(obj->ParD(0)->steps, 1000);
    }
    const auto rect = CGOb_RArr::Create();
    // 10000 steps of 0.01 span a range of 100.
    EXPECT_EQ(rect->ParD(4)->steps, 10000) << "hZ of Arr Rect1s has step 0.01";
    const auto inc = CGOb_RArrI::Create();
    EXPECT_EQ(inc->ParD(5)->min, -90.0);
    EXPECT_EQ(inc->ParD(5)->steps, 180);
    const auto st = CGOb_RArrT::Create();
    EXPECT_EQ(st->ParI(0)->min, -1);
    EXPECT_EQ(st->ParI(0)->max, 1);
}

// The value constructor keeps the first count and cuts the second until the product fits into
// 1024. An edit over the same limit is refused instead, as ValidityVeto shows.
TEST(Arrays, ElementLimitInTheValueConstructor) {
    for (int t : {kRect1s, kRectInc, kRectST}) {
        SCOPED_TRACE(t);
        const auto obj = MakeArray(t, 50, 50);
        EXPECT_EQ(obj->GetParamN(0), 50);
        EXPECT_EQ(obj->GetParamN(1), 20) << "1024 div 50";
        EXPECT_EQ(obj->GetFaceCount(), (t == kRect1s ? 1 : 2) * 1000);
        const auto most = MakeArray(t, 100, 100);
        // 1024 div 100 is 10, which again leaves 1000 elements.
        EXPECT_EQ(most->GetParamN(1), 10);
    }
}

// ----- one-sided array ------------------------------------------------------------------

TEST(Arrays, OneSidedDefaults) {
    const auto obj = CGOb_RArr::Create();
    // The pitch is size plus gap, 1 + 0.5, so three columns centred on the origin stand at -1.5, 0
    // and 1.5.
    const double xs[] = {-1.5, 0.0, 1.5};
    const double ys[] = {1.5, 0.0, -1.5}; // row 0 at +Y
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // Row-major numbering: e runs along X first, and j counts rows downwards from +Y.
            const int e = 3 * j + i;
            const CGObFace& f = obj->GetFaces()[static_cast<std::size_t>(e)];
            ExpectNear(f.GetCenter(), {xs[i], ys[j], 0.1});
            ExpectNear(f.GetNormal(), {0, 0, 1});
            EXPECT_NEAR(FaceArea(*obj, e), 1.0, kTol);
            // An element owns four vertices in a row, beginning with its corner at -X, -Y.
            ExpectNear(Vtx(*obj, 4 * e), {xs[i] - 0.5, ys[j] - 0.5, 0.1});
        }
    EXPECT_EQ(obj->GetFlags(), GOB_NO_SELF_SHADOW | GOB_NO_SHADOWER);
    EXPECT_EQ(obj->GetZoneFlags(0), GOBZ_NO_SHADOWER);
    EXPECT_EQ(obj->GetFaces()[4].GetZoneFlags(), GOBZ_NO_SHADOWER);
    ExpectNear(obj->GetRefPoint(), {0, 0, 0});
    // Reference frames: the base rule.
    for (int k : {0, 4, 8})
        ExpectSameFrame(obj->GetRefCS(k), obj->GetFaceCS(k));
    // Index 9 is one past the nine elements and falls back to the shifted own frame.
    ExpectSameFrame(obj->GetRefCS(9), obj->GetShiftedOwnCS());
}

// ----- inclined array -------------------------------------------------------------------

TEST(Arrays, InclinedFaceNormalAndArea) {
    // Both signs, flat and both upright positions, because the edge that lies lowest changes with
    // the sign.
    for (double iA : {-90.0, -60.0, -30.0, -1.0, 0.0, 1.0, 30.0, 45.0, 89.0, 90.0}) {
        SCOPED_TRACE(iA);
        auto obj = std::make_unique<CGOb_RArrI>(4, 3, 1.7, 0.8, 0.4, 1.1, 2.5, iA);
        // Placed in an inclined, moved frame: the relations hold in the own frame.
        CGSc scene;
        // The scene takes ownership by the move, so from here on the array is reached through the
        // pointer the scene returns.
        CGOb* a = scene.GetObjectAt(scene.AddObject(std::move(obj)));
        a->SetEulerAngle(0, 0.4);
        a->SetEulerAngle(1, 0.2);
        a->SetOriginXYZ(2, 3.0);
        a->SetOwnXYZ(0, 0.5);
        const CCS& own = a->GetOwnCS();
        const double t = iA * kPi / 180.0;
        // The flat normal (0, 0, 1) turned about X by iA. At 30 degrees it is (0, -0.5, 0.866): a
        // positive angle leans the front towards -Y.
        const CVec expected{0.0, -std::sin(t), std::cos(t)};
        for (int e = 0; e < 12; ++e) {
            const CGObFace& front = a->GetFaces()[static_cast<std::size_t>(2 * e)];
            const CGObFace& back = a->GetFaces()[static_cast<std::size_t>(2 * e + 1)];
            ExpectNear(own.ToLocalUnit(front.GetNormal()), expected);
            ExpectNear(own.ToLocalUnit(back.GetNormal()), -1.0 * expected);
            // Tilting must not change the area; a side taken from the projection would shrink it
            // by cos(iA).
            EXPECT_NEAR(FaceArea(*a, 2 * e), 1.7 * 0.8, kTol);
            double lowest = 1e300;
            for (int c = 0; c < 4; ++c) {
                // The first four of an element's eight vertices are the rectangle's corners, the
                // other four their feet on the base plane. Going to the own frame and taking off
                // the shift undoes the placement above, so plain local numbers can be compared.
                const CVec corner = own.ToLocal(Vtx(*a, 8 * e + c)) - a->GetShift();
                const CVec foot = own.ToLocal(Vtx(*a, 8 * e + 4 + c)) - a->GetShift();
                lowest = std::min(lowest, corner.z);
                ExpectNear(foot, {corner.x, corner.y, 0.0});
            }
            EXPECT_NEAR(lowest, 2.5, kTol) << "the lower edge lies at the stage height";
        }
        test::ExpectValidMesh(*a, TwoSidedOptions(*a));
    }
}

TEST(Arrays, InclinedStandingUpright) {
    // Vertex 0 lies on the -Y edge and vertex 3 on the +Y edge. At 90 degrees both have the same
    // y, and with hZ = 1 and dY = 2 they stand at heights 1 and 3.
    auto up = std::make_unique<CGOb_RArrI>(1, 1, 1.0, 2.0, 1.0, 1.0, 1.0, 90.0);
    EXPECT_NEAR(Vtx(*up, 0).y, Vtx(*up, 3).y, kTol) << "projection of zero depth";
    EXPECT_NEAR(Vtx(*up, 3).z, 3.0, kTol) << "the +Y edge at hZ + dY";
    EXPECT_NEAR(Vtx(*up, 0).z, 1.0, kTol);
    ExpectNear(up->GetFaces()[0].GetNormal(), {0, -1, 0});
    // The negative angle exchanges the two heights, and the front now looks towards +Y.
    auto down = std::make_unique<CGOb_RArrI>(1, 1, 1.0, 2.0, 1.0, 1.0, 1.0, -90.0);
    EXPECT_NEAR(Vtx(*down, 0).z, 3.0, kTol) << "the -Y edge is the high one";
    EXPECT_NEAR(Vtx(*down, 3).z, 1.0, kTol);
    ExpectNear(down->GetFaces()[0].GetNormal(), {0, 1, 0});
}

TEST(Arrays, InclinedSchemeAndFrames) {
    const auto obj = CGOb_RArrI::Create();
    EXPECT_EQ(obj->GetFlags(), 0u);
    EXPECT_EQ(obj->GetZoneFlags(0), GOBZ_SPECULAR);
    EXPECT_EQ(obj->GetZoneFlags(1), 0u);
    float c[4] = {};
    obj->GetZoneColor(0, c);
    EXPECT_EQ(c[0], 0.0f);
    EXPECT_EQ(c[2], 1.0f);
    obj->GetZoneColor(1, c);
    EXPECT_EQ(c[0], 0.502f);
    // Even faces are fronts in zone 0 and odd faces are backs in zone 1, so colours and flags go
    // by side.
    for (int k = 0; k < obj->GetFaceCount(); ++k)
        EXPECT_EQ(obj->GetFaceZone(k), k % 2) << k;
    // Frames belong to elements and faces to sides, so frame k sits on front face 2k.
    for (int k = 0; k < 9; ++k)
        ExpectSameFrame(obj->GetRefCS(k), obj->GetFaceCS(2 * k));
    ExpectSameFrame(obj->GetRefCS(9), obj->GetShiftedOwnCS());
    // A negative index takes the same fallback as one past the end.
    ExpectSameFrame(obj->GetRefCS(-1), obj->GetShiftedOwnCS());
}

TEST(Arrays, ReferenceFramesStopAtTheObjectLimit) {
    auto inc = std::make_unique<CGOb_RArrI>(32, 32, 1.0, 1.0, 1.0, 1.0, 1.0, 30.0);
    ASSERT_EQ(inc->GetRefCSCount(), GOB_MAX_REFCS);
    // Frame 998 is the last one tied to a face, here face 1996. Indices 999 to 1023 do name
    // existing elements, yet they give the shifted own frame because the frame count stops at 999.
    ExpectSameFrame(inc->GetRefCS(998), inc->GetFaceCS(2 * 998));
    ExpectSameFrame(inc->GetRefCS(999), inc->GetShiftedOwnCS());
    ExpectSameFrame(inc->GetRefCS(1023), inc->GetShiftedOwnCS());
    auto st = std::make_unique<CGOb_RArrT>(32, 32, 0, 2.0, 2.0, 2.0, 2.0, 2.0, 0.5);
    ASSERT_EQ(st->GetRefCSCount(), GOB_MAX_REFCS);
    ExpectSameFrame(st->GetRefCS(999), st->GetShiftedOwnCS());
}

// ----- tracking array -------------------------------------------------------------------

TEST(Arrays, TrackingFrontFacesTheSunAcrossTheSky) {
    CGSc scene;
    CGOb* plain = scene.GetObjectAt(scene.AddObject(CGOb_RArrT::Create()));
    // The second array has other sizes, shifted odd rows, a turned frame and an own offset. A
    // normal computed in the own frame but taken for a world direction would pass on the plain
    // array and fail here.
    auto tilted = std::make_unique<CGOb_RArrT>(4, 2, 1, 1.0, 1.5, 1.5, 1.0, 3.0, 0.7);
    CGOb* t = scene.GetObjectAt(scene.AddObject(std::move(tilted)));
    t->SetEulerAngle(0, 0.7);
    t->SetEulerAngle(1, 0.35);
    t->SetOwnXYZ(1, 2.0);
    std::vector<CUVec> suns;
    for (double el : {1.0, 10.0, 30.0, 60.0, 85.0, 89.999})
        for (double az = 0.0; az < 360.0; az += 30.0)
            suns.push_back(SunFromAzEl(az, el));
    suns.push_back(CUVec(0.0, 0.0, 1.0, true));       // the zenith
    suns.push_back(CUVec(1e-12, -2e-12, 1.0, false)); // as good as the zenith
    suns.push_back(CUVec(0.3, 0.2, -0.1, false));     // below the horizon
    for (const CUVec& sun : suns) {
        SCOPED_TRACE(std::to_string(sun.x) + " " + std::to_string(sun.y) + " " +
                     std::to_string(sun.z));
        // The result is true because the scene holds arrays that follow the sun.
        EXPECT_TRUE(scene.SetSunDir(sun));
        for (CGOb* a : {plain, t}) {
            // The cast needs no check: both pointers come from CGOb_RArrT objects added above.
            const auto* arr = static_cast<const CGOb_RArrT*>(a);
            const double hC = a->GetParamD(4);
            const double Ex = a->GetParamD(5);
            for (int e = 0; e < a->GetFaceCount() / 2; ++e) {
                // Face normals are world directions, so they are compared with the sun without any
                // conversion, even on the turned array.
                ExpectNear(a->GetFaces()[static_cast<std::size_t>(2 * e)].GetNormal(), sun, 1e-9);
                ExpectNear(a->GetFaces()[static_cast<std::size_t>(2 * e + 1)].GetNormal(), -sun,
                           1e-9);
                // The column is vertical in the world; the shield lies Ex along its normal.
                const int b = 7 * e;
                // Of an element's seven vertices, number 4 is the column's foot, 5 its top and 6
                // the shield centre. The column keeps its length hC and stays upright however the
                // array is turned.
                ExpectNear(Vtx(*a, b + 5) - Vtx(*a, b + 4), {0.0, 0.0, hC});
                ExpectNear(Vtx(*a, b + 6) - Vtx(*a, b + 5), Ex * sun);
                ExpectNear(a->GetFaces()[static_cast<std::size_t>(2 * e)].GetCenter(),
                           Vtx(*a, b + 6));
            }
            // The tracking axes are kept in the own frame and have to be turned into the world
            // before they can be compared.
            ExpectNear(a->GetOwnCS().ToGlobalDir(arr->TrackingZ()), sun);
        }
    }
    // Exactly in the zenith the tracking frame is the world axes.
    scene.SetSunDir(CUVec(0.0, 0.0, 1.0, true));
    const auto* arr = static_cast<const CGOb_RArrT*>(t);
    // A sun straight overhead has no azimuth to take a horizontal axis from, so the direction has
    // to be fixed by rule.
    ExpectNear(t->GetOwnCS().ToGlobalDir(arr->TrackingX()), {1, 0, 0});
    ExpectNear(t->GetOwnCS().ToGlobalDir(arr->TrackingY()), {0, 1, 0});
    // The mesh is checked in the zenith position, the last one set.
    test::ExpectValidMesh(*t, TwoSidedOptions(*t));
}

TEST(Arrays, TrackingFrameIsHorizontalAcrossTheSunsAzimuth) {
    CGSc scene;
    CGOb* a = scene.GetObjectAt(scene.AddObject(CGOb_RArrT::Create()));
    const CUVec sun = SunFromAzEl(40.0, 25.0);
    scene.SetSunDir(sun);
    const auto* arr = static_cast<const CGOb_RArrT*>(a);
    // This array is not turned, so its tracking axes can be compared with world directions
    // directly. X is perpendicular to the vertical and to the sun, which keeps the shield's X
    // edges level.
    EXPECT_NEAR(arr->TrackingX().z, 0.0, kTol);
    EXPECT_NEAR(Dot(arr->TrackingX(), sun), 0.0, kTol);
    // Z x X = Y makes the frame right-handed; a flipped axis would turn the front faces inside
    // out.
    ExpectNear(Cross(arr->TrackingZ(), arr->TrackingX()), arr->TrackingY());
    // Outside a scene the sun stands in the zenith.
    const auto alone = CGOb_RArrT::Create();
    ExpectNear(alone->GetFaces()[0].GetNormal(), {0, 0, 1});
}

TEST(Arrays, TrackingDiagonalStructureShiftsOddRows) {
    for (int st : {-1, 0, 1}) {
        auto obj = std::make_unique<CGOb_RArrT>(3, 4, st, 2.0, 2.0, 2.0, 2.0, 2.0, 0.5);
        ASSERT_EQ(obj->GetParamI(0), st);
        // Size 2 plus gap 2 gives a pitch of 4, so the three columns of an unshifted row stand at
        // -4, 0 and 4.
        const double px = 4.0;
        const double x0 = -px;
        for (int j = 0; j < 4; ++j)
            for (int i = 0; i < 3; ++i) {
                const int b = 7 * (3 * j + i);
                // Odd rows move by half a pitch in the direction of ST. With ST = 1 row 1 stands
                // at -2, 2 and 6, with ST = -1 at -6, -2 and 2.
                const double shift = (j % 2 == 1) ? 0.5 * st : 0.0;
                ExpectNear(Vtx(*obj, b + 4), {x0 + (i + shift) * px, 6.0 - 4.0 * j, 0.0});
            }
    }
}

TEST(Arrays, TrackingSchemeAndSmallShieldFrames) {
    const auto obj = CGOb_RArrT::Create();
    // This flag is set on the tracking type, whereas the inclined default has no flags.
    EXPECT_EQ(obj->GetFlags(), GOB_FOLLOWS_SUN);
    EXPECT_EQ(obj->GetZoneFlags(0), GOBZ_SPECULAR);
    float c[4] = {};
    obj->GetZoneColor(0, c);
    EXPECT_EQ(c[0], 0.251f);
    EXPECT_EQ(c[2], 1.0f);
    obj->GetZoneColor(1, c);
    EXPECT_EQ(c[1], 0.502f);
    for (int k = 0; k < 9; ++k)
        ExpectSameFrame(obj->GetRefCS(k), obj->GetFaceCS(2 * k));

    // A shield of no width gives no face frame: the sun's frame at the shield centre.
    CGSc scene;
    // With no width the gap must be large enough by itself: r is 1 and half the pitch 2.5 / 2 =
    // 1.25, which passes. The default gap of 2 would give exactly 1 and be refused.
    auto thin = std::make_unique<CGOb_RArrT>(2, 2, 0, 0.0, 2.0, 2.5, 2.0, 2.0, 0.5);
    // Had the constructor refused these sizes, it would have taken the defaults and the case would
    // go untested.
    ASSERT_EQ(thin->GetParamD(0), 0.0);
    CGOb* a = scene.GetObjectAt(scene.AddObject(std::move(thin)));
    scene.SetSunDir(SunFromAzEl(120.0, 35.0));
    for (int k = 0; k < 4; ++k) {
        // Works on a copy of the sun's frame; only the origin changes, to vertex 6, the shield
        // centre.
        CCS expected = scene.GetSunCS();
        expected.SetOrigin(Vtx(*a, 7 * k + 6));
        ExpectSameFrame(a->GetRefCS(k), expected);
    }
}

TEST(Arrays, ChildOnAShieldFollowsTheSun) {
    CGSc scene;
    const int arr = scene.AddObject(CGOb_RArrT::Create());
    const int child = scene.AddObject(CGOb_Bld_42::Create());
    CGOb* c = scene.GetObjectAt(child);
    // The links are set on the child itself, so the scene is told afterwards through
    // MarkLinksChanged, before the sun moves. Frame 4 is the middle element of the 3 x 3 array,
    // whose front is face 8.
    c->SetParentIndex(arr);
    c->SetRefCSIndex(4);
    scene.MarkLinksChanged();
    const CUVec sun = SunFromAzEl(200.0, 40.0);
    scene.SetSunDir(sun);
    ExpectNear(c->GetOwnCS().AxisZ(), sun);
    ExpectNear(c->GetOwnCS().Origin(), scene.GetObjectAt(arr)->GetFaces()[8].GetCenter());
}

TEST(Arrays, SunFollowersReported) {
    CGSc scene;
    scene.AddObject(CGOb_RArr::Create());
    scene.AddObject(CGOb_RArrI::Create());
    scene.AddObject(CGOb_Bld_42::Create());
    // Without a tracking array the sun direction changes but no object turns, and the result says
    // so.
    EXPECT_FALSE(scene.SetSunDir(SunFromAzEl(90.0, 30.0)));
    scene.AddObject(CGOb_RArrT::Create());
    EXPECT_TRUE(scene.SetSunDir(SunFromAzEl(90.0, 30.0)));
}

TEST(Arrays, SunUpdateAllocatesNothing) {
    CGSc scene;
    for (int k = 0; k < 4; ++k) {
        // ST runs through -1, 0, 1 and -1 again, and each array has 1024 elements, so the update
        // is measured at the element limit.
        auto a = std::make_unique<CGOb_RArrT>(32, 32, k % 3 - 1, 2.0, 2.0, 2.0, 2.0, 2.0, 0.5);
        CGOb* obj = scene.GetObjectAt(scene.AddObject(std::move(a)));
        obj->SetOriginXYZ(0, 200.0 * k);
        obj->SetEulerAngle(1, 0.1 * k);
    }
    scene.AddObject(CGOb_Bld_42::Create());
    // A small house riding on shield 5 of the first array is placed again every time.
    CGOb* rider = scene.GetObjectAt(scene.AddObject(CGOb_Bld_42::Create()));
    // Index 0 is the first array added. Its rider has to be placed anew after the shields turn,
    // which brings the parent link into the measured path.
    rider->SetParentIndex(0);
    rider->SetRefCSIndex(5);
    scene.MarkLinksChanged();
    scene.SetSunDir(SunFromAzEl(10.0, 10.0)); // any one-time preparation
    const std::vector<CUVec> suns = {SunFromAzEl(90.0, 20.0), SunFromAzEl(180.0, 60.0),
                                     CUVec(0.0, 0.0, 1.0, true), SunFromAzEl(270.0, 5.0)};
    // This copy and the list of suns allocate, so both have to exist before the counter starts.
    const std::vector<CVec> before = scene.GetObjectAt(0)->GetVertices();
    AllocationCount count;
    for (const CUVec& sun : suns)
        scene.SetSunDir(sun);
    // Counting ends before the first expectation, as the test macros may allocate themselves.
    const long n = count.Stop();
    EXPECT_EQ(n, 0) << "allocations while the sun moved";
    // The counter does see an allocation.
    AllocationCount probe;
    std::vector<double> scratch(100, 1.0);
    // The volatile read gives the vector an observable use, so the allocation is not simply left
    // out by the optimiser.
    volatile double sink = scratch[99];
    (void)sink;
    EXPECT_GE(probe.Stop(), 1);
    // Zero allocations would also be reached by doing nothing; a moved vertex proves that the
    // update ran.
    EXPECT_NE(scene.GetObjectAt(0)->GetVertices()[0], before[0]) << "the shields did turn";
    EXPECT_EQ(scene.GetObjectAt(0)->GetVertexCount(), 7 * 1024) << "no new topology";
    ExpectNear(rider->GetOwnCS().AxisZ(), suns.back());
}

TEST(Arrays, CloneKeepsCountsAndSizes) {
    CGSc scene;
    // The sun is set before the arrays join, so the tracking array is cloned in a turned position
    // and not in the zenith.
    scene.SetSunDir(SunFromAzEl(150.0, 30.0));
    std::vector<std::unique_ptr<CGOb>> made;
    made.push_back(std::make_unique<CGOb_RArr>(5, 4, 1.2, 0.7, 0.3, 0.2, 0.5));
    made.push_back(std::make_unique<CGOb_RArrI>(6, 2, 1.5, 1.0, 0.5, 2.0, 1.5, -20.0));
    made.push_back(std::make_unique<CGOb_RArrT>(5, 4, 1, 1.0, 1.5, 1.5, 1.0, 3.0, 0.7));
    for (auto& m : made) {
        SCOPED_TRACE(m->GetTypeName());
        CGOb* a = scene.GetObjectAt(scene.AddObject(std::move(m)));
        a->SetOriginXYZ(0, 3.0);
        CGOb* b = scene.GetObjectAt(scene.AddObject(a->Clone()));
        // The clone's placement is brought up to date before its vertices are compared. That
        // comparison is bitwise, with no tolerance for a result computed another way.
        b->UpdateOwnCS();
        EXPECT_EQ(b->GetParamN(0), a->GetParamN(0));
        EXPECT_EQ(b->GetParamN(1), a->GetParamN(1));
        EXPECT_EQ(b->GetFaceCount(), a->GetFaceCount());
        EXPECT_TRUE(test::SameBitsVec(a->GetVertices(), b->GetVertices()));
        EXPECT_EQ(b->GetFlags(), a->GetFlags());
    }
}

// ----- validity -------------------------------------------------------------------------

TEST(Arrays, ValidityVeto) {
    // Tracking defaults: dX = dY = 2 (r = 1.414), gaps 2, hC 2, Ex 0.5 (R = 1.5).
    enum Kind { N, D };
    // k counts within its own kind, so k = 1 is the second count for N and the second size for D.
    // Values are held as double for both kinds and cast back to int for counts.
    struct Case {
        int type;
        int nx, ny; // the array edited, with default sizes
        Kind kind;
        int k;
        double value;
        bool accepted;
    };
    // The products decide the count cases: 50 x 21 = 1050 and 52 x 20 = 1040 exceed 1024, while 31
    // x 32 fits. The tracking sizes are chosen close to their limits, so that a comparison with
    // the wrong strictness shows.
    const Case cases[] = {
        {kRect1s, 50, 20, N, 1, 21, false}, // 1050 elements
        {kRect1s, 50, 20, N, 1, 19, true},
        {kRect1s, 50, 20, N, 0, 52, false},
        {kRect1s, 32, 32, N, 0, 31, true},
        {kRect1s, 3, 3, D, 0, 0.0, true}, // no size is invalid
        {kRect1s, 3, 3, D, 4, 100.0, true},
        {kRectInc, 50, 20, N, 1, 21, false},
        {kRectInc, 32, 32, N, 1, 33, false},
        {kRectInc, 1, 1, N, 0, 100, true},
        {kRectInc, 3, 3, D, 5, -90.0, true},
        {kRectInc, 3, 3, D, 0, 0.0, true},
        {kRectST, 50, 20, N, 1, 21, false},
        {kRectST, 64, 16, N, 0, 65, false},
        {kRectST, 3, 3, N, 0, 100, true},
        {kRectST, 3, 3, D, 2, 0.8, false}, // px / 2 = 1.4 <= r
        {kRectST, 3, 3, D, 2, 0.9, true},  // px / 2 = 1.45 > r, px = 2.9 > R
        {kRectST, 3, 3, D, 3, 0.8, false}, // py / 2 <= r
        {kRectST, 3, 3, D, 4, 1.0, false}, // hC <= dY / 2
        {kRectST, 3, 3, D, 4, 1.1, true},
        {kRectST, 3, 3, D, 5, 2.0, true},  // R = 2.45 < px = 4
        {kRectST, 3, 3, D, 5, 3.8, false}, // R = 4.06 >= px = 4
        {kRectST, 3, 3, D, 5, 0.0, true},
        {kRectST, 3, 3, D, 0, 0.0, false}, // r = 1 = px / 2 with the default gap
        {kRectST, 3, 3, D, 1, 3.0, true},  // r = 1.80 < px / 2 = 2
        {kRectST, 3, 3, D, 1, 4.0, false}, // r = 2.24 >= px / 2 = 2
        {kRectST, 3, 3, D, 1, 0.0, false}, // r = 1 = py / 2
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + (c.kind == N ? " n" : " d") + std::to_string(c.k) +
                     " := " + std::to_string(c.value));
        // Only the tracking sizes are tied to each other by a rule. One value is replaced, the
        // others keep the sizes MakeArray uses.
        if (c.type == kRectST && c.kind == D) {
            // The table agrees with the tracking rule written out.
            const double dX = c.k == 0 ? c.value : 2.0;
            const double dY = c.k == 1 ? c.value : 2.0;
            const double gX = c.k == 2 ? c.value : 2.0;
            const double gY = c.k == 3 ? c.value : 2.0;
            const double hC = c.k == 4 ? c.value : 2.0;
            const double Ex = c.k == 5 ? c.value : 0.5;
            // r is half the shield's diagonal, the farthest a corner gets from the centre. R adds
            // the offset Ex at a right angle and is the farthest a corner gets from the column's
            // top.
            const double r = 0.5 * std::sqrt(dX * dX + dY * dY);
            const double R = std::sqrt(Ex * Ex + r * r);
            // Each of the five comparisons is strict. With dX = 0 the half pitch is (2 + 0) / 2 =
            // 1 and r is 1 as well, so equality already refuses.
            ASSERT_EQ((gX + dX) / 2 > r && (gY + dY) / 2 > r && hC > dY / 2 && gX + dX > R &&
                          gY + dY > R,
                      c.accepted);
        }
        auto obj = MakeArray(c.type, c.nx, c.ny);
        // The starting counts must be the ones in the table; a count cut by the constructor would
        // make the edit a different one.
        ASSERT_EQ(obj->GetParamN(1), c.ny);
        const test::ObjectSnapshot before = test::Snapshot(*obj);
        const bool changed = c.kind == N ? obj->SetParamN(c.k, static_cast<int>(c.value))
                                         : obj->SetParamD(c.k, c.value);
        EXPECT_EQ(changed, c.accepted);
        if (!c.accepted) {
            // The edit must be judged before it touches anything, or else be undone to the last
            // bit.
            EXPECT_TRUE(test::SameBits(before, test::Snapshot(*obj)))
                << "refused edit left a trace";
            continue;
        }
        const int n = obj->GetParamN(0) * obj->GetParamN(1);
        EXPECT_EQ(obj->GetFaceCount(), (c.type == kRect1s ? 1 : 2) * n);
        // A size of zero is accepted but leaves faces without area, which the mesh check is not
        // asked to judge.
        if (obj->GetParamD(0) > 0.0 && obj->GetParamD(1) > 0.0)
            test::ExpectValidMesh(*obj, c.type == kRect1s ? test::MeshCheckOptions{}
                                                          : TwoSidedOptions(*obj));
    }
    // Where the tracking veto refuses, the value constructor takes the default sizes.
    CGOb_RArrT made(5, 4, 1, 2.0, 2.0, 0.8, 2.0, 2.0, 0.5);
    // A gap of 0.8 gives a half pitch of 1.4, below r = 1.414. The sizes go back to the defaults,
    // but the counts and ST stay as passed.
    EXPECT_EQ(made.GetParamD(2), 2.0);
    EXPECT_EQ(made.GetParamN(0), 5);
    EXPECT_EQ(made.GetParamN(1), 4);
    EXPECT_EQ(made.GetParamI(0), 1);
    // Here r is about 0.90 against a half pitch of 1.25, so the given sizes stay.
    CGOb_RArrT kept(5, 4, -1, 1.0, 1.5, 1.5, 1.0, 3.0, 0.7);
    EXPECT_EQ(kept.GetParamD(0), 1.0);
    EXPECT_EQ(kept.GetParamD(5), 0.7);
}

TEST(Arrays, RefusedEditsLeaveEverythingUntouched) {
    auto inc = std::make_unique<CGOb_RArrI>(32, 32, 1.0, 1.0, 1.0, 1.0, 1.0, 30.0);
    const test::ObjectSnapshot a = test::Snapshot(*inc);
    // 32 x 32 is exactly 1024; one more in either direction makes 1056.
    EXPECT_FALSE(inc->IncParamN(0));
    EXPECT_FALSE(inc->IncParamN(1));
    EXPECT_TRUE(test::SameBits(a, test::Snapshot(*inc)));
    EXPECT_TRUE(inc->SetParamD(5, -45.0)) << "any inclination is valid";
    // False does not have to mean refused: setting the value already held returns it as well.
    EXPECT_FALSE(inc->SetParamD(5, -45.0)) << "no change";
    auto st = CGOb_RArrT::Create();
    ASSERT_TRUE(st->SetParamD(4, 1.1)); // hC one step above dY / 2
    const test::ObjectSnapshot b = test::Snapshot(*st);
    // A gap of 0 leaves a half pitch of 1, below r. The step down after it would bring hC to 1.0,
    // which equals dY / 2 and is refused too.
    EXPECT_FALSE(st->SetParamD(2, 0.0));
    EXPECT_FALSE(st->DecParamD(4));
    EXPECT_TRUE(test::SameBits(b, test::Snapshot(*st)));
    EXPECT_TRUE(st->SetParamI(0, 1));
}

// ----- texture --------------------------------------------------------------------------

TEST(Arrays, PictureTextureOverTheWholeMatrix) {
    std::vector<double> uv;
    // 2 x 1 array of 1 x 1: L = 2.
    auto flat = std::make_unique<CGOb_RArr>(2, 1, 1.0, 1.0, 0.5, 0.5, 0.1);
    flat->GetTexCoords(0, uv);
    // Pairs of u and v for the four corners. Gaps take no part of the picture: two widths of 1
    // fill L = 2, so element 0 spans u from 0 to 0.5. The height of 1 is centred in L, which gives
    // v from 0.25 to 0.75.
    EXPECT_EQ(uv, (std::vector<double>{0.0, 0.25, 0.5, 0.25, 0.5, 0.75, 0.0, 0.75}));
    flat->GetTexCoords(1, uv); // element 1: not mirrored on a one-sided array
    EXPECT_EQ(uv, (std::vector<double>{0.5, 0.25, 1.0, 0.25, 1.0, 0.75, 0.5, 0.75}));
    // An index out of range on either side empties the list, so values from the call before do not
    // linger.
    flat->GetTexCoords(2, uv);
    EXPECT_TRUE(uv.empty());
    flat->GetTexCoords(-1, uv);
    EXPECT_TRUE(uv.empty());

    auto inc = std::make_unique<CGOb_RArrI>(2, 1, 1.0, 1.0, 1.0, 1.0, 1.0, 30.0);
    std::vector<double> back0, front1;
    inc->GetTexCoords(1, back0);
    inc->GetTexCoords(2, front1);
    // Seen from behind, element 0 stands where element 1 stands in front, so its back takes that
    // half of the picture, u from 0.5 to 1.
    EXPECT_EQ(back0, front1) << "a back face is mirrored";
    inc->GetTexCoords(0, uv);
    EXPECT_EQ(uv[0], 0.0);

    // Rows: row 0 (+Y) takes the upper part of the picture.
    auto tall = std::make_unique<CGOb_RArr>(1, 2, 1.0, 1.0, 0.5, 0.5, 0.1);
    tall->GetTexCoords(0, uv);
    // Now the height fills L = 2 and the width of 1 is centred, u from 0.25 to 0.75. Row 0 takes v
    // from 0.5 to 1.
    EXPECT_EQ(uv, (std::vector<double>{0.25, 0.5, 0.75, 0.5, 0.75, 1.0, 0.25, 1.0}));
}

TEST(Arrays, PictureTextureOfAMatrixWithoutExtent) {
    std::vector<double> uv;
    // Both sizes are zero, so L is zero and cannot be divided by. Every corner gets the centre of
    // the picture, 0.5, instead of a NaN.
    auto flat = std::make_unique<CGOb_RArr>(3, 3, 0.0, 0.0, 0.5, 0.5, 0.1);
    ASSERT_EQ(flat->GetParamD(0), 0.0);
    for (int k = 0; k < flat->GetFaceCount(); ++k) {
        flat->GetTexCoords(k, uv);
        EXPECT_EQ(uv, std::vector<double>(8, 0.5)) << k;
    }
    auto inc = std::make_unique<CGOb_RArrI>(2, 2, 0.0, 0.0, 1.0, 1.0, 1.0, 30.0);
    // Face 3 is the back of element 1, so the fallback is tested on a mirrored face too.
    inc->GetTexCoords(3, uv);
    EXPECT_EQ(uv, std::vector<double>(8, 0.5));
    // Only one side of no extent: the other still spans the picture.
    auto strip = std::make_unique<CGOb_RArr>(2, 1, 0.0, 1.0, 0.5, 0.5, 0.1);
    // L comes from the height alone here, 1, so v runs the full way from 0 to 1 while u only has
    // to stay finite.
    strip->GetTexCoords(1, uv);
    for (double x : uv)
        EXPECT_TRUE(std::isfinite(x));
    EXPECT_EQ(uv[1], 0.0);
    EXPECT_EQ(uv[5], 1.0);
}

} // namespace
} // namespace korvel
