// Sun direction and clock time over a year of 10-minute samples, as the Solar
// Year window samples them.

#include <benchmark/benchmark.h>

#include "foundation/SunTime.h"

namespace {

// Six samples an hour over 24 hours, 144 in all.
constexpr int kSamplesPerDay = 24 * 6;

void BM_SunVectorYear(benchmark::State& state) {
    const double latitude = 48.2;
    for (auto _ : state) {
        for (int doy = 1; doy <= 365; ++doy) {
            for (int i = 0; i < kSamplesPerDay; ++i) {
                // The divisor 6.0 keeps the division in floating point: i = 0 gives -12.0, i = 1
                // about -11.83 and i = 143 about 11.83, so 12.0 itself is not sampled.
                const double hfn = -12.0 + i / 6.0;
                korvel::CUVec s = korvel::SunVector(latitude, doy, hfn);
                // Makes the result count as used; otherwise the optimizer could drop the call
                // being timed.
                benchmark::DoNotOptimize(s);
            }
        }
    }
    // One iteration makes 365 * 144 = 52560 calls, so the reported item rate is calls per second.
    state.SetItemsProcessed(state.iterations() * 365 * kSamplesPerDay);
}
BENCHMARK(BM_SunVectorYear)->Unit(benchmark::kMillisecond);

void BM_ClockTimeYear(benchmark::State& state) {
    const double longitude = 16.4;
    const double timeZone = 1.0;
    const bool summerTime = true;
    const int summerStartDay = 28;
    for (auto _ : state) {
        for (int doy = 1; doy <= 365; ++doy) {
            for (int i = 0; i < kSamplesPerDay; ++i) {
                const double hfn = -12.0 + i / 6.0;
                double t =
                    korvel::ClockTime(doy, hfn, longitude, timeZone, summerTime, summerStartDay);
                benchmark::DoNotOptimize(t);
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * 365 * kSamplesPerDay);
}
BENCHMARK(BM_ClockTimeYear)->Unit(benchmark::kMillisecond);

} // namespace
