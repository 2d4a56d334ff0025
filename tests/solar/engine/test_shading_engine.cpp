// The collector shading computation: early exits, the self shading of shifted shadows, the
// full shading by obstacles and the flags that keep surfaces out, the invariants of the
// fractions, the mended faults (grazing sun, zero-size elements, collectors in a roof
// plane), mirror symmetry about solar noon, and a run without allocations.

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/SunTime.h"
#include "scene/CGOb_2D_Rect.h"
#include "scene/CGOb_3D_Box.h"
#include "scene/CGOb_Bld_42.h"
#include "scene/CGOb_RArr.h"
#include "scene/CGOb_RArrI.h"
#include "scene/CGOb_RArrT.h"
#include "scene/CGSc.h"
#include "solar/engine/CCollectorSystem.h"
#include "solar/engine/CShadingEngine.h"
#include "solar/engine/CSolarDayShading.h"
#include "solar/engine/SolRadOracle.h"
#include "solar/engine/SolarEngineDefs.h"
#include "solar/engine/SolarTestScenes.h"
#include "tests/support/AllocationCounter.h"

namespace korvel {
namespace {

using test::Place;

// Takes the compass angle clockwise from north and turns it into one from the +X axis: 180 degrees
// gives -90, which points along -Y, the south of these scenes.
CUVec SunAzEl(double compassDeg, double elevationDeg) {
    return CUVec::FromAzEl(DegToRad(90.0 - compassDeg), DegToRad(elevationDeg));
}

// With the sun straight up a horizontal collector throws its shadow exactly below itself, so
// shifts between shadows come from the placement alone.
const CUVec kZenith(0.0, 0.0, 1.0, true);

// A horizontal single collector of 1 x 1 with its centre at (x, y, z).
CGOb* FlatCollector(CGSc& scene, double x, double y, double z) {
    // Repeated calls give arrays of equal size and tilt that join into one system even at
    // different heights; the shifted shadow cases rely on that when they take the mean over both
    // collectors. The returned pointer serves to set flags, while the unique_ptr has gone to
    // Place.
    return Place(scene, std::make_unique<CGOb_RArrI>(1, 1, 1.0, 1.0, 0.5, 0.5, z, 0.0), x, y);
}

// Builds the system and the engine afresh at each call, so flags changed on the scene between two
// calls take effect and nothing carries over. It also shows that a single Compute works without
// BeginRun and EndRun around it.
CShadingResult ShadeAt(CGSc& scene, const CUVec& sun) {
    CCollectorSystem sys;
    sys.Build(&scene);
    sys.SetSunDirection(sun);
    CShadingEngine engine;
    return engine.Compute(sys);
}

// ----- early exits ---------------------------------------------------------------------------

TEST(ShadingEngine, EarlyExits) {
    CGSc none;
    none.AddObject(std::make_unique<CGOb_3D_Box>(1.0, 1.0, 1.0));
    EXPECT_EQ(ShadeAt(none, kZenith).code, SHADE_NO_SYSTEM);

    CGSc scene;
    Place(scene, std::make_unique<CGOb_RArrI>(3, 2, 1.0, 1.0, 0.3, 0.3, 1.0, 30.0), 0.0, 0.0);
    // The box stands south of the collectors, in the way of the sun at 180 degrees that the last
    // check uses.
    Place(scene, std::make_unique<CGOb_3D_Box>(4.0, 1.0, 6.0), 0.0, -4.0);
    struct Case {
        CUVec sun;
        int code;
    };
    // The second sun is a unit vector with z = -5e-7: half the square of that, 1.25e-13, is what y
    // lacks to 1. In the third, a collector tilted 30 degrees to the south has the normal (0,
    // -0.5, 0.87) and the sun is about (0, 0.98, 0.17), so their product is near -0.34 and the sun
    // stands behind.
    const Case cases[] = {
        {CUVec(0.0, -0.8, -0.5, false), SHADE_SUN_BELOW_HORIZON},
        {CUVec(0.0, -0.999999999999875, -0.0000005, true), SHADE_DONE}, // counts as above
        {SunAzEl(0.0, 10.0), SHADE_SUN_BEHIND}, // north sun behind south-facing collectors
        {SunAzEl(180.0, 20.0), SHADE_DONE},
    };
    for (const Case& c : cases) {
        const CShadingResult r = ShadeAt(scene, c.sun);
        EXPECT_EQ(r.code, c.code);
        // An early exit has to hand back zeros, so that a caller may add up the fractions without
        // looking at the code.
        if (c.code != SHADE_DONE) {
            EXPECT_EQ(r.meanSelf, 0.0);
            EXPECT_EQ(r.meanFull, 0.0);
            EXPECT_EQ(r.maxSelf, 0.0);
            EXPECT_EQ(r.maxFull, 0.0);
        }
    }
    EXPECT_GT(ShadeAt(scene, SunAzEl(180.0, 20.0)).maxFull, 0.0) << "the box shades";
}

// With one element and no other object there is nothing that could cast a shadow. The statistics
// have to show that the engine noticed this: no object test and no ray, though the call itself is
// counted.
TEST(ShadingEngine, OneElementAloneDoesNoWork) {
    CGSc scene;
    FlatCollector(scene, 0.0, 0.0, 1.0);
    CCollectorSystem sys;
    sys.Build(&scene);
    sys.SetSunDirection(SunAzEl(150.0, 30.0));
    CShadingEngine engine;
    const CShadingResult r = engine.Compute(sys);
    EXPECT_EQ(r.code, SHADE_DONE);
    // One check on the sum is enough for four fractions that are not negative, since it is zero
    // just when all of them are.
    EXPECT_EQ(r.meanSelf + r.meanFull + r.maxSelf + r.maxFull, 0.0);
    EXPECT_EQ(engine.GetStats().objectTests + engine.GetStats().raysTested, 0);
    EXPECT_EQ(engine.GetStats().calls, 1);
}

// ----- self shading --------------------------------------------------------------------------

TEST(ShadingEngine, ZenithOverCollectorsOfEqualHeightShadesNothing) {
    // Both arrays lie flat at the height 1.0, so no element stands above another and none can be a
    // caster for this sun, however many there are.
    CGSc scene;
    Place(scene, std::make_unique<CGOb_RArrI>(5, 4, 1.0, 1.0, 0.2, 0.2, 1.0, 0.0), 0.0, 0.0);
    Place(scene, std::make_unique<CGOb_RArrI>(3, 3, 1.0, 1.0, 0.2, 0.2, 1.0, 0.0), 0.3, 8.0);
    const CShadingResult r = ShadeAt(scene, kZenith);
    EXPECT_EQ(r.code, SHADE_DONE);
    EXPECT_EQ(r.maxSelf, 0.0);
    EXPECT_EQ(r.maxFull, 0.0);
}

// One collector above another, the sun in the zenith: the upper one's shadow shifted by
// the horizontal offset, in cells of 1/32.
TEST(ShadingEngine, ShiftedShadowsDarkenWholeCells) {
    // The collectors are 1 wide and divided into 32 by 32 cells, so an offset of 0.25 moves the
    // shadow by 8 columns and leaves 24 of 32 dark, a fraction of 0.75.
    struct Case {
        const char* what;
        std::vector<CVec> upper; // centres of the higher collectors (the lower one at 0)
        double self;             // of the lower collector
    };
    // Cells darkened twice count once. For the south half and then 8 east, the first shadow covers
    // 16 rows, 512 cells; the second adds columns 8 to 31 in the other 16 rows, 384 cells; 896 of
    // 1024 is 0.875. An offset of 7.5 cells is rounded to 8 and leaves 24 columns, 0.75.
    const Case cases[] = {
        {"exactly above", {{0.0, 0.0, 1.0}}, 1.0},
        {"8 cells east: columns 8 .. 31", {{0.25, 0.0, 1.0}}, 0.75},
        {"8 cells west", {{-0.25, 0.0, 1.0}}, 0.75},
        {"16 cells south: rows 16 .. 31", {{0.0, -0.5, 1.0}}, 0.5},
        {"16 cells north: rows 0 .. 15", {{0.0, 0.5, 1.0}}, 0.5},
        {"south half, then 8 east", {{0.0, -0.5, 1.0}, {0.25, 0.0, 2.0}}, 0.875},
        {"south and north halves: the band closes", {{0.0, -0.5, 1.0}, {0.0, 0.5, 2.0}}, 1.0},
        {"diagonal (8, 8)", {{0.25, 0.25, 1.0}}, 24.0 * 24.0 / 1024.0},
        {"31 cells east: one column", {{31.0 / 32.0, 0.0, 1.0}}, 1.0 / 32.0},
        {"32 cells east: no overlap", {{1.0, 0.0, 1.0}}, 0.0},
        {"rounds half away from zero", {{7.5 / 32.0, 0.0, 1.0}}, 24.0 / 32.0},
        {"less than 0.001 higher", {{0.0, 0.0, 0.0009}}, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CGSc scene;
        // The lower collector comes first and the upper ones follow in the order of the list, in a
        // new scene for each case.
        FlatCollector(scene, 0.0, 0.0, 0.0);
        for (const CVec& u : c.upper)
            FlatCollector(scene, u.x, u.y, u.z);
        const CShadingResult r = ShadeAt(scene, kZenith);
        ASSERT_EQ(r.code, SHADE_DONE);
        // The lower collector is the most shaded one.
        EXPECT_DOUBLE_EQ(r.maxSelf, c.self);
        // With one upper collector, which itself stays lit, the mean over the two is half the
        // lower one's fraction. With two upper ones the middle collector may be shaded as well, so
        // no such rule holds.
        if (c.upper.size() == 1) {
            EXPECT_DOUBLE_EQ(r.meanSelf, c.self / 2);
        }
        // Nothing else in the scene: the full shading is the self shading.
        EXPECT_EQ(r.maxFull, r.maxSelf);
        EXPECT_EQ(r.meanFull, r.meanSelf);
    }
}

TEST(ShadingEngine, NonShadowingArraysCastNoSelfShadow) {
    // The same result is asked of both ways to keep an array from casting shadows, the flag of the
    // object and the flag of its zone.
    for (bool zoneFlag : {false, true}) {
        CGSc scene;
        FlatCollector(scene, 0.0, 0.0, 0.0);
        CGOb* upper = FlatCollector(scene, 0.0, 0.0, 1.0);
        if (zoneFlag) {
            // The zone flags are set first and ApplyZoneColors is called after them, the order
            // kept wherever these tests touch zones.
            upper->SetZoneFlag(0, FlagBit(GOBZ_NO_SHADOWER), true);
            upper->ApplyZoneColors();
        } else {
            upper->SetFlag(FlagBit(GOB_NO_SHADOWER), true);
        }
        const CShadingResult r = ShadeAt(scene, kZenith);
        // The upper collector hangs exactly above the lower one, so without the flag this value
        // would be 1.0, as in the first case of the shifted shadows.
        EXPECT_EQ(r.maxSelf, 0.0);
        EXPECT_EQ(r.maxFull, 0.0) << "a member never shades through the full shading";
    }
}

// ----- full shading --------------------------------------------------------------------------

// A row of collectors facing south and a wall 3 m south of it, 10 m wide and 6 m high.
struct WallScene {
    // The wall pointer refers to an object in the scene beside it and is valid as long as this
    // struct lives. Tests use it to change the wall's flags before they compute.
    CGSc scene;
    CGOb* wall = nullptr;
    WallScene() {
        Place(scene, std::make_unique<CGOb_RArrI>(4, 1, 1.0, 1.0, 0.3, 0.3, 0.5, 30.0), 0.0, 0.0);
        // The centre height 3.0 is half of the 6.0, so the wall spans z = 0 to 6 once it stands
        // upright.
        wall = Place(scene, std::make_unique<CGOb_2D_Rect>(10.0, 6.0), 0.0, -3.0, 3.0);
        wall->SetEulerAngle(1, 0.5 * kPi); // standing up, its front facing -Y (south)
    }
};

TEST(ShadingEngine, WallCoveringAllRaysShadesEverything) {
    WallScene w;
    // At 20 degrees a ray climbs about 1.1 m over the 3 m to the wall and meets it far below its
    // top. At 75 degrees it climbs about 11 m over the same distance and passes above the 6 m.
    const CShadingResult r = ShadeAt(w.scene, SunAzEl(180.0, 20.0));
    EXPECT_EQ(r.code, SHADE_DONE);
    EXPECT_EQ(r.meanFull, 1.0);
    EXPECT_EQ(r.maxFull, 1.0);
    EXPECT_EQ(r.maxSelf, 0.0) << "a single row does not shade itself";
    // A high sun clears the wall.
    EXPECT_EQ(ShadeAt(w.scene, SunAzEl(180.0, 75.0)).maxFull, 0.0);
    // Partly: some elements or samples are lit.
    const CShadingResult part = ShadeAt(w.scene, SunAzEl(215.0, 55.0));
    // At 55 degrees of elevation and 35 degrees off south the rays climb about 5.2 m before they
    // reach the wall. Added to the height of the collectors that is close to the wall's 6 m, so
    // the shadow of its top edge runs across the row and both bounds have to hold strictly.
    EXPECT_GT(part.meanFull, 0.0);
    EXPECT_LT(part.meanFull, 1.0);
}

TEST(ShadingEngine, FlagsKeepSurfacesOutHiddenOnesStillShade) {
    struct Case {
        const char* what;
        void (*apply)(CGOb&);
        double full;
    };
    // The wall covers all rays at this sun, so the outcome is all or nothing: 1.0 as long as one
    // sunward face may cast a shadow, otherwise 0.0. That allows an exact comparison.
    const Case cases[] = {
        {"plain", [](CGOb&) {}, 1.0},
        {"hidden surface still shades", [](CGOb& o) { o.SetFlag(FlagBit(GOB_HIDE_SURFACE), true); },
         1.0},
        {"hidden zones still shade",
         [](CGOb& o) {
             // Both zones are hidden here, since one visible sunward face would be enough to give
             // 1.0.
             o.SetZoneFlag(0, FlagBit(GOBZ_HIDDEN), true);
             o.SetZoneFlag(1, FlagBit(GOBZ_HIDDEN), true);
             o.ApplyZoneColors();
         },
         1.0},
        {"object not a shadower", [](CGOb& o) { o.SetFlag(FlagBit(GOB_NO_SHADOWER), true); }, 0.0},
        {"both zones not shadowers",
         [](CGOb& o) {
             o.SetZoneFlag(0, FlagBit(GOBZ_NO_SHADOWER), true);
             o.SetZoneFlag(1, FlagBit(GOBZ_NO_SHADOWER), true);
             o.ApplyZoneColors();
         },
         0.0},
        // The sun is south: the front face (-Y) is sunward; the back face is turned away.
        {"only the turned-away face shades",
         [](CGOb& o) {
             // Zone 0 is the front, the face towards the sun. Taking it out leaves the back, which
             // is turned away and must not cast a shadow in its place.
             o.SetZoneFlag(0, FlagBit(GOBZ_NO_SHADOWER), true);
             o.ApplyZoneColors();
         },
         0.0},
        {"only the sunward face shades",
         [](CGOb& o) {
             o.SetZoneFlag(1, FlagBit(GOBZ_NO_SHADOWER), true);
             o.ApplyZoneColors();
         },
         1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new wall for each case, because the flags stay set on the object.
        WallScene w;
        c.apply(*w.wall);
        EXPECT_EQ(ShadeAt(w.scene, SunAzEl(180.0, 20.0)).meanFull, c.full);
    }
}

TEST(ShadingEngine, ArraysOutsideTheSystemAreObstacles) {
    // A tracking array (another kind) and an inclined array of another size, both
    // between the sun and the system.
    for (int kind = 0; kind < 2; ++kind) {
        // Kind 0 is the inclined array, a single board of 8 by 6 standing at 90 degrees; kind 1 is
        // the tracking array.
        SCOPED_TRACE(kind);
        CGSc scene;
        Place(scene, std::make_unique<CGOb_RArrI>(3, 1, 1.0, 1.0, 0.3, 0.3, 0.5, 30.0), 0.0, 0.0);
        if (kind == 0)
            Place(scene, std::make_unique<CGOb_RArrI>(1, 1, 8.0, 6.0, 0.3, 0.3, 0.0, 90.0), 0.0,
                  -3.0);
        else
            Place(scene, std::make_unique<CGOb_RArrT>(1, 1, 0, 6.0, 5.0, 8.0, 8.0, 3.0, 0.1), 0.0,
                  -3.5);
        CCollectorSystem sys;
        sys.Build(&scene);
        // Three elements prove that the obstacle did not join the system. Had it joined, its
        // shadow would count as self shading and the checks below would mean something else.
        ASSERT_EQ(sys.GetElementCount(), 3);
        const CShadingResult r = ShadeAt(scene, SunAzEl(180.0, 15.0));
        // The two checks belong together: the shade has to arrive through the full shading, with
        // no part of it booked as self shading.
        EXPECT_EQ(r.maxSelf, 0.0);
        EXPECT_GT(r.meanFull, 0.5);
    }
}

// ----- invariants ------------------------------------------------------------------------------

bool IsMultipleOf1024th(double v) {
    // A multiplication by 1024, a power of two, is exact in binary floating point, so the check
    // adds no rounding of its own. A fraction counted in whole cells, such as 576 / 1024, passes
    // without a tolerance.
    const double k = v * 1024.0;
    return k == std::floor(k);
}

TEST(ShadingEngine, FractionsObeyTheirInvariants) {
    CGSc scene;
    test::BuildMixedScene(scene, 5);
    CCollectorSystem sys;
    sys.Build(&scene);
    CShadingEngine engine;
    // One run covers the 17 azimuths and 5 elevations below, 85 suns in all.
    engine.BeginRun(sys);
    int shaded = 0;
    for (int az = 60; az <= 300; az += 15) {
        for (double el : {3.0, 10.0, 25.0, 50.0, 80.0}) {
            sys.SetSunDirection(SunAzEl(az, el));
            const CShadingResult r = engine.Compute(sys);
            // Early exits hold nothing but zeros, which would satisfy the inequalities without
            // testing them.
            if (r.code != SHADE_DONE)
                continue;
            for (double v : {r.meanSelf, r.meanFull, r.maxSelf, r.maxFull}) {
                EXPECT_GE(v, 0.0);
                EXPECT_LE(v, 1.0);
            }
            // The full shading contains the self shading and can just add to it, and a maximum
            // over the elements is at least their mean.
            EXPECT_GE(r.meanFull, r.meanSelf);
            EXPECT_GE(r.maxFull, r.maxSelf);
            EXPECT_GE(r.maxFull, r.meanFull);
            EXPECT_GE(r.maxSelf, r.meanSelf);
            // A maximum belongs to one element and so is a whole number of its 1024 cells. The
            // means are left out here, because dividing by the number of elements can give other
            // fractions.
            EXPECT_TRUE(IsMultipleOf1024th(r.maxSelf)) << r.maxSelf;
            EXPECT_TRUE(IsMultipleOf1024th(r.maxFull)) << r.maxFull;
            // Counts the suns at which the collectors shade each other and an obstacle adds to it.
            // Without such suns the inequalities above could hold as mere equalities.
            shaded += r.meanSelf > 0.0 && r.meanFull > r.meanSelf;
        }
    }
    engine.EndRun();
    EXPECT_GT(shaded, 5);
}

TEST(ShadingEngine, SingleElementMeansAreMultiplesOf1024th) {
    CGSc scene;
    // With a single element the mean is that element's own fraction, so the rule of whole cells
    // holds for the mean as well.
    FlatCollector(scene, 0.0, 0.0, 0.5);
    // A slim box to the south-east, whose shadow is small enough to cover part of the collector as
    // the azimuth changes.
    Place(scene, std::make_unique<CGOb_3D_Box>(0.7, 0.3, 2.0), 0.4, -1.5);
    CCollectorSystem sys;
    sys.Build(&scene);
    CShadingEngine engine;
    int partial = 0;
    for (int az = 120; az <= 240; az += 7) {
        sys.SetSunDirection(SunAzEl(az, 40.0));
        const CShadingResult r = engine.Compute(sys);
        EXPECT_TRUE(IsMultipleOf1024th(r.meanFull)) << r.meanFull;
        // Neither 0 nor 1 counts as partial: both are multiples of 1/1024 and say nothing about
        // the counting of cells.
        partial += r.meanFull > 0.0 && r.meanFull < 1.0;
    }
    EXPECT_GT(partial, 3);
}

TEST(ShadingEngine, WithoutOtherShadowersFullEqualsSelfExactly) {
    CGSc scene;
    test::BuildInclinedField(scene, 3, 3, 4, 2, 0, 40.0);
    // Obstacles that cast nothing: a one-sided array (not a shadower by default), a house
    // that is not a shadower and a box whose zones are not shadowers.
    Place(scene, std::make_unique<CGOb_RArr>(3, 3, 1.0, 1.0, 0.5, 0.5, 2.0), 0.0, -4.0);
    CGOb* house =
        Place(scene, std::make_unique<CGOb_Bld_42>(8.0, 6.0, 5.0, 0.0, 2.0, 0.5, 0.5), 0.0, -25.0);
    // The house is excluded by the flag of the object, the box below by the flags of all its
    // zones, so both ways are covered.
    house->SetFlag(FlagBit(GOB_NO_SHADOWER), true);
    CGOb* box = Place(scene, std::make_unique<CGOb_3D_Box>(3.0, 3.0, 3.0), 4.0, -20.0);
    for (int z = 0; z < box->GetZoneCount(); ++z)
        box->SetZoneFlag(z, FlagBit(GOBZ_NO_SHADOWER), true);
    box->ApplyZoneColors();
    CCollectorSystem sys;
    sys.Build(&scene);
    CShadingEngine engine;
    engine.BeginRun(sys);
    double anySelf = 0.0;
    for (int j = 0; j <= 24; ++j) {
        // The 25 times run from -3.8 to 3.88 hours about solar noon on a day near the December
        // solstice, when a low sun makes the rows shade each other.
        sys.SetSunDirection(SunVector(50.0, 355, -3.8 + j * 0.32));
        const CShadingResult r = engine.Compute(sys);
        // Exact equality, not a tolerance: with no obstacle at work, the full shading may not
        // change a single bit of the self shading.
        EXPECT_EQ(r.meanFull, r.meanSelf);
        EXPECT_EQ(r.maxFull, r.maxSelf);
        anySelf += r.meanSelf;
    }
    engine.EndRun();
    // Shows that the equality was tried on real self shading and not on zeros alone.
    EXPECT_GT(anySelf, 0.0);
}

TEST(ShadingEngine, SingleRowWithoutObstaclesLosesNothing) {
    CGSc scene;
    // Eight columns in one row lie side by side in a common plane, so no element can stand between
    // another one and the sun.
    Place(scene, std::make_unique<CGOb_RArrI>(8, 1, 1.0, 1.6, 0.2, 0.5, 0.5, 35.0), 0.0, 0.0);
    CCollectorSystem sys;
    sys.Build(&scene);
    CShadingEngine engine;
    // A day in January and the two near the solstices, so that low and high paths of the sun are
    // tried with one engine used again from day to day.
    for (int day : {15, 172, 355}) {
        const CDaySampling s = CDaySampling::Setup(48.0, day);
        CSolarDayShading run;
        ASSERT_TRUE(run.Run(sys, engine, 48.0, {day, 0.0}, s));
        for (int j = 0; j < run.Samples(); ++j) {
            EXPECT_EQ(run.MeanSelf(j), 0.0);
            EXPECT_EQ(run.MeanFull(j), 0.0);
            EXPECT_EQ(run.MaxFull(j), 0.0);
        }
    }
}

// ----- mended faults ---------------------------------------------------------------------------

TEST(ShadingEngine, GrazingSunOverlapsNothing) {
    // Rows of collectors at different heights; suns whose local z lies in [-1e-6, 0].
    CGSc scene;
    // The steep tilt of 60 degrees lets a direction within the collector plane point well above
    // the horizon.
    Place(scene, std::make_unique<CGOb_RArrI>(3, 3, 1.0, 1.0, 0.2, 0.2, 1.0, 60.0), 0.0, 0.0);
    CCollectorSystem sys;
    sys.Build(&scene);
    const CCS& cs = sys.GetSystemCS();
    // A direction in the collector plane, above the horizon.
    const CVec inPlane = Cross(cs.AxisZ(), cs.AxisX());
    ASSERT_GT(inPlane.z, 0.3);
    CShadingEngine engine;
    // Added along the normal, dz becomes the local z of the sun, nearly unchanged. The value
    // 1e-300 is far too small to alter a component of ordinary size, so that sun ends up in the
    // plane itself.
    for (double dz : {0.0, -1e-7, -5e-7, -9.9e-7, 1e-300}) {
        SCOPED_TRACE(dz);
        const CUVec sun(inPlane + dz * cs.AxisZ(), false);
        sys.SetSunDirection(sun);
        // These two bounds make sure that the rounded sun really lies in the band under test. The
        // upper one allows for the rounding that can leave a z meant to be zero slightly positive.
        ASSERT_GE(sys.GetLocalSun().z, -1e-6);
        ASSERT_LE(sys.GetLocalSun().z, 1e-15);
        const CShadingResult r = engine.Compute(sys);
        EXPECT_EQ(r.code, SHADE_DONE);
        EXPECT_TRUE(std::isfinite(r.meanSelf) && std::isfinite(r.meanFull));
        EXPECT_EQ(r.maxSelf, 0.0) << "an infinite shift overlaps nothing";
    }
    // Exactly zero: a local sun with z = 0 (s.x / s.z is infinite or undefined).
    sys.SetSunDirection(CUVec(cs.AxisX(), true));
    // Rounding may leave a tiny z that is not zero; the exact case is then not reached and the
    // check is passed over.
    if (sys.GetLocalSun().z == 0.0) {
        EXPECT_EQ(engine.Compute(sys).maxSelf, 0.0);
    }
}

TEST(ShadingEngine, ZeroSizeElementsGiveZerosAndNoNaN) {
    // A position divided by a zero width or depth becomes infinite or, as 0 / 0, a NaN that would
    // spread into the means. Both directions are tried, since each has its own division into 32
    // cells.
    for (int which = 0; which < 2; ++which) {
        SCOPED_TRACE(which == 0 ? "zero width" : "zero depth");
        CGSc scene;
        Place(scene,
              std::make_unique<CGOb_RArrI>(3, 2, which == 0 ? 0.0 : 1.0, which == 0 ? 1.0 : 0.0,
                                           0.5, 0.5, 1.0, 30.0),
              0.0, 0.0);
        // The box stands to the south, where it would shade collectors of ordinary size, so zeros
        // below cannot come from an empty scene.
        Place(scene, std::make_unique<CGOb_3D_Box>(3.0, 1.0, 4.0), 0.0, -3.0);
        CCollectorSystem sys;
        sys.Build(&scene);
        // Elements of zero size still form a system. The day therefore runs through all its
        // samples, with a total area of 0.
        ASSERT_TRUE(sys.HasSystem());
        EXPECT_EQ(sys.GetArea(), 0.0);
        CShadingEngine engine;
        CSolarDayShading run;
        ASSERT_TRUE(run.Run(sys, engine, 48.0, {80, 0.0}, CDaySampling::Setup(48.0, 80)));
        for (int j = 0; j < run.Samples(); ++j) {
            EXPECT_EQ(run.MeanSelf(j), 0.0);
            EXPECT_EQ(run.MeanFull(j), 0.0);
            EXPECT_EQ(run.MaxFull(j), 0.0);
            EXPECT_TRUE(std::isfinite(run.CosIncidence(j)));
        }
    }
}

TEST(ShadingEngine, ZeroSizeObstaclesAreHarmless) {
    CGSc scene;
    Place(scene, std::make_unique<CGOb_RArrI>(3, 2, 1.0, 1.0, 0.5, 0.5, 1.0, 30.0), 0.0, 0.0);
    // An inclined array of zero-width rectangles of another size: an obstacle with
    // degenerate faces; a one-sided array of points made a shadower.
    Place(scene, std::make_unique<CGOb_RArrI>(4, 4, 0.0, 2.0, 0.5, 0.5, 1.5, 80.0), 0.3, -3.0);
    CGOb* dots =
        Place(scene, std::make_unique<CGOb_RArr>(3, 3, 0.0, 0.0, 0.5, 0.5, 3.0), 0.0, -2.0);
    // Both flags have to be cleared, since either of them alone keeps a surface from casting
    // shadows.
    dots->SetFlag(FlagBit(GOB_NO_SHADOWER), false);
    dots->SetZoneFlag(0, FlagBit(GOBZ_NO_SHADOWER), false);
    dots->ApplyZoneColors();
    CCollectorSystem sys;
    sys.Build(&scene);
    CShadingEngine engine;
    for (int az = 100; az <= 260; az += 20) {
        sys.SetSunDirection(SunAzEl(az, 25.0));
        const CShadingResult r = engine.Compute(sys);
        for (double v : {r.meanSelf, r.meanFull, r.maxSelf, r.maxFull}) {
            // Checked beside the bounds so that a NaN or an infinity is reported as what it is.
            EXPECT_TRUE(std::isfinite(v));
            EXPECT_GE(v, 0.0);
            EXPECT_LE(v, 1.0);
        }
    }
}

// Collectors lying exactly in the roof plane of their house: the roof itself must not
// shade them through rounding noise of the "behind the face" test.
TEST(ShadingEngine, CollectorsInARoofPlaneAreNotShadedByTheRoof) {
    // Turns other than 0.0, together with the odd position of the house, give the roof plane
    // coordinates without round values. That is where rounding noise can put a collector a hair
    // behind the roof face.
    for (double turn : {0.0, 0.37, 1.1, 2.9}) {
        SCOPED_TRACE(turn);
        CGSc scene;
        CGOb* house =
            Place(scene, std::make_unique<CGOb_Bld_42>(9.0, 12.0, 5.0, 0.0, 3.0, 0.5, 0.4), 123.4,
                  -56.7, 0.0, turn);
        CGOb* arr = Place(scene, std::make_unique<CGOb_RArrI>(4, 3, 0.9, 1.3, 0.1, 0.1, 0.0, 0.0),
                          0.0, 0.0);
        // Height and tilt of the array are 0.0, so once attached it keeps no distance from the
        // roof.
        test::Attach(scene, arr, 0, 0);
        CCollectorSystem sys;
        sys.Build(&scene);
        // All 4 times 3 elements have to be in the system, as the maxima below speak for those it
        // holds.
        ASSERT_EQ(sys.GetElementCount(), 12);
        // The sun straight along the roof's normal, and tilted around it.
        const CUVec n = sys.GetSystemCS().AxisZ();
        const CVec t = sys.GetSystemCS().AxisX();
        CShadingEngine engine;
        test::CSolRadOracle oracle;
        oracle.BuildCollectorSystem(&scene);
        for (double a : {0.0, 0.2, -0.3, 0.5}) {
            // Tilts the sun from the normal towards the X axis by the arc tangent of a, so 0.5
            // gives about 27 degrees. The rays leave the roof at a steep angle and must not meet
            // it again.
            const CUVec sun(n + a * t, false);
            sys.SetSunDirection(sun);
            oracle.SetSunDirection(sun);
            const CShadingResult r = engine.Compute(sys);
            EXPECT_EQ(r.code, SHADE_DONE);
            EXPECT_EQ(r.maxFull, 0.0);
            double o[4];
            oracle.ComputeShading(o[0], o[1], o[2], o[3]);
            // The plain engine has to pass the same scene, because the fast one is compared with
            // it bit by bit elsewhere.
            EXPECT_EQ(o[3], 0.0);
        }
        (void)house;
    }
}

// ----- symmetry ------------------------------------------------------------------------------

// A scene and its mirror image about the north-south axis: the shading at t equals the
// mirror's at -t (up to rounding: the geometry of the mirror is computed afresh).
TEST(ShadingEngine, MirroredSceneMirrorsTheDayAboutNoon) {
    // Mirroring about the north-south axis changes the sign of x and of the turn about the
    // vertical. Sizes, heights and y stay as they are, so sx = -1.0 needs no other change.
    const auto build = [](CGSc& scene, double sx) {
        Place(scene, std::make_unique<CGOb_RArrI>(4, 2, 1.1, 0.9, 0.35, 0.9, 0.6, 30.0), sx * 1.3,
              0.0, 0.0, sx * 0.2);
        Place(scene, std::make_unique<CGOb_RArrI>(3, 2, 1.1, 0.9, 0.35, 0.9, 1.4, 30.0), sx * -2.7,
              -5.1, 0.0, sx * 0.2);
        Place(scene, std::make_unique<CGOb_3D_Box>(2.2, 1.1, 3.7), sx * 6.3, -4.4, 0.0, sx * 0.7);
        Place(scene, std::make_unique<CGOb_Bld_42>(7.0, 9.0, 4.0, 0.0, 2.5, 0.5, 0.4), sx * -9.0,
              -12.0, 0.0, sx * -0.4);
        Place(scene, std::make_unique<CGOb_3D_Box>(0.6, 0.6, 5.0), sx * 0.9, -7.3);
    };
    CGSc a;
    CGSc b;
    build(a, 1.0);
    build(b, -1.0);
    CCollectorSystem sa;
    CCollectorSystem sb;
    sa.Build(&a);
    sb.Build(&b);
    // The arrays of 4 by 2 and 3 by 2 share size, tilt and turn and join into one system, 8 + 6 =
    // 14 elements, in spite of their different heights.
    ASSERT_EQ(sa.GetElementCount(), 14);
    ASSERT_EQ(sb.GetElementCount(), 14);
    CShadingEngine engine;
    const CDaySampling s = CDaySampling::Setup(45.0, 20);
    CSolarDayShading da;
    CSolarDayShading db;
    da.Run(sa, engine, 45.0, {20, 0.0}, s);
    db.Run(sb, engine, 45.0, {20, 0.0}, s);
    // The samples lie evenly about noon, so j and last - j are the same time before and after it.
    const int last = s.Samples() - 1;
    double total = 0.0;
    for (int j = 0; j <= last; ++j) {
        SCOPED_TRACE(j);
        EXPECT_NEAR(da.MeanSelf(j), db.MeanSelf(last - j), 1e-12);
        EXPECT_NEAR(da.MeanFull(j), db.MeanFull(last - j), 1e-12);
        EXPECT_NEAR(da.MaxFull(j), db.MaxFull(last - j), 1e-12);
        EXPECT_NEAR(da.CosIncidence(j), db.CosIncidence(last - j), 1e-12);
        total += da.MeanFull(j);
    }
    // A day without shading would mirror itself perfectly and prove nothing.
    EXPECT_GT(total, 0.5);
    // The day itself is not symmetric in this scene.
    double asym = 0.0;
    // Were the scene symmetric itself, the comparison above would hold even if the mirroring had
    // no effect. The difference between morning and afternoon within one scene rules that out.
    for (int j = 0; j <= last; ++j)
        asym += std::fabs(da.MeanFull(j) - da.MeanFull(last - j));
    EXPECT_GT(asym, 0.1);
}

// ----- tracking ------------------------------------------------------------------------------

TEST(ShadingEngine, TrackingIncidenceIsOneWhileTheSunIsUp) {
    CGSc scene;
    test::BuildTrackingField(scene, 4, 2, 3, 3);
    CCollectorSystem sys;
    sys.Build(&scene);
    ASSERT_EQ(sys.GetSystemType(), COLLSYS_TRACKING);
    CShadingEngine engine;
    const CDaySampling s = CDaySampling::Setup(30.0, 100);
    CSolarDayShading run;
    ASSERT_TRUE(run.Run(sys, engine, 30.0, {100, 0.0}, s));
    for (int j = 0; j < run.Samples(); ++j) {
        // A tracking collector turns to face the sun, so the cosine is 1 up to rounding while the
        // sun is up. For the remaining samples it has to be exactly 0.0, which is why the two
        // branches compare differently.
        if (SunVector(30.0, 100, s.ArgTime(j)).z > 0.0)
            EXPECT_NEAR(run.CosIncidence(j), 1.0, 1e-12);
        else
            EXPECT_EQ(run.CosIncidence(j), 0.0);
    }
}

// ----- no allocations ------------------------------------------------------------------------

TEST(ShadingEngine, ComputationsInARunAllocateNothing) {
    CGSc scene;
    test::BuildMixedScene(scene, 9);
    test::BuildInclinedField(scene, 4, 2, 9, 4, 0, 30.0, 0.0); // not members: other size
    CCollectorSystem sys;
    sys.Build(&scene);
    CShadingEngine engine;
    engine.BeginRun(sys);
    // One computation is done before the counting starts, since the first one in a run still
    // builds what later ones use again.
    sys.SetSunDirection(SunAzEl(120.0, 20.0));
    engine.Compute(sys); // the static frames are built at first use
    test::AllocationCount count;
    double sum = 0.0;
    for (int az = 90; az <= 270; az += 10) {
        // The elevation rises with the azimuth from 19.5 degrees at 90 to 28.5 at 270, so no two
        // suns share either angle.
        sys.SetSunDirection(SunAzEl(az, 15.0 + az / 20.0));
        sum += engine.Compute(sys).meanFull;
    }
    // Stopped before EndRun and the checks, whose own allocations would otherwise be counted.
    const long allocations = count.Stop();
    engine.EndRun();
    EXPECT_EQ(allocations, 0);
    // The added shading shows that the counted computations did real work and were not early
    // exits.
    EXPECT_GT(sum, 0.0);
}

} // namespace
} // namespace korvel
