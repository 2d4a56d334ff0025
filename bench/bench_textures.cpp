// Image generation of every procedural texture type at 1024 texels a side (1024 x 1024
// for the 2D types, 1024 for the 1D ones), as the upload asks for it.

#include <memory>

#include <benchmark/benchmark.h>

#include "render/texture/CTx.h"
#include "render/texture/TextureTypeRegistry.h"
#include "render/texture/TxImage.h"

namespace {

void BM_TextureImage1024(benchmark::State& state) {
    const int type = static_cast<int>(state.range(0));
    korvel::SetMaxTextureSize(1024);
    std::unique_ptr<korvel::CTx> tx = korvel::CreateTextureOfType(type);
    if (!tx) {
        state.SkipWithError("no texture of this type");
        return;
    }
    tx->SetSizeExponents(10, 10);
    state.SetLabel(tx->GetName());
    for (auto _ : state) {
        if (!tx->MakeImage()) {
            state.SkipWithError("no image");
            break;
        }
        benchmark::DoNotOptimize(tx->GetTexels().data());
        tx->FreeTexels();
    }
    state.SetItemsProcessed(state.iterations() * tx->GetTexelCount());
}
// Every type but the picture file (row 6).
BENCHMARK(BM_TextureImage1024)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Arg(3)
    ->Arg(4)
    ->Arg(5)
    ->Arg(7)
    ->Arg(8)
    ->Arg(9)
    ->Unit(benchmark::kMillisecond);

} // namespace
