// Picture textures: scaling a decoded picture to a texture, and a whole load (decode and scale)
// of a photo-sized JPEG and bitmap written once to a temporary folder.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "render/texture/CTx2_BMP.h"
#include "render/texture/TxImage.h"
#include "render/texture/TxPicture.h"
#include "render/texture/TxPictureSource.h"

#ifdef KORVEL_HAVE_RENDER_GL
#include <QImage>
#include <QTemporaryDir>

#include "render/gl/PictureDecoder.h"
#endif

namespace {

korvel::TxPicture Gradient(int w, int h) {
    korvel::TxPicture p;
    p.width = w;
    p.height = h;
    p.rgba.resize(std::size_t(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* q = p.rgba.data() + (std::size_t(y) * w + x) * 4;
            q[0] = std::uint8_t(x), q[1] = std::uint8_t(y), q[2] = std::uint8_t(x ^ y), q[3] = 255;
        }
    return p;
}

void BM_PictureToTexels(benchmark::State& state) {
    const korvel::TxPicture picture = Gradient(2048, 1536);
    const int side = int(state.range(0));
    for (auto _ : state) {
        auto texels = korvel::PictureToTexels(picture, side, side, 204);
        benchmark::DoNotOptimize(texels.data());
    }
    state.SetLabel("2048 x 1536 to " + std::to_string(side) + " x " + std::to_string(side));
}
BENCHMARK(BM_PictureToTexels)->Arg(256)->Arg(1024)->Unit(benchmark::kMillisecond);

#ifdef KORVEL_HAVE_RENDER_GL
// The files and the decoder for the whole run.
struct PictureFiles {
    QTemporaryDir dir;
    std::string jpeg;
    std::string bmp;
    PictureFiles() {
        QImage image(2048, 1536, QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                image.setPixel(x, y, qRgb(x & 255, y & 255, (x ^ y) & 255));
        const QString j = dir.filePath(QStringLiteral("photo.jpg"));
        const QString b = dir.filePath(QStringLiteral("photo.bmp"));
        image.save(j, "JPEG", 90);
        image.save(b, "BMP");
        jpeg = j.toStdString();
        bmp = b.toStdString();
        korvel::InstallPictureDecoder();
    }
};

void BM_LoadPicture(benchmark::State& state) {
    static PictureFiles files;
    korvel::SetMaxTextureSize(1024);
    korvel::CTx2_BMP tx(korvel::kTxNew, state.range(0) == 0 ? files.jpeg : files.bmp);
    tx.SetSizeExponents(10, 10);
    bool ok = true;
    for (auto _ : state) {
        ok = tx.MakeImage() && ok;
        benchmark::DoNotOptimize(tx.GetTexels().data());
    }
    state.SetLabel(std::string(state.range(0) == 0 ? "JPEG" : "BMP") +
                   " 2048 x 1536 to 1024 x 1024" + (ok ? "" : " (not loaded)"));
    korvel::SetMaxTextureSize(64);
}
BENCHMARK(BM_LoadPicture)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
#endif

} // namespace
