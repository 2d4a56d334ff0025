// Moving the sun in a scene of sun-tracking collector arrays and buildings, as a
// shading run does for every 10-minute sample of a year.

#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "foundation/SunTime.h"
#include "scene/CGOb_Bld_41.h"
#include "scene/CGOb_Bld_42.h"
#include "scene/CGOb_Bld_43.h"
#include "scene/CGOb_Bld_44.h"
#include "scene/CGOb_RArrT.h"
#include "scene/CGSc.h"

namespace {

using namespace korvel;

// Ten tracking arrays of the largest size (32 x 32 shields) and fifty buildings.
void BuildScene(CGSc& scene) {
    for (int k = 0; k < 10; ++k) {
        auto a = std::make_unique<CGOb_RArrT>(32, 32, k % 3 - 1, 2.0, 2.0, 2.0, 2.0, 2.0, 0.5);
        CGOb* obj = scene.GetObjectAt(scene.AddObject(std::move(a)));
        obj->SetOriginXYZ(0, 150.0 * (k % 5));
        obj->SetOriginXYZ(1, 150.0 * (k / 5));
    }
    for (int k = 0; k < 50; ++k) {
        std::unique_ptr<CGOb> b;
        switch (k % 4) {
        case 0:
            b = std::make_unique<CGOb_Bld_41>(10, 8, 6, 9, 0.5, 1, 1);
            break;
        case 1:
            b = std::make_unique<CGOb_Bld_42>(12, 9, 7, 0, 4, 0.6, 0.5);
            break;
        case 2:
            b = std::make_unique<CGOb_Bld_43>(10, 14, 6, 4, 4, 0.5, 0.5);
            break;
        default:
            b = std::make_unique<CGOb_Bld_44>(11, 11, 8, 3, 5, 0.7);
            break;
        }
        CGOb* obj = scene.GetObjectAt(scene.AddObject(std::move(b)));
        obj->SetOriginXYZ(0, -60.0 - 20.0 * (k % 10));
        obj->SetOriginXYZ(1, 20.0 * (k / 10));
        obj->SetEulerAngle(0, 0.1 * k);
    }
}

// The sun above the horizon at 10-minute steps of a midsummer day at 48 degrees north.
std::vector<CUVec> DaySuns() {
    std::vector<CUVec> suns;
    for (int i = 0; i < 24 * 6; ++i) {
        const CUVec s = SunVector(48.0, 172, -12.0 + i / 6.0);
        if (s.z > 0.0)
            suns.push_back(s);
    }
    return suns;
}

void BM_SetSunDir(benchmark::State& state) {
    CGSc scene;
    BuildScene(scene);
    const std::vector<CUVec> suns = DaySuns();
    std::size_t i = 0;
    for (auto _ : state) {
        const bool follows = scene.SetSunDir(suns[i]);
        benchmark::DoNotOptimize(follows);
        i = (i + 1) % suns.size();
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["objects"] = scene.GetCount();
}
BENCHMARK(BM_SetSunDir)->Unit(benchmark::kMicrosecond);

} // namespace
