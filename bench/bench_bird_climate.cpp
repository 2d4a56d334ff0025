#include <benchmark/benchmark.h>

#include <cmath>

#include "foundation/CBirdModel.h"
#include "foundation/CClimate.h"
#include "foundation/SunTime.h"

using namespace korvel;

namespace {

// A climate table with a seasonal swing in every model value, so that every day
// of the year brings a new parameter set.
CClimate SeasonalClimate() {
    CClimate c;
    for (int m = 0; m < 12; ++m) {
        const double s = std::cos(2.0 * kPi * (m - 6.5) / 12.0);
        c.SetMonthly(m, ATM_PR, 0.95 + 0.03 * s);
        c.SetMonthly(m, ATM_OZ, 0.30 - 0.04 * s);
        c.SetMonthly(m, ATM_WT, 2.5 + 1.5 * s);
        c.SetMonthly(m, ATM_BT, 0.2 + 0.08 * s);
        c.SetMonthly(m, ATM_GA, 0.3 - 0.1 * s);
    }
    return c;
}

// Tabulation of all transmittances and irradiances for one parameter set.
void BM_BirdModelCompute(benchmark::State& state) {
    CBirdModel model;
    for (auto _ : state) {
        model.Compute();
        benchmark::DoNotOptimize(model.TotHRel(45.0));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * CBirdModel::kN);
}
BENCHMARK(BM_BirdModelCompute);

// 365 daily parameter sets from a climate table, each recomputing the model.
void BM_YearOfDailyClimateRecomputes(benchmark::State& state) {
    const CClimate climate = SeasonalClimate();
    CBirdModel model;
    for (auto _ : state) {
        for (int d = 0; d < CClimate::kDays; ++d) {
            benchmark::DoNotOptimize(model.SetPars(climate.GetDayPars(d)));
        }
        benchmark::DoNotOptimize(model.DirNRel(30.0));
    }
    state.SetItemsProcessed(state.iterations() * CClimate::kDays);
}
BENCHMARK(BM_YearOfDailyClimateRecomputes)->Unit(benchmark::kMicrosecond);

// The same year with the daily sums the climate window adds up.
void BM_YearOfDailySums(benchmark::State& state) {
    const CClimate climate = SeasonalClimate();
    CBirdModel model;
    for (auto _ : state) {
        double sum = 0.0;
        for (int d = 0; d < CClimate::kDays; ++d) {
            model.SetPars(climate.GetDayPars(d));
            sum += model.DaySumDirH(50.0, d + 1) + model.DaySumDifH(50.0, d + 1);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * CClimate::kDays);
}
BENCHMARK(BM_YearOfDailySums)->Unit(benchmark::kMicrosecond);

// Corrected months, 365 daily rows and monthly means for all seven values.
void BM_ClimateRecompute(benchmark::State& state) {
    CClimate climate = SeasonalClimate();
    for (auto _ : state) {
        climate.Recompute();
        benchmark::DoNotOptimize(climate.GetDaily(200, ATM_WT));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ClimateRecompute)->Unit(benchmark::kMicrosecond);

} // namespace
