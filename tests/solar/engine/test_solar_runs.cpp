// The day and year runs (the sun moved through the samples and set back), the Solar Day
// curves with their sky modes and cloud seeds, the Solar Year daily and yearly sums, their
// weights, curves and the annual energy yield.

#include <cmath>
#include <limits>
#include <memory>
#include <set>

#include <gtest/gtest.h>

#include "foundation/CBirdModel.h"
#include "foundation/CClimate.h"
#include "foundation/CCrtRand.h"
#include "foundation/SunTime.h"
#include "scene/CGOb_3D_Box.h"
#include "scene/CGOb_RArrI.h"
#include "scene/CGSc.h"
#include "solar/engine/CCloudSequence.h"
#include "solar/engine/CCollectorSystem.h"
#include "solar/engine/CShadingEngine.h"
#include "solar/engine/CSolarDayCurves.h"
#include "solar/engine/CSolarDayShading.h"
#include "solar/engine/CSolarYearShading.h"
#include "solar/engine/CSolarYearSums.h"
#include "solar/engine/SolarEngineDefs.h"
#include "solar/engine/SolarTestScenes.h"

namespace korvel {
namespace {

using test::Place;

// A horizontal 3 x 3 array of 1 m x 1 m collectors: 9 m2, nothing in its way.
void BuildHorizontalArray(CGSc& scene) {
    Place(scene, std::make_unique<CGOb_RArrI>(3, 3, 1.0, 1.0, 0.5, 0.5, 1.0, 0.0), 0.0, 0.0);
}

// A south-facing field with a house in front of it.
void BuildShadedField(CGSc& scene) {
    test::BuildInclinedField(scene, 5, 2, 4, 2, 0, 35.0);
    Place(scene, std::make_unique<CGOb_3D_Box>(6.0, 3.0, 6.0), 1.0, -12.0);
}

// Sets every month of the climate to Prob and Dcs (other values as they are).
void SetSky(CClimate& c, double prob, double dcs) {
    for (int m = 0; m < 12; ++m) {
        c.SetMonthly(m, ATM_PROB, prob);
        c.SetMonthly(m, ATM_DCS, dcs);
    }
}

struct Fixture {
    CGSc scene;
    CCollectorSystem sys;
    CShadingEngine engine;
    explicit Fixture(void (*build)(CGSc&), double latitude = 48.0) {
        build(scene);
        scene.SetLatitude(latitude);
        sys.Build(&scene);
    }
};

// ----- the day run ---------------------------------------------------------------------------

TEST(SolarDayRun, MovesTheSunThroughTheDayAndBack) {
    Fixture f(BuildShadedField);
    const CViewSunTime view{80, 2.5};
    const CDaySampling s = CDaySampling::Setup(48.0, 80);
    CSolarDayShading day;
    ASSERT_TRUE(day.Run(f.sys, f.engine, 48.0, view, s));
    EXPECT_EQ(day.Samples(), 73);
    EXPECT_EQ(f.scene.GetSunDir(), SunVector(48.0, 80, 2.5));
    EXPECT_EQ(f.engine.GetStats().calls, 73);
    EXPECT_FALSE(f.engine.InRun());
    // The cosine of incidence at noon is that of the sun on the tilted plane.
    const CUVec noon = SunVector(48.0, 80, 0.0);
    EXPECT_NEAR(day.CosIncidence(36), Dot(noon, f.sys.GetSystemCS().AxisZ()), 1e-12);
    EXPECT_EQ(day.MeanSelf(73), 0.0) << "out of range";
    EXPECT_EQ(day.CosIncidence(-1), 0.0);
    double full = 0.0;
    for (int j = 0; j < 73; ++j)
        full += day.MeanFull(j);
    EXPECT_GT(full, 0.0);
}

TEST(SolarDayRun, NothingWithoutSystemOrDaylight) {
    Fixture none([](CGSc& s) { s.AddObject(std::make_unique<CGOb_3D_Box>(1.0, 1.0, 1.0)); });
    none.scene.SetSunDir(SunVector(48.0, 80, -3.0));
    CSolarDayShading day;
    EXPECT_FALSE(day.Run(none.sys, none.engine, 48.0, {80, 1.0}, CDaySampling::Setup(48.0, 80)));
    EXPECT_EQ(day.Samples(), 0);
    EXPECT_EQ(none.scene.GetSunDir(), SunVector(48.0, 80, -3.0)) << "the sun was not moved";

    Fixture polar(BuildHorizontalArray, 80.0);
    polar.scene.SetSunDir(SunVector(80.0, 355, 0.0));
    EXPECT_FALSE(
        day.Run(polar.sys, polar.engine, 80.0, {355, 0.0}, CDaySampling::Setup(80.0, 355)));
    EXPECT_EQ(polar.engine.GetStats().calls, 0);
}

// ----- the day's curves ------------------------------------------------------------------------

struct DayCase {
    Fixture f;
    CDaySampling sampling;
    CSolarDayShading shading;
    CBirdModel bird;
    int day = 172;
    DayCase(void (*build)(CGSc&), double latitude, int day_) : f(build, latitude), day(day_) {
        sampling = CDaySampling::Setup(latitude, day);
        shading.Run(f.sys, f.engine, latitude, {day, 0.0}, sampling);
    }
    CSolarDayCurves Curves(int page, int skyMode, bool system = true, int monthMode = 1,
                           int cloudYear = 0) {
        CSolarDayInputs in;
        in.page = page;
        in.sky = {monthMode, skyMode, cloudYear};
        in.latitude = f.scene.GetLatitude();
        in.day = day;
        in.hasSystem = system && f.sys.HasSystem();
        in.efficiency = f.sys.GetEfficiency();
        in.area = f.sys.GetArea();
        CSolarDayCurves c;
        c.Evaluate(in, sampling, f.scene.Climate(), bird, shading);
        return c;
    }
};

TEST(SolarDayCurves, PagesAndCurveCounts) {
    DayCase d(BuildShadedField, 48.0, 172);
    EXPECT_EQ(d.Curves(1, 0).CurveCount(), 5);
    EXPECT_EQ(d.Curves(2, 0).CurveCount(), 5);
    EXPECT_EQ(d.Curves(3, 0).CurveCount(), 3);
    EXPECT_EQ(d.Curves(1, 0, false).CurveCount(), 5);
    EXPECT_EQ(d.Curves(2, 0, false).CurveCount(), 0);
    EXPECT_EQ(d.Curves(3, 0, false).CurveCount(), 0);
    EXPECT_EQ(d.Curves(4, 0).CurveCount(), 0);
    const CSolarDayCurves c = d.Curves(1, 0);
    EXPECT_EQ(c.Samples(), d.sampling.Samples());
    EXPECT_EQ(c.Value(0, 0), 0.0);
    EXPECT_EQ(c.Value(6, 0), 0.0);
    EXPECT_EQ(c.Value(1, c.Samples()), 0.0);
}

TEST(SolarDayCurves, PageOneIsIrradianceOnThePlane) {
    DayCase d(BuildShadedField, 48.0, 172);
    const CSolarDayCurves c = d.Curves(1, 0);
    double sum1 = 0.0;
    for (int j = 0; j < c.Samples(); ++j) {
        const double t = d.sampling.ArgTime(j);
        EXPECT_EQ(c.Value(1, j), d.bird.DirNAtTime(48.0, 172, t));
        EXPECT_EQ(c.Value(2, j), d.shading.CosIncidence(j));
        EXPECT_EQ(c.Value(3, j), c.Value(2, j) * c.Value(1, j));
        EXPECT_EQ(c.Value(4, j), d.bird.DifHAtTime(48.0, 172, t));
        EXPECT_EQ(c.Value(5, j), c.Value(4, j) + c.Value(3, j));
        sum1 += c.Value(1, j);
    }
    EXPECT_EQ(c.Sum(1), sum1);
    EXPECT_EQ(c.DailySum(1), sum1 * g_dSolarTimeStepH);
    EXPECT_NEAR(c.MeanOverSamples(2), c.Sum(2) / c.Samples(), 1e-15);
    // Without a system: cos Z and the horizontal plane.
    const CSolarDayCurves h = d.Curves(1, 0, false);
    for (int j = 0; j < h.Samples(); ++j)
        EXPECT_EQ(h.Value(2, j), std::max(0.0, SinAltitude(48.0, 172, d.sampling.ArgTime(j))));
}

TEST(SolarDayCurves, HorizontalUnshadedCollectorGetsTheHorizontalDirectSum) {
    DayCase d(BuildHorizontalArray, 48.0, 172);
    const CSolarDayCurves plane = d.Curves(1, 0, true);
    const CSolarDayCurves horizontal = d.Curves(1, 0, false);
    EXPECT_NEAR(plane.Sum(3), horizontal.Sum(3), 1e-12 * horizontal.Sum(3));
    EXPECT_NEAR(plane.Sum(5), horizontal.Sum(5), 1e-12 * horizontal.Sum(5));
    const CSolarDayCurves losses = d.Curves(2, 0);
    EXPECT_EQ(losses.FullLossPercent(), 0.0);
    EXPECT_EQ(losses.SelfLossPercent(), 0.0);
}

TEST(SolarDayCurves, MeanCloudinessScalesDirectAndDiffuse) {
    DayCase d(BuildShadedField, 48.0, 172);
    SetSky(d.f.scene.Climate(), 0.5, 1.2);
    const CSolarDayCurves clear = d.Curves(1, 0, true, 2);
    const CSolarDayCurves mean = d.Curves(1, 1, true, 2);
    EXPECT_EQ(mean.Prob(), 0.5);
    EXPECT_EQ(mean.Dcs(), 1.2);
    for (int j = 0; j < clear.Samples(); ++j) {
        EXPECT_EQ(mean.Value(1, j), clear.Value(1, j) * 0.5);
        EXPECT_EQ(mean.Value(4, j), clear.Value(4, j) * 1.2);
    }
}

TEST(SolarDayCurves, RandomCloudsAreClearOrDarkSampleBySample) {
    DayCase d(BuildShadedField, 48.0, 172);
    SetSky(d.f.scene.Climate(), 0.5, 1.0);
    const CSolarDayCurves clear = d.Curves(1, 0, true, 2);
    std::set<int> seeds;
    for (int year = 0; year < CCloudSequence::kCloudYears; ++year) {
        SCOPED_TRACE(year);
        const CSolarDayCurves r = d.Curves(1, 2, true, 2, year);
        const CSolarDayCurves again = d.Curves(1, 2, true, 2, year);
        int lit = 0;
        for (int j = 0; j < r.Samples(); ++j) {
            const double v = r.Value(1, j);
            EXPECT_TRUE(v == 0.0 || v == clear.Value(1, j));
            EXPECT_EQ(v, again.Value(1, j));
            lit += v != 0.0 || clear.Value(1, j) == 0.0;
        }
        const int base = (365 * year + 172) * 30;
        EXPECT_GE(r.Clouds().Seed(), base);
        EXPECT_LT(r.Clouds().Seed(), base + 30);
        EXPECT_NEAR(r.Clouds().ClearShare(), 0.5, 0.06);
        EXPECT_EQ(r.Clouds().ClearShare(), lit / static_cast<double>(r.Samples()));
        seeds.insert(r.Clouds().Seed());
    }
    EXPECT_EQ(seeds.size(), 30u);
}

TEST(CloudSequence, SeedSearchKeepsTheNearestShare) {
    for (double prob : {0.0, 0.2, 0.5, 0.83, 1.0}) {
        SCOPED_TRACE(prob);
        const CCloudSequence c = CCloudSequence::Find(prob, 3, 100, 95);
        double best = 2.0;
        for (int k = 0; k < 30; ++k) {
            CCrtRand r(static_cast<std::uint32_t>(k + (365 * 3 + 100) * 30));
            int n = 0;
            for (int j = 0; j < 95; ++j)
                n += CCloudSequence::IsClear(r.Next(), prob);
            best = std::min(best, std::fabs(n / 95.0 - prob));
        }
        EXPECT_EQ(std::fabs(c.ClearShare() - prob), best);
        double f[95];
        c.Factors(prob, 95, f);
        int n = 0;
        for (double v : f)
            n += v == 1.0;
        EXPECT_EQ(n / 95.0, c.ClearShare());
    }
    EXPECT_TRUE(CCloudSequence::IsClear(32767, 1.0));
    EXPECT_TRUE(CCloudSequence::IsClear(0, 0.0));
    EXPECT_FALSE(CCloudSequence::IsClear(1, 0.0));
    EXPECT_EQ(CCloudSequence().Seed(), 1);
    EXPECT_EQ(CCloudSequence().ClearShare(), 0.5);
}

TEST(SolarDayCurves, ShadingPageSumsAndLosses) {
    DayCase d(BuildShadedField, 48.0, 355);
    const CSolarDayCurves c = d.Curves(2, 0);
    double T = 0.0, F = 0.0, Sf = 0.0;
    for (int j = 0; j < c.Samples(); ++j) {
        EXPECT_EQ(c.Value(3, j), d.shading.MaxFull(j));
        EXPECT_EQ(c.Value(4, j), d.shading.MeanFull(j));
        EXPECT_EQ(c.Value(5, j), d.shading.MeanSelf(j));
        T += c.Value(2, j);
        F += c.Value(1, j) * d.shading.MeanFull(j);
        Sf += c.Value(1, j) * d.shading.MeanSelf(j);
    }
    EXPECT_EQ(c.TotalTotS(), T);
    EXPECT_EQ(c.FullLossSum(), F);
    EXPECT_EQ(c.SelfLossSum(), Sf);
    EXPECT_GT(c.FullLossPercent(), 0.0);
    EXPECT_EQ(c.FullLossPercent(), 100.0 * F / T);
    EXPECT_GE(c.FullLossPercent(), c.SelfLossPercent());
}

TEST(SolarDayCurves, OutputPageOfNineSquareMetres) {
    DayCase d(BuildHorizontalArray, 48.0, 172);
    ASSERT_EQ(d.f.sys.GetArea(), 9.0);
    ASSERT_EQ(d.f.sys.GetEfficiency(), 0.135);
    const CSolarDayCurves out = d.Curves(3, 0);
    const CSolarDayCurves tot = d.Curves(2, 0);
    for (int j = 0; j < out.Samples(); ++j) {
        EXPECT_NEAR(out.Value(1, j), 1.215 * tot.Value(2, j), 1e-12);
        EXPECT_EQ(out.Value(2, j), out.Value(1, j)) << "nothing shades it";
        EXPECT_EQ(out.Value(3, j), out.Value(1, j));
    }
    EXPECT_EQ(out.DailyPercent(1), 100.0);
    EXPECT_EQ(out.DailyPercent(2), 100.0);
    EXPECT_NEAR(out.DailyKWh(1), 1.215 * tot.Sum(2) * g_dSolarTimeStepH, 1e-9);
}

TEST(SolarDayCurves, ZeroAreaSystemGivesZerosNotNaN) {
    DayCase d(
        [](CGSc& s) {
            Place(s, std::make_unique<CGOb_RArrI>(3, 3, 0.0, 1.0, 0.5, 0.5, 1.0, 30.0), 0.0, 0.0);
        },
        48.0, 172);
    ASSERT_EQ(d.f.sys.GetArea(), 0.0);
    const CSolarDayCurves out = d.Curves(3, 0);
    for (int c = 1; c <= 3; ++c) {
        EXPECT_EQ(out.Sum(c), 0.0);
        EXPECT_EQ(out.DailyPercent(c), 0.0);
    }
    const CSolarDayCurves losses = d.Curves(2, 0);
    EXPECT_EQ(losses.FullLossPercent(), 0.0);
    EXPECT_EQ(SolarPercent(0.0, 0.0), 0.0);
    EXPECT_EQ(SolarPercent(1.0, 4.0), 25.0);
}

// ----- the year run and its sums ---------------------------------------------------------------

TEST(SolarYearRun, SampleDayTables) {
    const auto d12 = CSolarYearShading::SampleDays(12);
    const auto d36 = CSolarYearShading::SampleDays(36);
    ASSERT_EQ(d12.size(), 12u);
    ASSERT_EQ(d36.size(), 36u);
    for (int m = 1; m <= 12; ++m) {
        EXPECT_EQ(d12[m - 1], DayOfYear(m, 15));
        EXPECT_EQ(d36[3 * (m - 1)], DayOfYear(m, 5));
        EXPECT_EQ(d36[3 * (m - 1) + 1], DayOfYear(m, 15));
        EXPECT_EQ(d36[3 * (m - 1) + 2], DayOfYear(m, 25));
    }
    EXPECT_EQ(CSolarYearShading::SampleDays(7).size(), 12u);
}

TEST(SolarYearRun, RunsEverySampleAndRestoresTheSun) {
    Fixture f(BuildShadedField);
    CSolarYearShading year;
    year.Run(f.sys, f.engine, 48.0, 12, {80, -2.0});
    EXPECT_EQ(f.scene.GetSunDir(), SunVector(48.0, 80, -2.0));
    long long samples = 0;
    for (int j = 0; j < 12; ++j)
        samples += year.Sampling(j).Samples();
    EXPECT_EQ(f.engine.GetStats().calls, samples);
    // The samples of day j are those of its own sampling.
    const CDaySampling& s = year.Sampling(5);
    EXPECT_EQ(s.Samples(), CDaySampling::Setup(48.0, 166).Samples());
    EXPECT_EQ(year.MeanFull(5, s.Samples()), 0.0) << "beyond the day's samples";
    EXPECT_EQ(year.Day(11), 349);
    EXPECT_EQ(year.Day(12), 0);
}

TEST(SolarYearRun, PolarNightDaysStayZero) {
    Fixture f(BuildShadedField, 75.0);
    CSolarYearShading year;
    year.Run(f.sys, f.engine, 75.0, 36, {172, 0.0});
    CBirdModel bird;
    CSolarYearSums sums;
    sums.Compute(year, 75.0, 1, f.scene.Climate(), bird);
    int dark = 0;
    for (int j = 0; j < 36; ++j) {
        if (year.Sampling(j).HasSteps())
            continue;
        ++dark;
        for (int q = 0; q < kSolarYearQuantities; ++q)
            for (int p = 0; p < 2; ++p)
                EXPECT_EQ(sums.Daily(q, j, p), q == SOLQ_TOT_S ? 1e-9 : 0.0);
        EXPECT_EQ(sums.MeanCosZ(j), 0.0);
        for (int page = 1; page <= 3; ++page)
            for (int c = 1; c <= CSolarYearSums::CurveCount(page, true); ++c)
                EXPECT_NEAR(sums.Curve(page, c, j, 1, true, f.sys.GetArea(), 0.135), 0.0, 1e-8);
        EXPECT_EQ(sums.Curve(2, 1, j, 1, true, 1.0, 1.0), 0.0);
    }
    EXPECT_GE(dark, 6);
    EXPECT_GT(sums.Yearly(SOLQ_TOT_S), 100.0);
}

TEST(SolarYearSums, WeightsCoverTheYear) {
    Fixture f(BuildHorizontalArray);
    CBirdModel bird;
    for (int count : {12, 36}) {
        CSolarYearShading year;
        year.Run(f.sys, f.engine, 48.0, count, {80, 0.0});
        CSolarYearSums sums;
        sums.Compute(year, 48.0, 1, f.scene.Climate(), bird);
        double total = 0.0;
        for (int j = 0; j < count; ++j) {
            const int month = MonthDayOfDoy(year.Day(j)).month;
            EXPECT_EQ(sums.Weight(j), DaysInMonth(month) / (count / 12.0));
            total += sums.Weight(j);
        }
        EXPECT_NEAR(total, 365.0, 1e-12);
        // Yearly sums: weighted daily sums of the mean-cloudiness pass.
        for (int q = 0; q < kSolarYearQuantities; ++q) {
            double y = 0.0;
            for (int j = 0; j < count; ++j)
                y += sums.Weight(j) * sums.Daily(q, j, 1);
            EXPECT_EQ(sums.Yearly(q), y);
        }
    }
}

TEST(SolarYearSums, TwelveAndThirtySixDaysAgreeRoughly) {
    Fixture f(BuildHorizontalArray);
    CBirdModel bird;
    CSolarYearSums s12;
    CSolarYearSums s36;
    CSolarYearShading y12;
    CSolarYearShading y36;
    y12.Run(f.sys, f.engine, 48.0, 12, {80, 0.0});
    y36.Run(f.sys, f.engine, 48.0, 36, {80, 0.0});
    s12.Compute(y12, 48.0, 1, f.scene.Climate(), bird);
    s36.Compute(y36, 48.0, 1, f.scene.Climate(), bird);
    for (int q : {SOLQ_DIR_N, SOLQ_DIR_H, SOLQ_DIF_H, SOLQ_TOT_S})
        EXPECT_NEAR(s12.Yearly(q), s36.Yearly(q), 0.02 * s36.Yearly(q)) << q;
}

TEST(SolarYearSums, HorizontalCollectorQuantitiesAndOutput) {
    Fixture f(BuildHorizontalArray);
    CSolarYearShading year;
    year.Run(f.sys, f.engine, 48.0, 12, {80, 0.0});
    CBirdModel bird;
    CSolarYearSums sums;
    sums.Compute(year, 48.0, 1, f.scene.Climate(), bird);
    for (int j = 0; j < 12; ++j) {
        for (int p = 0; p < 2; ++p) {
            const double dirH = sums.Daily(SOLQ_DIR_H, j, p);
            EXPECT_NEAR(sums.Daily(SOLQ_DIR_S, j, p), dirH, 1e-12 * dirH);
            EXPECT_NEAR(sums.Daily(SOLQ_TOT_S, j, p), sums.Daily(SOLQ_TOT_H, j, p), 1e-11);
            EXPECT_EQ(sums.Daily(SOLQ_FULL_LOSS, j, p), 0.0);
            EXPECT_EQ(sums.Daily(SOLQ_SELF_LOSS, j, p), 0.0);
        }
        EXPECT_NEAR(sums.MeanCosI(j), sums.MeanCosZ(j), 1e-12);
        // Page 3 of 9 m2 at 13.5 %: 1.215 times the daily Tot_S.
        EXPECT_NEAR(sums.Curve(3, 1, j, 1, true, 9.0, 0.135), 1.215 * sums.Daily(SOLQ_TOT_S, j, 1),
                    1e-9);
    }
    EXPECT_NEAR(sums.Yearly(SOLQ_DIR_S), sums.Yearly(SOLQ_DIR_H), 1e-9);
    EXPECT_EQ(sums.AnnualYield(), sums.Yearly(SOLQ_TOT_S));
    EXPECT_EQ(sums.YearlyKWh(1, 9.0, 0.135), 0.135 * 9.0 * sums.Yearly(SOLQ_TOT_S));
    EXPECT_EQ(sums.YearlyPercent(2, 9.0, 0.135), 100.0);
    EXPECT_EQ(sums.YearlyFullLossPercent(), 0.0);
    EXPECT_EQ(sums.YearlyKWh(4, 9.0, 0.135), 0.0);
}

TEST(SolarYearSums, ClearSkyCurvesButMeanCloudinessTotals) {
    Fixture f(BuildShadedField);
    SetSky(f.scene.Climate(), 0.6, 1.1);
    CSolarYearShading year;
    year.Run(f.sys, f.engine, 48.0, 12, {80, 0.0});
    CBirdModel bird;
    CSolarYearSums sums;
    sums.Compute(year, 48.0, 2, f.scene.Climate(), bird);
    double y0 = 0.0;
    for (int j = 0; j < 12; ++j) {
        const double clear = sums.Curve(1, 1, j, 0, true, 1.0, 1.0);
        EXPECT_EQ(clear, sums.Daily(SOLQ_DIR_N, j, 0));
        EXPECT_NEAR(sums.Curve(1, 1, j, 1, true, 1.0, 1.0), 0.6 * clear, 1e-12 * clear);
        EXPECT_NEAR(sums.Daily(SOLQ_DIF_H, j, 1), 1.1 * sums.Daily(SOLQ_DIF_H, j, 0), 1e-12);
        EXPECT_EQ(sums.Curve(1, 2, j, 0, true, 1.0, 1.0), sums.Daily(SOLQ_DIR_S, j, 0));
        EXPECT_EQ(sums.Curve(1, 2, j, 0, false, 1.0, 1.0), sums.Daily(SOLQ_DIR_H, j, 0));
        // Page 2: losses in % of Tot_S; page 3: output with and without shading.
        const double tot = sums.Daily(SOLQ_TOT_S, j, 1);
        EXPECT_EQ(sums.Curve(2, 1, j, 1, true, 1.0, 1.0),
                  sums.Daily(SOLQ_FULL_LOSS, j, 1) * 100 / tot);
        EXPECT_EQ(sums.Curve(3, 2, j, 1, true, 4.0, 0.2),
                  (tot - sums.Daily(SOLQ_FULL_LOSS, j, 1)) * 4.0 * 0.2);
        y0 += sums.Weight(j) * sums.Daily(SOLQ_DIR_N, j, 0);
    }
    EXPECT_NEAR(sums.Yearly(SOLQ_DIR_N), 0.6 * y0, 1e-9 * y0) << "the yearly sums use pass 1";
    EXPECT_GT(sums.YearlyFullLossPercent(), 0.0);
    EXPECT_EQ(sums.AnnualYield(), sums.Yearly(SOLQ_TOT_S) - sums.Yearly(SOLQ_FULL_LOSS));
    EXPECT_EQ(CSolarYearSums::CurveCount(1, false), 4);
    EXPECT_EQ(CSolarYearSums::CurveCount(2, false), 0);
    EXPECT_EQ(CSolarYearSums::CurveCount(2, true), 2);
    EXPECT_EQ(CSolarYearSums::CurveCount(3, true), 3);
    EXPECT_EQ(sums.Curve(2, 1, 0, 1, false, 1.0, 1.0), 0.0);
}

TEST(SolarYearRun, WithoutSystemNothingMoves) {
    Fixture f([](CGSc& s) { s.AddObject(std::make_unique<CGOb_3D_Box>(1.0, 1.0, 1.0)); });
    f.scene.SetSunDir(SunVector(48.0, 80, 3.0));
    CSolarYearShading year;
    year.Run(f.sys, f.engine, 48.0, 12, {172, 0.0});
    EXPECT_EQ(f.scene.GetSunDir(), SunVector(48.0, 80, 3.0));
    EXPECT_EQ(f.engine.GetStats().calls, 0);
    CBirdModel bird;
    CSolarYearSums sums;
    sums.Compute(year, 48.0, 1, f.scene.Climate(), bird);
    EXPECT_EQ(sums.Yearly(SOLQ_DIR_S), 0.0);
    EXPECT_GT(sums.Yearly(SOLQ_DIR_H), 100.0) << "the horizontal curves remain";
}

// ----- runs in slices ------------------------------------------------------------------------

// Slices of a given number of samples: the tables are bit for bit those of one run, and
// between two slices the scene shows the view's sun.
struct SliceCase {
    const char* name;
    void (*build)(CGSc&);
    int slice;
};

void BuildTracking(CGSc& scene) {
    test::BuildTrackingField(scene, 11, 2, 3, 6);
}

class SolarRunSlices : public ::testing::TestWithParam<SliceCase> {};

TEST_P(SolarRunSlices, DayInSlicesEqualsOneRun) {
    const SliceCase& c = GetParam();
    Fixture whole(c.build), sliced(c.build);
    const CViewSunTime view{172, 1.5};
    const CDaySampling sampling = CDaySampling::Setup(48.0, 172);
    CSolarDayShading a, b;
    ASSERT_TRUE(a.Run(whole.sys, whole.engine, 48.0, view, sampling));
    ASSERT_TRUE(b.Start(sliced.sys, sampling, 48.0, 172));
    int slices = 0;
    for (;;) {
        int left = c.slice;
        // The view moves on to other days and times while the run goes on: the samples stay
        // those of the day the run started with, the sun goes back to what the view shows.
        const CViewSunTime now{172 + 37 * slices % 190, 0.5 * (slices % 5)};
        const bool done = b.Continue(sliced.sys, sliced.engine, now, [&] { return --left > 0; });
        ++slices;
        EXPECT_EQ(sliced.scene.GetSunDir(), SunVector(48.0, now.day, now.solarHours));
        if (done)
            break;
        ASSERT_LT(slices, 1000);
    }
    EXPECT_EQ(b.Day(), 172);
    EXPECT_EQ(b.Latitude(), 48.0);
    EXPECT_EQ(slices, (sampling.Samples() + c.slice - 1) / c.slice);
    EXPECT_EQ(b.Computed(), sampling.Samples());
    for (int j = 0; j < sampling.Samples(); ++j) {
        EXPECT_EQ(a.MeanSelf(j), b.MeanSelf(j)) << j;
        EXPECT_EQ(a.MeanFull(j), b.MeanFull(j)) << j;
        EXPECT_EQ(a.MaxFull(j), b.MaxFull(j)) << j;
        EXPECT_EQ(a.CosIncidence(j), b.CosIncidence(j)) << j;
    }
    EXPECT_EQ(whole.engine.GetStats().calls, sliced.engine.GetStats().calls);
}

TEST_P(SolarRunSlices, YearInSlicesEqualsOneRun) {
    const SliceCase& c = GetParam();
    Fixture whole(c.build), sliced(c.build);
    const CViewSunTime view{200, -0.5};
    CSolarYearShading a, b;
    a.Run(whole.sys, whole.engine, 48.0, 36, view);
    b.Start(sliced.sys, 48.0, 36);
    const int total = b.TotalSamples();
    EXPECT_FALSE(b.Done());
    int slices = 0;
    for (;;) {
        int left = c.slice * 7;
        const bool done = b.Continue(sliced.sys, sliced.engine, view, [&] { return --left > 0; });
        ++slices;
        EXPECT_EQ(sliced.scene.GetSunDir(), SunVector(48.0, 200, -0.5));
        if (done)
            break;
        ASSERT_LT(slices, 10000);
    }
    EXPECT_EQ(b.ComputedSamples(), total);
    EXPECT_EQ(whole.engine.GetStats().calls, total);
    EXPECT_EQ(sliced.engine.GetStats().calls, total);
    for (int j = 0; j < 36; ++j)
        for (int s = 0; s < kSolarMaxDaySamples; ++s) {
            EXPECT_EQ(a.MeanSelf(j, s), b.MeanSelf(j, s)) << j << " " << s;
            EXPECT_EQ(a.MeanFull(j, s), b.MeanFull(j, s)) << j << " " << s;
            EXPECT_EQ(a.CosIncidence(j, s), b.CosIncidence(j, s)) << j << " " << s;
        }
}

INSTANTIATE_TEST_SUITE_P(Scenes, SolarRunSlices,
                         ::testing::Values(SliceCase{"shaded_1", BuildShadedField, 1},
                                           SliceCase{"shaded_13", BuildShadedField, 13},
                                           SliceCase{"tracking_1", BuildTracking, 1},
                                           SliceCase{"tracking_10", BuildTracking, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SolarRunSlices, AYearWithoutAnySampleLeavesTheSunAlone) {
    // A latitude that is not a number gives no day with steps: the sun is not set to a
    // vector of NaNs.
    for (const double latitude : {std::numeric_limits<double>::quiet_NaN(), 89.9}) {
        Fixture f(BuildShadedField, 48.0);
        const CUVec before = f.scene.GetSunDir();
        CSolarYearShading year;
        year.Run(f.sys, f.engine, latitude, 12, {172, 0.0});
        if (std::isnan(latitude)) {
            EXPECT_EQ(f.engine.GetStats().calls, 0);
            EXPECT_EQ(f.scene.GetSunDir(), before);
        }
        const CUVec after = f.scene.GetSunDir();
        EXPECT_TRUE(std::isfinite(after.x) && std::isfinite(after.y) && std::isfinite(after.z));
    }
}

TEST(SolarRunSlices, YearWithoutSystemIsDoneAtOnce) {
    CGSc scene;
    CCollectorSystem sys;
    sys.Build(&scene);
    CShadingEngine engine;
    CSolarYearShading year;
    year.Start(sys, 48.0, 12);
    EXPECT_TRUE(year.Done());
    EXPECT_TRUE(year.Continue(sys, engine, {80, 0.0}, [] { return true; }));
    EXPECT_EQ(engine.GetStats().calls, 0);
}

} // namespace
} // namespace korvel
