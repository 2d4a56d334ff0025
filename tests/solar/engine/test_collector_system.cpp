// The collector system of a scene (kind, membership, activity, elements, frame, sun and the
// cosine of incidence), the efficiency texts, and the 10-minute sampling of a day.

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/SunTime.h"
#include "scene/CGOb_3D_Box.h"
#include "scene/CGOb_RArr.h"
#include "scene/CGOb_RArrI.h"
#include "scene/CGOb_RArrT.h"
#include "scene/CGSc.h"
#include "solar/engine/CCollectorSystem.h"
#include "solar/engine/CDaySampling.h"
#include "solar/engine/SolarEngineDefs.h"
#include "solar/engine/SolarTestScenes.h"

namespace korvel {
namespace {

using test::Place;

// Turns a compass bearing (clockwise from north) into the azimuth the scene uses,
// counter-clockwise from +X, with X east and Y north. South, 180, becomes -90 and so points along
// -Y, the way a positively inclined array faces.
CUVec SunAzEl(double compassDeg, double elevationDeg) {
    return CUVec::FromAzEl(DegToRad(90.0 - compassDeg), DegToRad(elevationDeg));
}

// The defaults give four 1 x 1 collectors at 30 degrees. The gaps and the height are fixed, so two
// arrays from here differ only in what a test passes.
std::unique_ptr<CGOb> Inclined(double dX = 1.0, double dY = 1.0, double iA = 30.0, int nx = 2,
                               int ny = 2) {
    return std::make_unique<CGOb_RArrI>(nx, ny, dX, dY, 0.5, 0.5, 1.0, iA);
}

// ----- kind and membership ------------------------------------------------------------------

TEST(CollectorSystem, FirstActiveArrayDecidesTheKind) {
    // Scene indices follow the order of adding: box 0, one-sided array 1, tracking 2, inclined 3,
    // tracking 4. The expectations below rely on that order.
    CGSc scene;
    scene.AddObject(std::make_unique<CGOb_3D_Box>(2.0, 2.0, 2.0));
    scene.AddObject(std::make_unique<CGOb_RArr>(2, 2, 1.0, 1.0, 0.5, 0.5, 0.1));
    Place(scene, std::make_unique<CGOb_RArrT>(2, 2, 0, 2.0, 2.0, 2.0, 2.0, 2.0, 0.5), 10.0, 0.0);
    // Given the same 2 x 2 element size as the tracking arrays, so that size cannot be what keeps
    // it out of the system.
    Place(scene, Inclined(2.0, 2.0), -10.0, 0.0);
    Place(scene, std::make_unique<CGOb_RArrT>(3, 1, 0, 2.0, 2.0, 2.0, 2.0, 2.0, 0.5), 20.0, 0.0);
    CCollectorSystem sys;
    sys.Build(&scene);
    EXPECT_EQ(sys.GetSystemType(), COLLSYS_TRACKING);
    EXPECT_EQ(sys.GetFirstArrayIndex(), 2);
    EXPECT_EQ(sys.GetMembers(), (std::vector<int>{2, 4}));
    EXPECT_EQ(sys.GetMemberElementCounts(), (std::vector<int>{4, 3}));
    // 2 x 2 shields from object 2 and 3 x 1 from object 4 make 7 elements, each of 4 square units.
    EXPECT_EQ(sys.GetElementCount(), 7);
    EXPECT_DOUBLE_EQ(sys.GetArea(), 7 * 2.0 * 2.0);
    // The inclined array is active but of the other kind: an obstacle only.
    EXPECT_EQ(sys.GetObjectType(3), COLLSYS_INCLINED);
    EXPECT_FALSE(sys.IsMember(3));
    EXPECT_EQ(sys.GetObjectType(1), COLLSYS_NONE) << "one-sided arrays never take part";
    EXPECT_EQ(sys.GetObjectType(0), COLLSYS_NONE);
    // Indices outside the scene answer 0 on either side of the range, so a caller may ask without
    // checking first.
    EXPECT_EQ(sys.GetObjectType(99), 0);
    EXPECT_EQ(sys.GetMembership(-1), 0);
}

TEST(CollectorSystem, MembersShareSizeWithinOneHundredth) {
    struct Case {
        double dX, dY;
        bool member;
    };
    // Each side is held to the tolerance separately. In doubles, 1.01 - 1.0 and 1.0 - 0.99 both
    // come out slightly above 0.01, so a bare comparison of that difference with 0.01 would turn
    // away arrays expected here to be members.
    const Case cases[] = {{1.0, 1.0, true},   {1.01, 1.0, true},   {0.99, 1.0, true},
                          {1.0, 1.01, true},  {1.011, 1.0, false}, {1.0, 0.989, false},
                          {2.01, 2.0, false}, {1.005, 0.995, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dX << " x " << c.dY);
        CGSc scene;
        Place(scene, Inclined(1.0, 1.0), 0.0, 0.0);
        Place(scene, Inclined(c.dX, c.dY), 0.0, 10.0);
        CCollectorSystem sys;
        sys.Build(&scene);
        EXPECT_EQ(sys.IsMember(1), c.member);
        // Both arrays have four elements, so the total shows whether the second one's were taken
        // in: 8 with it, 4 without.
        EXPECT_EQ(sys.GetElementCount(), c.member ? 8 : 4);
        EXPECT_TRUE(sys.IsMember(0));
    }
}

TEST(CollectorSystem, MembersShareOrientation) {
    struct Case {
        double turn; // about the vertical, radians
        double iA;
        bool member;
    };
    // |X1 - X0| = 2 sin(turn / 2).
    const Case cases[] = {{0.0, 30.0, true},      {0.009, 30.0, true}, {0.011, 30.0, false},
                          {0.0, 30.5, true},      {0.0, 31.0, false},  {kPi, 30.0, false},
                          {2.0 * kPi, 30.0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.turn << " " << c.iA);
        CGSc scene;
        Place(scene, Inclined(), 0.0, 0.0);
        // The second array stands elsewhere and 2 higher, which must not matter: membership
        // depends on size and orientation, not on position.
        Place(scene, Inclined(1.0, 1.0, c.iA), 5.0, 5.0, 2.0, c.turn);
        CCollectorSystem sys;
        sys.Build(&scene);
        EXPECT_EQ(sys.IsMember(1), c.member);
    }
}

TEST(CollectorSystem, HiddenSurfaceOrFrontZoneMakesAnArrayInactive) {
    struct Case {
        const char* what;
        bool hideSurface;
        // Zero-based, as SetZoneFlag takes it, while the case names count zones from one: 0 here
        // is "zone 1".
        int hiddenZone; // -1 none
        bool active;
    };
    const Case cases[] = {{"plain", false, -1, true},
                          {"surface hidden", true, -1, false},
                          {"zone 1 (front faces) hidden", false, 0, false},
                          {"zone 2 (back faces) hidden", false, 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CGSc scene;
        CGOb* a = Place(scene, Inclined(), 0.0, 0.0);
        if (c.hideSurface)
            a->SetFlag(FlagBit(GOB_HIDE_SURFACE), true);
        if (c.hiddenZone >= 0)
            a->SetZoneFlag(c.hiddenZone, FlagBit(GOBZ_HIDDEN), true);
        CCollectorSystem sys;
        sys.Build(&scene);
        // With a single array in the scene, an inactive one leaves no system at all, so activity
        // can be read from HasSystem.
        EXPECT_EQ(sys.HasSystem(), c.active);
        EXPECT_EQ(sys.GetObjectType(0), c.active ? COLLSYS_INCLINED : COLLSYS_NONE);
    }
}

TEST(CollectorSystem, InactiveFirstArrayLetsTheNextDecide) {
    CGSc scene;
    CGOb* t = Place(scene, std::make_unique<CGOb_RArrT>(2, 2, 0, 2.0, 2.0, 2.0, 2.0, 2.0, 0.5),
                    10.0, 0.0);
    // Hiding the front zone takes the tracking array out of the choice, although it comes first in
    // the scene. Both the kind and the first index must then come from the inclined array at index
    // 1.
    t->SetZoneFlag(0, FlagBit(GOBZ_HIDDEN), true);
    Place(scene, Inclined(), 0.0, 0.0);
    CCollectorSystem sys;
    sys.Build(&scene);
    EXPECT_EQ(sys.GetSystemType(), COLLSYS_INCLINED);
    EXPECT_EQ(sys.GetFirstArrayIndex(), 1);
}

TEST(CollectorSystem, NoSceneNoObjectsNoArrays) {
    // One system object is built three times in a row, so each Build also has to replace whatever
    // the previous one left.
    CCollectorSystem sys;
    sys.Build(nullptr);
    EXPECT_FALSE(sys.HasSystem());
    EXPECT_FALSE(sys.SetSunDirection(SunAzEl(180.0, 30.0)));
    EXPECT_EQ(sys.GetCosIncidence(), 0.0);
    CGSc empty;
    sys.Build(&empty);
    EXPECT_FALSE(sys.HasSystem());
    // The scene is kept even when it yields no system.
    EXPECT_EQ(sys.GetScene(), &empty);
    CGSc boxes;
    boxes.AddObject(std::make_unique<CGOb_3D_Box>(1.0, 1.0, 1.0));
    boxes.SetSunDir(SunAzEl(100.0, 20.0));
    sys.Build(&boxes);
    EXPECT_FALSE(sys.HasSystem());
    EXPECT_EQ(sys.GetElementCount(), 0);
    EXPECT_EQ(sys.GetArea(), 0.0);
    EXPECT_FALSE(sys.SetSunDirection(SunAzEl(180.0, 30.0)));
    EXPECT_EQ(boxes.GetSunDir(), SunAzEl(100.0, 20.0)) << "no system: the sun stays";
}

// ----- elements, frame, sun -----------------------------------------------------------------

TEST(CollectorSystem, ElementsAreFrontFacesInSceneOrder) {
    // The two arrays share size, tilt and turn, so both are members, with 3 x 2 + 2 x 1 = 8
    // elements. The box between them makes the second array object 2, which checks that elements
    // carry scene indices and not member numbers.
    CGSc scene;
    scene.SetEfficiency(0.17);
    Place(scene, Inclined(1.2, 0.8, 25.0, 3, 2), 1.0, 2.0, 0.5, 0.3);
    scene.AddObject(std::make_unique<CGOb_3D_Box>(1.0, 1.0, 1.0));
    Place(scene, Inclined(1.2, 0.8, 25.0, 2, 1), -4.0, 6.0, 1.5, 0.3);
    scene.SetSunDir(SunAzEl(160.0, 40.0));
    CCollectorSystem sys;
    sys.Build(&scene);
    // Fatal on failure, because the loop below indexes eight elements.
    ASSERT_EQ(sys.GetElementCount(), 8);
    EXPECT_DOUBLE_EQ(sys.GetArea(), 8 * 0.8 * 1.2);
    EXPECT_EQ(sys.GetEfficiency(), 0.17);
    const CCS& cs = sys.GetSystemCS();
    // The system frame takes its direction from the first array's first front face but keeps the
    // scene's origin. That is why a local z below is a plain dot product with no offset to
    // subtract.
    EXPECT_EQ(cs.Origin(), CVec(0.0, 0.0, 0.0));
    const CCS f0 = scene.GetObjectAt(0)->GetFaceCS(0);
    EXPECT_EQ(static_cast<const CVec&>(cs.AxisZ()), static_cast<const CVec&>(f0.AxisZ()));
    for (int e = 0; e < 8; ++e) {
        const CCollectorElement& el = sys.GetElements()[e];
        EXPECT_EQ(el.object, e < 6 ? 0 : 2);
        // Front faces have the even indices, and numbering restarts with each array: element 7 is
        // the second one of object 2, so its face is 2 * (7 - 6) = 2.
        EXPECT_EQ(el.face, 2 * (e < 6 ? e : e - 6));
        const CVec& c = scene.GetObjectAt(el.object)->GetFaces()[el.face].GetCenter();
        EXPECT_EQ(sys.GetElementCenters()[e], c);
        // The local z is the height above the plane through the origin along the normal.
        EXPECT_NEAR(sys.GetLocalCenters()[e].z, Dot(c, cs.AxisZ()), 1e-12);
    }
    // The sun was set on the scene before Build, which has to pick it up without a SetSunDirection
    // call.
    EXPECT_EQ(sys.GetSun(), scene.GetSunDir());
    EXPECT_NEAR(sys.GetLocalSun().z, Dot(scene.GetSunDir(), cs.AxisZ()), 1e-12);
}

TEST(CollectorSystem, SetSunDirectionMovesTheScenesSun) {
    CGSc scene;
    Place(scene, Inclined(), 0.0, 0.0);
    CCollectorSystem sys;
    sys.Build(&scene);
    EXPECT_TRUE(sys.SetSunForTime(48.0, 80, 1.5));
    EXPECT_EQ(scene.GetSunDir(), SunVector(48.0, 80, 1.5));
    const CUVec sun = SunAzEl(200.0, 35.0);
    EXPECT_TRUE(sys.SetSunDirection(sun));
    EXPECT_EQ(scene.GetSunDir(), sun);
    EXPECT_EQ(sys.GetSun(), sun);
    const double expected = Dot(sun, sys.GetSystemCS().AxisZ());
    EXPECT_NEAR(sys.GetCosIncidence(), expected, 1e-12);
    // Keeps the check above meaningful, since the cosine is cut off at zero. For this sun and a 30
    // degree tilt to the south it is about 0.88.
    EXPECT_GT(expected, 0.5);
}

TEST(CollectorSystem, TrackingFrontsFollowTheSun) {
    CGSc scene;
    Place(scene, std::make_unique<CGOb_RArrT>(3, 2, 1, 2.0, 1.5, 2.0, 2.0, 2.5, 0.4), 0.0, 0.0);
    CCollectorSystem sys;
    sys.Build(&scene);
    // Low, high and overhead suns. The shields turn their normals to the sun, so the cosine stays
    // 1 even straight up, where an azimuth has no meaning.
    for (const CUVec& sun : {SunAzEl(90.0, 5.0), SunAzEl(180.0, 60.0), SunAzEl(250.0, 20.0),
                             CUVec(0.0, 0.0, 1.0, true)}) {
        sys.SetSunDirection(sun);
        EXPECT_NEAR(sys.GetCosIncidence(), 1.0, 1e-12);
        // Centres move with the shields and are read again.
        for (int e = 0; e < sys.GetElementCount(); ++e)
            EXPECT_EQ(sys.GetElementCenters()[e],
                      scene.GetObjectAt(0)->GetFaces()[2 * e].GetCenter());
    }
}

TEST(CollectorSystem, CosIncidenceIsZeroBelowTheHorizonAndBehind) {
    CGSc scene;
    CGOb* a = Place(scene, Inclined(1.0, 1.0, 0.0), 0.0, 0.0, 5.0);
    a->SetEulerAngle(1, kPi); // upside down: the collectors face the ground
    CCollectorSystem sys;
    sys.Build(&scene);
    // The rest of the test depends on the array really facing down, so it stops here otherwise.
    ASSERT_LT(sys.GetSystemCS().AxisZ().z, -0.99);
    // Two separate conditions give zero. This sun is in front of the downward plane, so only its
    // being below the horizon can cut the cosine; the later one is above the horizon but behind
    // the plane.
    const CUVec below(0.3, 0.2, -0.5, false);
    sys.SetSunDirection(below);
    EXPECT_GT(sys.GetLocalSun().z, 0.0) << "the plane faces the sun below the horizon";
    EXPECT_EQ(sys.GetCosIncidence(), 0.0);
    sys.SetSunDirection(SunAzEl(180.0, 40.0));
    EXPECT_LT(sys.GetLocalSun().z, 0.0);
    EXPECT_EQ(sys.GetCosIncidence(), 0.0);
}

// ----- efficiency -------------------------------------------------------------------------

TEST(CollectorSystem, EfficiencyTextIsClampedNotRefused) {
    struct Case {
        const char* text;
        double value;
    };
    // Percent becomes a fraction held within 0.01 to 1: "0.5" would be 0.005 and is raised to
    // 0.01, "250" would be 2.5 and is lowered to 1. Text that is no number ends at the lower
    // limit. NaN fails every ordered comparison, so a rewritten clamp must still send it there.
    const Case cases[] = {{"13.5", 0.135}, {"0", 0.01},   {"250", 1.0},     {"100", 1.0},
                          {"1", 0.01},     {"0.5", 0.01}, {"-7", 0.01},     {"abc", 0.01},
                          {"nan", 0.01},   {"inf", 1.0},  {"55.25", 0.5525}};
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(EfficiencyFromPercentText(c.text), c.value) << c.text;
    EXPECT_EQ(EfficiencyPercentText(0.135), "13.5");
    EXPECT_EQ(EfficiencyPercentText(1.0), "100.0");
}

TEST(CollectorSystem, EfficiencyFollowsTheScene) {
    CGSc scene;
    Place(scene, Inclined(), 0.0, 0.0);
    CCollectorSystem sys;
    sys.Build(&scene);
    // The system holds its own copy of the efficiency, taken at Build. Changing the scene's value
    // does not reach it until ReadEfficiency, whereas ApplyEfficiency updates both.
    EXPECT_EQ(sys.GetEfficiency(), 0.135);
    scene.SetEfficiency(0.2);
    EXPECT_EQ(sys.GetEfficiency(), 0.135) << "until the next rebuild or event 411";
    sys.ReadEfficiency();
    EXPECT_EQ(sys.GetEfficiency(), 0.2);
    // The dialog's OK: a new value goes into the scene, the same value changes nothing.
    EXPECT_FALSE(sys.ApplyEfficiency(0.2));
    EXPECT_TRUE(sys.ApplyEfficiency(EfficiencyFromPercentText("17.5")));
    EXPECT_DOUBLE_EQ(scene.GetEfficiency(), 0.175);
    EXPECT_DOUBLE_EQ(sys.GetEfficiency(), 0.175);
    CGSc boxes;
    boxes.AddObject(std::make_unique<CGOb_3D_Box>(1.0, 1.0, 1.0));
    CCollectorSystem none;
    none.Build(&boxes);
    EXPECT_FALSE(none.ApplyEfficiency(0.5)) << "no system, no edit";
    EXPECT_EQ(boxes.GetEfficiency(), 0.135);
}

// ----- sampling of a day --------------------------------------------------------------------

TEST(DaySampling, EquinoxHasSeventyThreeSamplesEverywhere) {
    // At the equinox the half day is 6 h at each of these latitudes: 36 ten-minute steps either
    // side of noon, plus noon itself. There is little room for rounding, since in the next test
    // 5.999 gives 35 steps and 6.01 a half span of 7.
    for (double lat : {-60.0, -35.0, 0.0, 10.0, 45.0, 48.0, 66.0, 85.0}) {
        SCOPED_TRACE(lat);
        const CDaySampling s = CDaySampling::Setup(lat, 80);
        EXPECT_EQ(s.HalfSteps(), 36);
        EXPECT_EQ(s.Samples(), 73);
        EXPECT_EQ(s.HalfSpan(), 6.0);
        EXPECT_EQ(s.SpanDivisions(), 12);
        EXPECT_EQ(s.SampledHalfSpan(), 360 * (1.0 / 60));
        EXPECT_TRUE(s.HasSteps());
    }
}

TEST(DaySampling, FieldsFromTheHalfDayLength) {
    struct Case {
        double h;
        double H;
        int divisions, n, samples;
        bool steps;
    };
    // The half span H is h rounded up to whole hours, with two divisions per hour of H. The steps
    // n are the whole ten-minute steps in h, and the samples 2n + 1. For 7.95 that is H = 8, 16
    // divisions, n = 47 (from 47.7) and 95 samples. At least two steps are needed: 0.3 h gives one
    // and fails, 0.34 h gives two.
    const Case cases[] = {{7.95, 8.0, 16, 47, 95, true}, {12.0, 12.0, 24, 72, 145, true},
                          {0.0, 0.0, 0, 0, 1, false},    {0.3, 1.0, 2, 1, 3, false},
                          {0.34, 1.0, 2, 2, 5, true},    {6.01, 7.0, 14, 36, 73, true},
                          {5.999, 6.0, 12, 35, 71, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.h);
        const CDaySampling s = CDaySampling::FromHalfDayLength(c.h);
        EXPECT_EQ(s.HalfSpan(), c.H);
        EXPECT_EQ(s.SpanDivisions(), c.divisions);
        EXPECT_EQ(s.HalfSteps(), c.n);
        EXPECT_EQ(s.Samples(), c.samples);
        EXPECT_EQ(s.HasSteps(), c.steps);
        // Compared exactly, so the expected value multiplies by 1.0 / 60 as written; dividing by
        // 60 could differ in the last bit.
        EXPECT_EQ(s.SampledHalfSpan(), (c.n * 10) * (1.0 / 60));
    }
    EXPECT_NEAR(CDaySampling::FromHalfDayLength(7.95).SampledHalfSpan(), 7.8333333, 1e-6);
}

TEST(DaySampling, PolarDayAndNightAndBadLatitudes) {
    // A sun that never sets gives the full 12 h half day, 2 * 72 + 1 samples. Polar night, NaN and
    // negative lengths end up without steps instead of raising an error.
    EXPECT_EQ(CDaySampling::Setup(80.0, 172).Samples(), 145);
    EXPECT_FALSE(CDaySampling::Setup(80.0, 355).HasSteps());
    EXPECT_FALSE(CDaySampling::Setup(-80.0, 172).HasSteps());
    EXPECT_FALSE(CDaySampling::Setup(std::nan(""), 172).HasSteps());
    EXPECT_FALSE(CDaySampling::FromHalfDayLength(std::nan("")).HasSteps());
    EXPECT_FALSE(CDaySampling::FromHalfDayLength(-1.0).HasSteps());
}

TEST(DaySampling, SampleTimesAreSymmetricAboutNoon) {
    const CDaySampling s = CDaySampling::Setup(48.0, 172);
    ASSERT_TRUE(s.HasSteps());
    const int last = s.Samples() - 1;
    // The ends must match the sampled span exactly, while times in between may carry rounding up
    // to 1e-12.
    EXPECT_EQ(s.ArgTime(0), -s.SampledHalfSpan());
    EXPECT_EQ(s.ArgTime(last), s.SampledHalfSpan());
    EXPECT_EQ(s.StepTime(0), -s.SampledHalfSpan());
    for (int j = 0; j <= last; ++j) {
        EXPECT_NEAR(s.ArgTime(j), -s.SampledHalfSpan() + j * g_dSolarTimeStepH, 1e-12);
        EXPECT_NEAR(s.StepTime(j), s.ArgTime(j), 1e-12);
        EXPECT_NEAR(s.ArgTime(j), -s.ArgTime(last - j), 1e-12);
    }
    // The last index is 2n and so even, which makes its half the noon sample.
    EXPECT_NEAR(s.ArgTime(last / 2), 0.0, 1e-12);
}

} // namespace
} // namespace korvel
