// Writes the seed corpus of the picture fuzz target into the folder given as the first
// argument: small pictures of every format (BMP, JPEG, GIF, ICO) and metafiles with and
// without a placeable header, with shapes, a bitmap and text.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>

#include "support/WmfBuilder.h"

namespace {

namespace fs = std::filesystem;
using korvel::test::WmfBuilder;

bool Save(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out) {
        std::fprintf(stderr, "%s: cannot write\n", path.string().c_str());
        return false;
    }
    return true;
}

bool SaveImage(const fs::path& path, const QImage& image, const char* format) {
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (!writer.write(image)) {
        std::fprintf(stderr, "%s: %s\n", path.string().c_str(),
                     writer.errorString().toStdString().c_str());
        return false;
    }
    return Save(path, std::vector<std::uint8_t>(data.begin(), data.end()));
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const fs::path dir = argv[1];
    fs::create_directories(dir);
    bool ok = true;

    QImage image(24, 16, QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgba(x * 10, y * 15, 128, x < 4 ? 0 : 255));
    ok = SaveImage(dir / "picture.bmp", image, "bmp") && ok;
    ok = SaveImage(dir / "picture.jpg", image, "jpeg") && ok;
    ok = SaveImage(dir / "picture.ico", image.scaled(16, 16), "ico") && ok;
    // A GIF of 2 x 2 pixels of a two-colour table.
    ok = Save(dir / "picture.gif",
              {'G', 'I',  'F', '8', '9', 'a', 2, 0, 2, 0, 0x80, 0, 0, 255,  0,    0,    0, 0,
               255, 0x2C, 0,   0,   0,   0,   2, 0, 2, 0, 0,    2, 3, 0x44, 0x34, 0x05, 0, 0x3B}) &&
         ok;

    WmfBuilder shapes(true, 0, 0, 1000, 600, 1000);
    shapes.NullPen()
        .SolidBrush(200, 100, 50)
        .Rectangle(0, 0, 1000, 600)
        .Pen(5, 0, 0, 0)
        .SolidBrush(0, 0, 255)
        .Ellipse(100, 100, 500, 400)
        .Polygon({{600, 100}, {900, 300}, {600, 500}});
    ok = Save(dir / "shapes.wmf", shapes.Build()) && ok;

    WmfBuilder standard(false);
    standard.WindowOrg(0, 0).WindowExt(400, 300).SolidBrush(10, 200, 10).Rectangle(0, 0, 400, 300);
    ok = Save(dir / "standard.wmf", standard.Build()) && ok;

    WmfBuilder bitmap(true, 0, 0, 800, 800, 1000);
    bitmap.Bitmap(0, 0, 800, 800, 4, 4, 255, 0, 0).Bitmap(200, 200, 400, 400, 3, 5, 0, 255, 0);
    ok = Save(dir / "bitmap.wmf", bitmap.Build()) && ok;

    WmfBuilder text(true, 0, 0, 1000, 300, 1000);
    text.Font(120).Text(20, 20, "Korvel").Font(-60).Text(20, 160, "metafile");
    ok = Save(dir / "text.wmf", text.Build()) && ok;

    WmfBuilder records(true, 0, 0, 1000, 1000, 1000);
    records.NullPen()
        .SolidBrush(90, 90, 200)
        .PolyPolygon({{{100, 100}, {400, 100}, {250, 400}}, {{500, 500}, {900, 500}, {700, 900}}})
        .Font(80)
        .ExtText(50, 600, "ExtTextOut", 0x0010, std::vector<std::int32_t>(10, 40));
    ok = Save(dir / "records.wmf", records.Build()) && ok;
    return ok ? 0 : 1;
}
