// The fast collector engine against the plain one (SolRadOracle.h): every table of the day
// and year runs, every sum and every single shading computation must agree bit for bit.

#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/CBirdModel.h"
#include "foundation/SunTime.h"
#include "scene/CGSc.h"
#include "scene/SceneFile.h"
#include "solar/engine/CCollectorSystem.h"
#include "solar/engine/CShadingEngine.h"
#include "solar/engine/CSolarDayCurves.h"
#include "solar/engine/CSolarDayShading.h"
#include "solar/engine/CSolarYearShading.h"
#include "solar/engine/CSolarYearSums.h"
#include "solar/engine/SolRadOracle.h"
#include "solar/engine/SolarTestScenes.h"

namespace korvel {
namespace {

using test::CSolRadOracle;

// Compares the bit patterns, not the values: with == a 0.0 would pass for a -0.0, and a NaN would
// differ even from itself. Here a changed sign of zero or a last-place rounding difference counts
// as a mismatch, and two identical NaNs agree.
std::uint64_t Bits(double v) {
    return std::bit_cast<std::uint64_t>(v);
}

// Both arguments are evaluated a second time when the comparison fails, to print them, so pass
// expressions without side effects. The printed values use the stream's default precision and can
// look alike although the bits differ; the integers that EXPECT_EQ prints show the difference.
#define EXPECT_BITS(a, b)                                                                          \
    EXPECT_EQ(Bits(a), Bits(b)) << #a << " = " << (a) << ", " << #b << " = " << (b)

// One parameter of the suite: a scene with its place on earth and the sun time of the view. The
// runs step the sun through other times and have to leave the scene at this one again.
struct SceneCase {
    std::string name;
    std::function<void(CGSc&)> build;
    double latitude;
    int viewDay;
    double viewHours;
    bool year36; // also the 36-day year
};

// The names become parts of the test names, so googletest needs them to be unique and made of
// letters, digits and underscores. Southern latitudes are negative, as in the case 35S with -35.0.
std::vector<SceneCase> Cases() {
    return {
        {"roofs_48N", [](CGSc& s) { test::BuildRoofScene(s, 3); }, 48.0, 172, -1.5, false},
        {"inclined_field_52N", [](CGSc& s) { test::BuildInclinedField(s, 11, 3, 6, 2, 8); }, 52.0,
         80, 2.0, false},
        {"inclined_field_turned_35S",
         [](CGSc& s) { test::BuildInclinedField(s, 12, 2, 6, 3, 6, 25.0, kPi + 0.3); }, -35.0, 200,
         0.5, false},
        {"inclined_steep_62N", [](CGSc& s) { test::BuildInclinedField(s, 13, 3, 6, 1, 6, 70.0); },
         62.0, 100, -3.0, true},
        {"tracking_10N", [](CGSc& s) { test::BuildTrackingField(s, 21, 2, 4, 6); }, 10.0, 30, 1.0,
         false},
        {"tracking_67N", [](CGSc& s) { test::BuildTrackingField(s, 22, 2, 2, 6); }, 67.0, 172, -4.0,
         false},
        {"mixed_45N", [](CGSc& s) { test::BuildMixedScene(s, 31); }, 45.0, 120, 0.0, false},
        {"many_elements_40N", [](CGSc& s) { test::BuildInclinedField(s, 14, 4, 10, 1, 5, 20.0); },
         40.0, 300, 1.0, false},
    };
}

class OracleIdentity : public ::testing::TestWithParam<SceneCase> {};

// The two fatal checks come before the loop because it indexes the oracle's arrays by the engine's
// element count. An ASSERT in this helper leaves just the helper, so the calling test goes on.
void ExpectSameSystem(const CCollectorSystem& sys, const CSolRadOracle& o) {
    ASSERT_EQ(sys.GetSystemType(), o.m_nSystemType);
    ASSERT_EQ(sys.GetElementCount(), o.m_nElements);
    EXPECT_BITS(sys.GetArea(), o.m_dArea);
    EXPECT_EQ(static_cast<int>(sys.GetMembers().size()), o.m_nSystemArrays);
    for (int e = 0; e < sys.GetElementCount(); ++e) {
        EXPECT_EQ(sys.GetElementCenters()[e], *o.m_elementCenters[e]);
        EXPECT_EQ(sys.GetLocalCenters()[e], o.m_localCenters[e]);
    }
}

// Both sides work on one scene, stage by stage: day tables, day curves, year tables, sums. The
// engine's later stages read the engine's tables and the oracle's later stages read the oracle's,
// so a difference in a table shows up there first and then again in what is built from it.
TEST_P(OracleIdentity, DayYearAndSumsAreBitIdentical) {
    const SceneCase& c = GetParam();
    CGSc scene;
    c.build(scene);
    scene.SetLatitude(c.latitude);
    // The scene's sun has to stand at the view time before the runs, since the checks after them
    // expect exactly this direction.
    scene.SetSunDir(SunVector(c.latitude, c.viewDay, c.viewHours));

    CCollectorSystem sys;
    sys.Build(&scene);
    CSolRadOracle oracle;
    oracle.BuildCollectorSystem(&scene);
    ExpectSameSystem(sys, oracle);
    ASSERT_TRUE(sys.HasSystem());
    ASSERT_GE(sys.GetElementCount(), 4);

    CShadingEngine engine;
    const CViewSunTime view{c.viewDay, c.viewHours};

    // The day.
    const CDaySampling sampling = CDaySampling::Setup(c.latitude, c.viewDay);
    // Without steps the loops over samples would compare nothing and still pass.
    ASSERT_TRUE(sampling.HasSteps());
    CSolarDayShading day;
    ASSERT_TRUE(day.Run(sys, engine, c.latitude, view, sampling));
    // Taken before the oracle runs on the same scene. The two comparisons below then show that the
    // oracle leaves the sun where the engine left it, and that this place is the view's direction.
    const CUVec sunAfterEngine = scene.GetSunDir();
    const CSolRadOracle::DayTables od = oracle.RunShadingDay(c.latitude, c.viewDay, c.viewHours);
    // Fatal, because the loop below reads both tables up to the oracle's sample count.
    ASSERT_EQ(day.Samples(), od.samples);
    EXPECT_EQ(sunAfterEngine, scene.GetSunDir());
    EXPECT_EQ(sunAfterEngine, SunVector(c.latitude, c.viewDay, c.viewHours));
    // Two engines that both return zeros would agree on every bit, so the full shading is added up
    // over the day and has to be above zero.
    double anyFull = 0.0;
    for (int j = 0; j < od.samples; ++j) {
        SCOPED_TRACE(j);
        EXPECT_BITS(day.MeanSelf(j), od.meanSelf[j]);
        EXPECT_BITS(day.MeanFull(j), od.meanFull[j]);
        EXPECT_BITS(day.MaxFull(j), od.maxFull[j]);
        EXPECT_BITS(day.CosIncidence(j), od.cosInc[j]);
        anyFull += od.meanFull[j];
    }
    EXPECT_GT(anyFull, 0.0) << "a scene meant to show shading shows none";

    // The day's curves on every page and sky.
    CBirdModel birdE;
    // A model for each side, kept through all pages, skies and year sums, so that whatever a call
    // may leave in one cannot reach the other.
    CBirdModel birdO;
    for (int page = 1; page <= 3; ++page) {
        for (int sky = 0; sky <= 2; ++sky) {
            SCOPED_TRACE(testing::Message() << "page " << page << " sky " << sky);
            CSolarDayInputs in;
            in.page = page;
            // The first value runs 1, 2, 1 for the skies 0, 1, 2, so both are met on every page
            // without a loop of their own.
            in.sky = {1 + sky % 2, sky, 7};
            in.latitude = c.latitude;
            in.day = c.viewDay;
            in.hasSystem = true;
            in.efficiency = sys.GetEfficiency();
            in.area = sys.GetArea();
            CSolarDayCurves curves;
            curves.Evaluate(in, sampling, scene.Climate(), birdE, day);
            const CSolRadOracle::DayCurves oc = oracle.EvaluateDay(
                page, in.sky.monthMode, sky, 7, c.latitude, c.viewDay, scene.Climate(), birdO, od);
            ASSERT_EQ(curves.CurveCount(), oc.curves);
            // The engine numbers its curves from 1 while the oracle stores them from 0, hence the
            // i - 1.
            for (int i = 1; i <= oc.curves; ++i) {
                EXPECT_BITS(curves.Sum(i), oc.S[i - 1]);
                for (int j = 0; j < od.samples; ++j)
                    EXPECT_BITS(curves.Value(i, j), oc.y[i - 1][j]);
            }
            EXPECT_BITS(curves.TotalTotS(), oc.T);
            EXPECT_BITS(curves.FullLossSum(), oc.F);
            EXPECT_BITS(curves.SelfLossSum(), oc.Sf);
            if (sky == 2) {
                EXPECT_EQ(curves.Clouds().Seed(), oc.seed);
                EXPECT_BITS(curves.Clouds().ClearShare(), oc.share);
            }
        }
    }

    // The year, with 12 and (for some scenes) 36 days.
    for (int count : {12, 36}) {
        // Of the scenes listed above, just inclined_steep_62N asks for the longer year; the rest
        // stop after 12 days.
        if (count == 36 && !c.year36)
            continue;
        SCOPED_TRACE(count);
        CSolarYearShading year;
        year.Run(sys, engine, c.latitude, count, view);
        // Checked before the oracle touches the scene, so that a sun left at the wrong place is
        // laid to the engine's year run.
        EXPECT_EQ(scene.GetSunDir(), SunVector(c.latitude, c.viewDay, c.viewHours));
        const CSolRadOracle::YearTables oy =
            oracle.RunShadingYear(c.latitude, count, c.viewDay, c.viewHours);
        ASSERT_EQ(year.DayCount(), oy.days);
        for (int j = 0; j < oy.days; ++j) {
            ASSERT_EQ(year.Day(j), oy.x[j]);
            // In the year tables each day has the same 145 steps, unlike the day run, whose sample
            // count comes from its sampling.
            for (int s = 0; s < 145; ++s) {
                EXPECT_BITS(year.MeanSelf(j, s), oy.meanSelf[j][s]);
                EXPECT_BITS(year.MeanFull(j, s), oy.meanFull[j][s]);
                EXPECT_BITS(year.CosIncidence(j, s), oy.cosInc[j][s]);
            }
        }
        // One pair of year tables serves both month modes, since the mode enters at the summing
        // and not at the shading.
        for (int monthMode : {1, 2}) {
            CSolarYearSums sums;
            sums.Compute(year, c.latitude, monthMode, scene.Climate(), birdE);
            const CSolRadOracle::YearSums os =
                oracle.ComputeDailyAndYearlySums(oy, c.latitude, monthMode, scene.Climate(), birdO);
            for (int q = 0; q < kSolarYearQuantities; ++q) {
                EXPECT_BITS(sums.Yearly(q), os.yearly[q]);
                for (int j = 0; j < oy.days; ++j)
                    for (int p = 0; p < 2; ++p)
                        EXPECT_BITS(sums.Daily(q, j, p), os.daily[q][j][p]);
            }
            for (int j = 0; j < oy.days; ++j) {
                EXPECT_BITS(sums.MeanCosZ(j), os.meanCosZ[j]);
                EXPECT_BITS(sums.MeanCosI(j), os.meanCosI[j]);
            }
        }
    }
}

// Single computations over suns all around the sky, including suns below the horizon,
// behind the collectors and grazing the collector plane.
TEST_P(OracleIdentity, SingleComputationsAreBitIdentical) {
    // Latitude and view time of the case play no part here: the suns are given directly, so
    // directions that no day at that latitude reaches are compared too.
    const SceneCase& c = GetParam();
    CGSc scene;
    c.build(scene);
    CCollectorSystem sys;
    sys.Build(&scene);
    CSolRadOracle oracle;
    oracle.BuildCollectorSystem(&scene);
    CShadingEngine engine;
    // One run spans all suns below, 16 azimuths times 10 elevations, which makes 160 computations
    // on the same engine state.
    engine.BeginRun(sys);
    int done = 0;
    // Steps of 23 degrees end at 345 and meet no compass point but north, so most suns stand askew
    // to the axes.
    for (int az = 0; az < 360; az += 23) {
        // The elevation -0.00003 degrees gives a z of about -5.2e-7, a sun a hair below the
        // horizon, beside the exact 0.0 and the clear -10.0.
        for (double el : {-10.0, -0.00003, 0.0, 0.5, 4.0, 15.0, 35.0, 62.0, 89.0, 90.0}) {
            SCOPED_TRACE(testing::Message() << "az " << az << " el " << el);
            // Turns a compass angle, clockwise from north, into one counted counterclockwise from
            // east: 90 becomes 0 and 180 becomes -90 degrees.
            const double a = DegToRad(90.0 - az);
            const CUVec sun = CUVec::FromAzEl(a, DegToRad(el));
            sys.SetSunDirection(sun);
            oracle.SetSunDirection(sun);
            double e[4];
            double o[4];
            const int ce = engine.ComputeShading(sys, e[0], e[1], e[2], e[3]);
            const int co = oracle.ComputeShading(o[0], o[1], o[2], o[3]);
            ASSERT_EQ(ce, co);
            // Compared whatever the code was: the arrays start uninitialised, so an early exit too
            // has to write all four values, and the same ones on both sides.
            for (int k = 0; k < 4; ++k)
                EXPECT_BITS(e[k], o[k]);
            done += ce == SHADE_DONE;
        }
    }
    engine.EndRun();
    // Guards against a loop that meets early exits almost everywhere: more than an eighth of the
    // 160 suns must lead to a full computation.
    EXPECT_GT(done, 20);
}

INSTANTIATE_TEST_SUITE_P(Scenes, OracleIdentity, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return info.param.name; });

// ----- the example scenes of the installation ------------------------------------------------

// The Examples folder the build writes beside the test folder (<build>/Examples), or empty.
std::filesystem::path ExamplesFolder() {
    // Finds the folder from the running program's own path, two levels up: build/tests/prog leads
    // to build/Examples. The error code overloads do not throw, so a system without /proc gives an
    // empty path.
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
        return {};
    const std::filesystem::path dir = exe.parent_path().parent_path() / "Examples";
    // The one file house.kv1 stands for the whole set; the other example files are not looked for
    // here.
    return std::filesystem::exists(dir / "house.kv1", ec) ? dir : std::filesystem::path{};
}

class ExampleIdentity : public ::testing::TestWithParam<const char*> {};

TEST_P(ExampleIdentity, DayAndYearAreBitIdentical) {
    const std::filesystem::path dir = ExamplesFolder();
    // Skips rather than fails, because the example scenes belong to a build target of their own.
    if (dir.empty())
        GTEST_SKIP() << "the example scenes are not built (target korvel_assets)";
    SceneReadResult read = LoadSceneFile(dir / GetParam(), SceneReadOptions(10));
    ASSERT_TRUE(read.IsOk()) << GetParam();
    // The scene belongs to the read result, which therefore has to outlive the system and the
    // oracle built on it.
    CGSc& scene = *read.scene;
    const double lat = scene.GetLatitude();
    CCollectorSystem sys;
    sys.Build(&scene);
    CSolRadOracle oracle;
    oracle.BuildCollectorSystem(&scene);
    // Comes before the skip, so that the two sides also have to agree on a scene without
    // collectors.
    ExpectSameSystem(sys, oracle);
    if (!sys.HasSystem())
        GTEST_SKIP() << GetParam() << " has no collector system";
    CShadingEngine engine;
    double anyFull = 0.0;
    // Day 80 lies near the March equinox and day 355 near the December solstice, which gives a
    // middle and a low noon sun in the north.
    for (int day : {80, 355}) {
        const CDaySampling sampling = CDaySampling::Setup(lat, day);
        CSolarDayShading run;
        run.Run(sys, engine, lat, {day, 0.0}, sampling);
        const CSolRadOracle::DayTables od = oracle.RunShadingDay(lat, day, 0.0);
        ASSERT_EQ(run.Samples(), od.samples);
        for (int j = 0; j < od.samples; ++j) {
            EXPECT_BITS(run.MeanSelf(j), od.meanSelf[j]);
            EXPECT_BITS(run.MeanFull(j), od.meanFull[j]);
            EXPECT_BITS(run.MaxFull(j), od.maxFull[j]);
            EXPECT_BITS(run.CosIncidence(j), od.cosInc[j]);
            anyFull += od.meanFull[j];
        }
    }
    // The sum runs over both days, so shading on one of them is enough.
    EXPECT_GT(anyFull, 0.0) << "every example shades its collectors at some time";
    CSolarYearShading year;
    year.Run(sys, engine, lat, 12, {80, 0.0});
    const CSolRadOracle::YearTables oy = oracle.RunShadingYear(lat, 12, 80, 0.0);
    for (int j = 0; j < oy.days; ++j)
        for (int s = 0; s < 145; ++s) {
            EXPECT_BITS(year.MeanSelf(j, s), oy.meanSelf[j][s]);
            EXPECT_BITS(year.MeanFull(j, s), oy.meanFull[j][s]);
            EXPECT_BITS(year.CosIncidence(j, s), oy.cosInc[j][s]);
        }
}

INSTANTIATE_TEST_SUITE_P(Examples, ExampleIdentity,
                         ::testing::Values("house.kv1", "street.kv1", "gallery.kv1"),
                         [](const auto& info) {
                             // Googletest allows no dot in a name, so the extension is cut off:
                             // house.kv1 becomes house. Without a dot, find returns npos and
                             // substr keeps the whole name.
                             std::string n = info.param;
                             return n.substr(0, n.find('.'));
                         });

} // namespace
} // namespace korvel
