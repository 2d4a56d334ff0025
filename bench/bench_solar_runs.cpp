// The Solar Day and Solar Year shading runs (12 and 36 sample days) with the collector
// engine and with the plain algorithm it must match (tests/solar/engine/SolRadOracle.h),
// on a default city of 50 gable houses with about 200 collector elements on their roofs,
// and on the same city with sun-tracking fields. Each benchmark runs once and reports the
// time of both, their ratio, the shading calls, the rays tested, the sun updates alone and
// the yearly sums (mean cloudiness); the figures are also printed as a plain report.
//
// A scene file is run as well when KORVEL_SOLAR_SCENE names it (the benchmark library
// owns the command line); its own latitude is used, the built scenes lie at 48 degrees:
//
//   KORVEL_SOLAR_SCENE=build/Examples/street.kv1 korvel_benchmarks --benchmark_filter=SolarRuns

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "bench/BenchCity.h"
#include "foundation/CBirdModel.h"
#include "foundation/SunTime.h"
#include "scene/CGOb_Bld_42.h"
#include "scene/CGOb_RArrI.h"
#include "scene/CGOb_RArrT.h"
#include "scene/CGSc.h"
#include "scene/SceneFile.h"
#include "solar/engine/CCollectorSystem.h"
#include "solar/engine/CShadingEngine.h"
#include "solar/engine/CSolarDayShading.h"
#include "solar/engine/CSolarYearShading.h"
#include "solar/engine/CSolarYearSums.h"
#include "tests/solar/engine/SolRadOracle.h"
#include "tests/solar/engine/SolarTestScenes.h"

namespace {

using namespace korvel;
using Clock = std::chrono::steady_clock;

// Runs one scene through the collector engine and through the plain algorithm, times both and
// compares their sums for exact equality. Register enters the benchmarks while the program's
// statics are initialised, and the benchmark library later calls BM_SolarRuns. That function
// builds or fetches the scene, sets the latitude of a built one, and hands it to RunEngine,
// RunOracle and SunOnlySeconds in turn. Each of the three builds its own collector system before
// it starts its clock, so this set-up is not in the times.
constexpr double kCityLatitude = 48.0;
// Both algorithms get this day and these solar hours, so their inputs agree. In a Solar Day run it
// is also the day that is sampled.
constexpr CViewSunTime kView{172, 1.0};

void BuildCity(CGSc& scene) {
    bench::BuildCity(scene, 50);
}

// The city with five tracking fields of 4 x 5 shields between the blocks instead.
void BuildTrackingCity(CGSc& scene) {
    // The fixed seed starts the same sequence at each call, so the day, 12-day and 36-day
    // benchmarks work on the same city.
    CCrtRand r(2025);
    for (int k = 0; k < 50; ++k) {
        // Ten columns 20 apart and five rows 25 apart, each house shifted by up to 2 either way.
        // For k = 23 the column is 3 and the row 2 (integer division), so the house stands near x
        // = -30, y = 0.
        const double x = -90.0 + 20.0 * (k % 10) + test::Uniform(r, -2.0, 2.0);
        const double y = -50.0 + 25.0 * (k / 10) + test::Uniform(r, -2.0, 2.0);
        test::Place(scene,
                    std::make_unique<CGOb_Bld_42>(10.0, 14.0, test::Uniform(r, 5.0, 12.0), 0.0,
                                                  test::Uniform(r, 2.5, 4.5), 0.5, 0.5),
                    x, y, 0.0, 0.35);
    }
    // The fields stand at x = -80, -40, 0, 40, 80 and y = -62, -37, -12, -62, -37, about halfway
    // between house rows, which lie at -50, -25, 0 and so on.
    for (int k = 0; k < 5; ++k)
        test::Place(scene, std::make_unique<CGOb_RArrT>(4, 5, 0, 2.0, 1.5, 1.6, 2.0, 2.5, 0.4),
                    -80.0 + 40.0 * k, -62.0 + 25.0 * (k % 3));
}

// After a Solar Day run yFull and ySelf are plain sums of the sample means and yTotS stays 0.
// After a year run all three are yearly sums.
struct RunFigures {
    double seconds = 0.0;
    long long calls = 0;
    long long rays = 0;
    double yTotS = 0.0;
    double yFull = 0.0;
    double ySelf = 0.0;
};

// kind 0: the day; 12 or 36: the year.
RunFigures RunEngine(CGSc& scene, int kind) {
    const double kLatitude = scene.GetLatitude();
    CCollectorSystem sys;
    sys.Build(&scene);
    CShadingEngine engine;
    RunFigures f;
    const auto t0 = Clock::now();
    // Constructed after the clock has started, here as in RunOracle, so it weighs on both times
    // alike.
    CBirdModel bird;
    if (kind == 0) {
        CSolarDayShading day;
        day.Run(sys, engine, kLatitude, kView, CDaySampling::Setup(kLatitude, kView.day));
        // The clock stops before the results are added up; the loop below is not part of the time.
        f.seconds = std::chrono::duration<double>(Clock::now() - t0).count();
        for (int j = 0; j < day.Samples(); ++j) {
            f.yFull += day.MeanFull(j);
            f.ySelf += day.MeanSelf(j);
        }
    } else {
        CSolarYearShading year;
        year.Run(sys, engine, kLatitude, kind, kView);
        f.seconds = std::chrono::duration<double>(Clock::now() - t0).count();
        CSolarYearSums sums;
        // The latitude, the number 1, the climate and the Bird model must be the same as in
        // RunOracle's call, or the yearly sums are no longer comparable.
        sums.Compute(year, kLatitude, 1, scene.Climate(), bird);
        f.yTotS = sums.Yearly(SOLQ_TOT_S);
        f.yFull = sums.Yearly(SOLQ_FULL_LOSS);
        f.ySelf = sums.Yearly(SOLQ_SELF_LOSS);
    }
    f.calls = engine.GetStats().calls;
    f.rays = engine.GetStats().raysTested;
    return f;
}

// Follows RunEngine step for step, with the same points where the clock starts and stops. Any
// change to what one of them times or sums has to be made in the other too.
RunFigures RunOracle(CGSc& scene, int kind) {
    const double kLatitude = scene.GetLatitude();
    test::CSolRadOracle oracle;
    oracle.BuildCollectorSystem(&scene);
    RunFigures f;
    const auto t0 = Clock::now();
    CBirdModel bird;
    if (kind == 0) {
        const auto t = oracle.RunShadingDay(kLatitude, kView.day, kView.solarHours);
        f.seconds = std::chrono::duration<double>(Clock::now() - t0).count();
        for (int j = 0; j < t.samples; ++j) {
            // Added in sample order as in RunEngine: floating-point sums depend on the order, and
            // BM_SolarRuns compares them with ==.
            f.yFull += t.meanFull[j];
            f.ySelf += t.meanSelf[j];
        }
    } else {
        const auto t = oracle.RunShadingYear(kLatitude, kind, kView.day, kView.solarHours);
        f.seconds = std::chrono::duration<double>(Clock::now() - t0).count();
        const auto s = oracle.ComputeDailyAndYearlySums(t, kLatitude, 1, scene.Climate(), bird);
        f.yTotS = s.yearly[SOLQ_TOT_S];
        f.yFull = s.yearly[SOLQ_FULL_LOSS];
        f.ySelf = s.yearly[SOLQ_SELF_LOSS];
    }
    f.calls = oracle.stats.calls;
    f.rays = oracle.stats.raysTested;
    return f;
}

// The sun updates of a run alone (CCollectorSystem::SetSunDirection for every sample).
double SunOnlySeconds(CGSc& scene, int kind) {
    const double kLatitude = scene.GetLatitude();
    CCollectorSystem sys;
    sys.Build(&scene);
    const auto t0 = Clock::now();
    // The day run makes one pass with the day of kView; a year run makes one pass for each of its
    // 12 or 36 sample days.
    const int count = kind == 0 ? 1 : kind;
    for (int j = 0; j < count; ++j) {
        const int day = kind == 0 ? kView.day : CSolarYearShading::SampleDays(kind)[j];
        const CDaySampling s = CDaySampling::Setup(kLatitude, day);
        // A day without steps is passed over before its sample count or step times are asked for.
        for (int i = 0; s.HasSteps() && i < s.Samples(); ++i)
            sys.SetSunDirection(SunVector(kLatitude, day, s.StepTime(i)));
    }
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

// The scene of the file KORVEL_SOLAR_SCENE names, read once; null without one.
CGSc* FileScene() {
    // The lambda runs at the first call only, and its result is kept whether the read succeeded or
    // not. The static owns the scene, so callers must not delete it, and the file benchmarks of
    // all three kinds share the one object.
    static std::unique_ptr<CGSc> scene = [] {
        const char* path = std::getenv("KORVEL_SOLAR_SCENE");
        if (!path || !*path)
            return std::unique_ptr<CGSc>{};
        SceneReadResult r = LoadSceneFile(path, SceneReadOptions(10));
        if (!r.IsOk())
            std::fprintf(stderr, "KORVEL_SOLAR_SCENE: %s cannot be read\n", path);
        // The scene is a member of r, so it needs an explicit move to leave it.
        return std::move(r.scene);
    }();
    return scene.get();
}

// build null: the scene file.
void BM_SolarRuns(benchmark::State& state, void (*build)(CGSc&), const char* name, int kind) {
    CGSc built;
    CGSc* file = build ? nullptr : FileScene();
    if (!build && !file) {
        state.SkipWithError("the scene file cannot be read");
        return;
    }
    if (build) {
        build(built);
        // Must come before the runs, since they take the latitude from the scene.
        built.SetLatitude(kCityLatitude);
    }
    CGSc& scene = file ? *file : built;
    // Serves only to give the element count for the report; the runs below build their own
    // systems.
    CCollectorSystem probe;
    probe.Build(&scene);
    RunFigures e;
    RunFigures o;
    double sunOnly = 0.0;
    for (auto _ : state) {
        e = RunEngine(scene, kind);
        o = RunOracle(scene, kind);
        sunOnly = SunOnlySeconds(scene, kind);
    }
    // Above 1 the engine is the faster one: 2.0 s for the oracle and 0.5 s for the engine give 4.
    // An engine time of zero gives 0 instead of a division by zero.
    const double ratio = e.seconds > 0.0 ? o.seconds / e.seconds : 0.0;
    state.counters["engine_s"] = e.seconds;
    state.counters["oracle_s"] = o.seconds;
    state.counters["ratio"] = ratio;
    state.counters["calls"] = static_cast<double>(e.calls);
    state.counters["rays_eng"] = static_cast<double>(e.rays);
    state.counters["rays_orc"] = static_cast<double>(o.rays);
    state.counters["sun_s"] = sunOnly;
    // Exact equality without a tolerance. In a day run yTotS is 0 on both sides, so the two means
    // decide. A difference is only printed and does not fail the benchmark.
    const bool same = e.yTotS == o.yTotS && e.yFull == o.yFull && e.ySelf == o.ySelf;
    std::printf("\n%s, %s: %d objects, %d elements\n", name,
                kind == 0 ? "Solar Day"
                          : (kind == 12 ? "Solar Year, 12 days" : "Solar Year, 36 days"),
                scene.GetCount(), probe.GetElementCount());
    std::printf("  engine: %9.4f s  %6lld shading calls  %12lld rays tested\n", e.seconds, e.calls,
                e.rays);
    std::printf("  oracle: %9.4f s  %6lld shading calls  %12lld rays tested\n", o.seconds, o.calls,
                o.rays);
    std::printf("  sun updates alone: %.4f s; speed ratio oracle/engine: %.2f\n", sunOnly, ratio);
    if (kind == 0)
        std::printf("  sums over the day's samples: mean full %.17g, mean self %.17g (%s)\n",
                    e.yFull, e.ySelf, same ? "identical" : "DIFFERENT");
    else
        std::printf("  yearly sums, kWh/m2: Tot_S %.17g, full loss %.17g, self loss %.17g (%s)\n",
                    e.yTotS, e.yFull, e.ySelf, same ? "identical" : "DIFFERENT");
    std::fflush(stdout);
}

void Register() {
    for (int kind : {0, 12, 36}) {
        // Kind 12 gives the suffix "Year12", hence the benchmark name BM_SolarRuns_City_Year12,
        // which a filter can pick.
        const std::string suffix = kind == 0 ? "Day" : "Year" + std::to_string(kind);
        benchmark::RegisterBenchmark(("BM_SolarRuns_City_" + suffix).c_str(), BM_SolarRuns,
                                     BuildCity, "default city", kind)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_SolarRuns_TrackingCity_" + suffix).c_str(), BM_SolarRuns,
                                     BuildTrackingCity, "tracking city", kind)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
        // The pointer is handed on as the printed name and used when the benchmark runs, so the
        // variable must not be changed in between.
        const char* path = std::getenv("KORVEL_SOLAR_SCENE");
        if (path && *path)
            benchmark::RegisterBenchmark(("BM_SolarRuns_File_" + suffix).c_str(), BM_SolarRuns,
                                         nullptr, path, kind)
                ->Iterations(1)
                ->Unit(benchmark::kMillisecond);
    }
}

// The comma operator drops the void result of Register and yields 0. The constant exists only so
// that its initialisation makes the call.
const int kRegistered = (Register(), 0);

} // namespace
