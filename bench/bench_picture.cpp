// Picture textures: scaling a decoded picture to a texture, and whole loads (decode and scale)
// of pictures written once to a temporary folder: a photo-sized JPEG and bitmap, a
// 48-megapixel JPEG and a large metafile, the last two into a 1024 x 1024 texture with the
// peak resident memory of the load read from the process.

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

#include <malloc.h>

#include <fstream>
#include <random>

#include "render/gl/PictureDecoder.h"
#include "support/JpegWriter.h"
#include "support/WmfBuilder.h"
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

// A memory figure of the process in KiB: "VmHWM" (its peak resident memory) or "VmRSS".
long StatusKiB(const std::string& key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(key + ":", 0) == 0)
            return std::stol(line.substr(key.size() + 1));
    return -1;
}
// Gives the memory the allocator keeps back to the system first, so that the next peak is
// the decode's own.
void ResetPeakResident() {
    ::malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
}

// An 8000 x 6000 photo (colour ramps and noise) and a metafile of 20 x 14 inches with 20000
// shapes, bitmaps and text.
struct LargePictureFiles {
    QTemporaryDir dir;
    std::string jpeg;
    std::string wmf;
    LargePictureFiles() {
        jpeg = dir.filePath(QStringLiteral("photo48.jpg")).toStdString();
        std::minstd_rand noise(7);
        korvel::test::WriteJpeg(jpeg, 8000, 6000, [&noise](int y, std::uint8_t* row) {
            for (int x = 0; x < 8000; ++x) {
                row[3 * x] = std::uint8_t(x / 32 + noise() % 16);
                row[3 * x + 1] = std::uint8_t(y / 24 + noise() % 16);
                row[3 * x + 2] = std::uint8_t((x ^ y) & 255);
            }
        });
        korvel::test::WmfBuilder builder(true, 0, 0, 20000, 14000, 1000);
        std::minstd_rand pick(11);
        builder.Pen(10, 0, 0, 0);
        for (int i = 0; i < 20000; ++i) {
            const int x = int(pick() % 19000);
            const int y = int(pick() % 13000);
            const int s = 50 + int(pick() % 900);
            if (i % 64 == 0)
                builder.SolidBrush(std::uint8_t(pick()), std::uint8_t(pick()),
                                   std::uint8_t(pick()));
            switch (i % 4) {
            case 0:
                builder.Rectangle(x, y, x + s, y + s / 2);
                break;
            case 1:
                builder.Ellipse(x, y, x + s, y + s);
                break;
            case 2:
                builder.Polygon({{x, y}, {x + s, y + s / 3}, {x + s / 2, y + s}, {x, y + s / 2}});
                break;
            default:
                if (i % 400 == 3)
                    builder.Bitmap(x, y, s, s, 32, 32, std::uint8_t(pick()), 100, 50);
                else if (i % 100 == 7)
                    builder.Font(200).Text(x, y, "Korvel");
                break;
            }
        }
        wmf = dir.filePath(QStringLiteral("plan.wmf")).toStdString();
        const std::vector<std::uint8_t> bytes = builder.Build();
        std::ofstream(wmf, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        korvel::InstallPictureDecoder();
    }
};

// Arg 0: the 48-megapixel JPEG, arg 1: the large metafile.
void BM_LoadLargePicture(benchmark::State& state) {
    static LargePictureFiles files;
    korvel::SetMaxTextureSize(1024);
    korvel::CTx2_BMP tx(korvel::kTxNew, state.range(0) == 0 ? files.jpeg : files.wmf);
    tx.SetSizeExponents(10, 10);
    bool ok = true;
    long peak = 0;
    long before = 0;
    for (auto _ : state) {
        state.PauseTiming();
        tx.FreeTexels();
        ResetPeakResident();
        before = StatusKiB("VmRSS");
        state.ResumeTiming();
        ok = tx.MakeImage() && ok;
        benchmark::DoNotOptimize(tx.GetTexels().data());
        peak = std::max(peak, StatusKiB("VmHWM") - before);
    }
    state.counters["decode_peak_MiB"] = double(peak) / 1024.0;
    state.SetLabel(std::string(state.range(0) == 0 ? "JPEG 8000 x 6000" : "WMF 20 x 14 in") +
                   " to " + std::to_string(tx.GetWidth()) + " x " + std::to_string(tx.GetHeight()) +
                   (ok ? "" : " (not loaded)"));
    korvel::SetMaxTextureSize(64);
}
BENCHMARK(BM_LoadLargePicture)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
#endif

} // namespace
