// The picture loader with Qt's image readers over small files of every kind, good and bad.

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QTemporaryDir>

#include "GLTestSupport.h"
#include "render/gl/CGLTextureSpace.h"
#include "render/gl/PictureDecoder.h"
#include "render/gl/TextureUpload.h"
#include "render/gl/WmfPicture.h"
#include "render/texture/CTx2_BMP.h"
#include "render/texture/TxImage.h"
#include "render/texture/TxPictureSource.h"
#include "support/JpegWriter.h"
#include "support/WmfBuilder.h"

namespace korvel::test {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Writes through a memory buffer, so a test can cut or patch the bytes before they reach a file. A
// negative quality leaves the writer's default. A format that Qt cannot write marks the test as
// failed but does not stop it, and the caller then gets whatever bytes were written.
Bytes Encode(const QImage& image, const char* format, int quality = -1) {
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (quality >= 0)
        writer.setQuality(quality);
    EXPECT_TRUE(writer.write(image)) << format << ": " << writer.errorString().toStdString();
    return Bytes(data.begin(), data.end());
}

// qRgb sets alpha to 255, so the image is opaque although its format has an alpha channel.
QImage SolidImage(int w, int h, QRgb c) {
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(c);
    return image;
}

// Appends the low byte first, the order of both GIF and BMP fields: 300 = 0x012C becomes 2C 01.
// Higher bits are dropped, so v has to fit in 16 bits.
void Put16(Bytes& b, int v) {
    b.push_back(std::uint8_t(v & 0xFF));
    b.push_back(std::uint8_t((v >> 8) & 0xFF));
}

// A GIF of w x h pixels of the first colour of a two-colour table. The codes stay 3 bits wide:
// a clear code stands before every pixel, so that no table entry is ever made.
Bytes Gif(int w, int h, QRgb c0, QRgb c1 = qRgb(0, 0, 0), int pixelsWritten = -1) {
    Bytes b = {'G', 'I', 'F', '8', '9', 'a'};
    Put16(b, w);
    Put16(b, h);
    // The flag byte 0x80 announces a global colour table of two entries, which must then follow as
    // exactly six bytes: c0 is index 0 and c1 is index 1.
    b.insert(b.end(), {0x80, 0, 0});
    for (QRgb c : {c0, c1})
        b.insert(b.end(), {std::uint8_t(qRed(c)), std::uint8_t(qGreen(c)), std::uint8_t(qBlue(c))});
    b.push_back(0x2C);
    Put16(b, 0);
    Put16(b, 0);
    Put16(b, w);
    Put16(b, h);
    b.push_back(0);
    // With a minimum code size of 2, the clear code is 1 << 2 = 4, the end code is 5, and codes
    // start 3 bits wide. Those are the numbers passed to putCode below.
    b.push_back(2); // the minimum code size
    Bytes codes;
    std::uint32_t acc = 0;
    int bits = 0;
    // Packs 3-bit codes from the lowest bit up and moves out whole bytes as they fill. The codes
    // 4, 0, 4 give 0x104 in nine bits: the byte 04 goes out and one bit, a 1, waits for the next
    // code.
    auto putCode = [&](int code) {
        acc |= std::uint32_t(code) << bits;
        bits += 3;
        while (bits >= 8) {
            codes.push_back(std::uint8_t(acc & 0xFF));
            acc >>= 8;
            bits -= 8;
        }
    };
    // A pixelsWritten of 0 or more lets the data fall short of the declared size, so a few bytes
    // can claim a huge picture. The product is taken in long long because 65535 x 65535 =
    // 4294836225 does not fit an int.
    const long long n = pixelsWritten >= 0 ? pixelsWritten : (long long)w * h;
    for (long long i = 0; i < n; ++i) {
        putCode(4);
        putCode(0);
    }
    // The end code rarely falls on a byte boundary, so the leftover bits go out as a last,
    // zero-padded byte. For 40 x 30 pixels there are 2401 codes, or 7203 bits: 900 full bytes and
    // one that holds 3 bits.
    putCode(5);
    if (bits > 0)
        codes.push_back(std::uint8_t(acc & 0xFF));
    // GIF stores its codes in blocks led by a one-byte length, hence the step of 255. The 901
    // bytes of a 40 x 30 picture become blocks of 255, 255, 255 and 136. The zero length after the
    // loop ends the chain, and without it a reader would take the trailer for another block.
    for (std::size_t i = 0; i < codes.size(); i += 255) {
        const std::size_t len = std::min<std::size_t>(255, codes.size() - i);
        b.push_back(std::uint8_t(len));
        b.insert(b.end(), codes.begin() + long(i), codes.begin() + long(i + len));
    }
    b.push_back(0);
    b.push_back(0x3B);
    return b;
}

// A bitmap header that declares w x h pixels of 24 bits, followed by a few pixel bytes.
Bytes BmpHeader(std::int32_t w, std::int32_t h) {
    // The dimensions go into the header unchecked while the pixel data stays at 64 bytes, so the
    // two can disagree at will. A negative size survives the cast as two's complement: -64 is
    // stored as 0xFFFFFFC0, which a reader of signed fields sees as -64 again.
    Bytes b = {'B', 'M'};
    auto put32 = [&b](std::uint32_t v) {
        for (int k = 0; k < 4; ++k)
            b.push_back(std::uint8_t(v >> (8 * k)));
    };
    // The file size counts 54 header bytes (14 + 40) and the 64 pixel bytes appended at the end.
    // The second 54 is the offset at which the pixels start.
    put32(54 + 64);
    put32(0);
    put32(54);
    put32(40);
    put32(std::uint32_t(w));
    put32(std::uint32_t(h));
    Put16(b, 1);
    Put16(b, 24);
    for (int k = 0; k < 6; ++k)
        put32(0);
    b.insert(b.end(), 64, 0x55);
    return b;
}

// Takes its own copy, so the caller's bytes stay whole and can be cut again elsewhere. The min
// keeps resize from padding a short input with zeros, which would make it longer instead of
// truncated.
Bytes Cut(Bytes b, std::size_t keep) {
    b.resize(std::min(keep, b.size()));
    return b;
}

// A temporary tree with the three diagnostic bitmaps (each its own colour) and the Qt decoder
// installed.
class PictureDecoderTest : public ::testing::Test {
protected:
    // Each diagnostic colour lives in a different channel, so a comparison with tolerance 0 tells
    // which of the three pictures a texture received, not merely that loading failed.
    static constexpr QRgb kEmpty = qRgb(250, 0, 0);
    static constexpr QRgb kNotFound = qRgb(0, 250, 0);
    static constexpr QRgb kNotLoaded = qRgb(0, 0, 250);

    // The size limit, the diagnostic paths and the installed decoder are state outside the
    // fixture, so whatever is set here has to be undone in TearDown. The bitmaps are written into
    // the temporary directory, which therefore has to exist first. mkdtemp replaces the X
    // characters in place, which is why it gets the string's own buffer.
    void SetUp() override {
        std::string templ = (fs::temp_directory_path() / "korvel-pictures-XXXXXX").string();
        ASSERT_NE(::mkdtemp(templ.data()), nullptr);
        m_dir = templ;
        // 1024 is 2 to the power of 10, which leaves room for the size exponents of 10 that many
        // tests set and assert as accepted.
        ASSERT_TRUE(SetMaxTextureSize(1024));
        TxPaths() = {};
        TxPaths().pathIsEmptyBitmapPath =
            Write("_path_is_empty.bmp", Encode(SolidImage(32, 32, kEmpty), "bmp"));
        TxPaths().fileNotFoundBitmapPath =
            Write("_file_not_found.bmp", Encode(SolidImage(32, 32, kNotFound), "bmp"));
        TxPaths().fileNotLoadedBitmapPath =
            Write("_file_not_loaded.bmp", Encode(SolidImage(32, 32, kNotLoaded), "bmp"));
        InstallPictureDecoder();
    }
    // The paths are cleared because they point into the directory that is about to go. The
    // error_code form of remove_all reports a failure without throwing, so a leftover file does
    // not fail a test that has passed.
    void TearDown() override {
        RemovePictureDecoder();
        TxPaths() = {};
        SetMaxTextureSize(64);
        std::error_code ec;
        fs::remove_all(m_dir, ec);
    }
    // Returns the path so that a call can stand inside a table of cases. Opening truncates, so a
    // name used again in a loop holds just the latest bytes. The stream closes on return, which
    // puts the data in the file before the caller hands the path to the decoder.
    std::string Write(const std::string& name, const Bytes& bytes) {
        const std::string path = (m_dir / name).string();
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return path;
    }
    // Every texel's colour is c (within tol) and its alpha the texture's.
    static void ExpectAll(const CTx& tx, QRgb c, int tol) {
        // The ASSERT macros leave this function alone, not the calling test, and they stop at the
        // first wrong texel instead of printing thousands. The printed i / 4 is the texel index,
        // since a texel takes four bytes.
        const auto t = tx.GetTexels();
        ASSERT_FALSE(t.empty());
        for (std::size_t i = 0; i < t.size(); i += 4) {
            ASSERT_NEAR(t[i], qRed(c), tol) << i / 4;
            ASSERT_NEAR(t[i + 1], qGreen(c), tol) << i / 4;
            ASSERT_NEAR(t[i + 2], qBlue(c), tol) << i / 4;
            ASSERT_EQ(t[i + 3], tx.GetAlphaByte());
        }
    }

    fs::path m_dir;
};

// Each file is decoded twice: directly, to compare the full and the rendered size, and through a
// texture, to compare the texels. The expected sizes come from the same helper functions that the
// loader's users call; the test with 362 and 363 pixels pins down actual numbers.
TEST_F(PictureDecoderTest, EachFormatLoadsAndASingleColourStaysThatColour) {
    const QRgb c = qRgb(200, 120, 40);
    struct Case {
        const char* name;
        Bytes bytes;
        int width, height;
        int tol;
    };
    // JPEG is lossy and gets a tolerance of 3. The other formats store the colour exactly, and
    // scaling one flat colour must not change it, so theirs is 0.
    const Case cases[] = {
        {"a.bmp", Encode(SolidImage(300, 200, c), "bmp"), 300, 200, 0},
        {"a.jpg", Encode(SolidImage(360, 180, c), "jpeg", 95), 360, 180, 3},
        {"a.gif", Gif(40, 30, c), 40, 30, 0},
        {"a.ico", Encode(SolidImage(48, 48, c), "ico"), 48, 48, 0},
        // The content decides, not the name.
        {"bitmap-named.jpg", Encode(SolidImage(20, 20, c), "bmp"), 20, 20, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const std::string path = Write(k.name, k.bytes);
        const std::optional<TxPicture> picture = DecodePictureFile(path, 10);
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->FullWidth(), k.width);
        EXPECT_EQ(picture->FullHeight(), k.height);
        // Decoded at the rendered size.
        EXPECT_EQ(picture->width, PictureRenderSide(k.width, 10));
        EXPECT_EQ(picture->height, PictureRenderSide(k.height, 10));

        // The exponents have to be set before MakeImage. After a successful load the texture takes
        // its size from the picture, so 10 and 10 here do not force 1024 x 1024: the 48 x 48 icon,
        // for one, ends up smaller.
        CTx2_BMP tx(kTxNew, path);
        ASSERT_TRUE(tx.SetSizeExponents(10, 10));
        ASSERT_TRUE(tx.MakeImage());
        EXPECT_EQ(tx.GetIntParam(CTx2_BMP::kLink), 1);
        EXPECT_EQ(tx.GetWidth(), 1 << PictureSideExponent(k.width, 10));
        EXPECT_EQ(tx.GetHeight(), 1 << PictureSideExponent(k.height, 10));
        EXPECT_DOUBLE_EQ(tx.GetPicAspect(), double(k.width) / k.height);
        ExpectAll(tx, c, k.tol);
    }
}

// The switch between two powers of two lies at their geometric mean, 256 x 1.41421 = 362.04. A
// side of 362 therefore goes down to 256 and 363 goes up to 512. An arithmetic midpoint of 384
// would send both down.
TEST_F(PictureDecoderTest, SidesOf362And363PixelsGive256And512) {
    CTx2_BMP tx(kTxNew, Write("edge.bmp", Encode(SolidImage(362, 363, qRgb(1, 2, 3)), "bmp")));
    ASSERT_TRUE(tx.SetSizeExponents(10, 10));
    ASSERT_TRUE(tx.MakeImage());
    EXPECT_EQ(tx.GetPicWidth(), 256);
    EXPECT_EQ(tx.GetPicHeight(), 512);
    EXPECT_EQ(tx.GetWidth(), 256);
    EXPECT_EQ(tx.GetHeight(), 512);
}

// QImage counts rows from the top, so the white pixel at (0, 7) is the lower left one. Exponents
// of 3 keep the 8 x 8 picture unscaled. Byte 4 is the red of the next texel to the right and must
// stay black, which also rules out a blurred or mirrored copy.
TEST_F(PictureDecoderTest, TexelZeroIsTheLowerLeftPixel) {
    QImage image = SolidImage(8, 8, qRgb(0, 0, 0));
    image.setPixel(0, 7, qRgb(255, 255, 255));
    CTx2_BMP tx(kTxNew, Write("corner.bmp", Encode(image, "bmp")));
    ASSERT_TRUE(tx.SetSizeExponents(3, 3));
    ASSERT_TRUE(tx.MakeImage());
    EXPECT_EQ(tx.GetTexels()[0], 255);
    EXPECT_EQ(tx.GetTexels()[4], 0);
}

// The expected colours draw the line between two failures. A path that leads to no regular file
// counts as not found, even if something exists there; a regular file whose content cannot be
// decoded counts as not loaded.
TEST_F(PictureDecoderTest, BadFilesGetTheirDiagnosticPicturesAndKeepTheSize) {
    const QRgb c = qRgb(10, 20, 30);
    const Bytes bmp = Encode(SolidImage(64, 64, c), "bmp");
    const Bytes png = Encode(SolidImage(16, 16, c), "png");
    // Nobody writes to this FIFO, so a plain blocking open for reading would wait forever. Such a
    // decoder would hang the test here instead of failing it.
    ASSERT_EQ(::mkfifo((m_dir / "fifo.bmp").c_str(), 0600), 0);
    fs::create_directory(m_dir / "folder.bmp");
    struct Case {
        const char* what;
        std::string path;
        QRgb expected;
    };
    const Case cases[] = {
        {"empty path", "", kEmpty},
        {"missing file", (m_dir / "missing.bmp").string(), kNotFound},
        {"a folder", (m_dir / "folder.bmp").string(), kNotFound},
        {"a FIFO", (m_dir / "fifo.bmp").string(), kNotFound},
        {"an endless device", "/dev/zero", kNotFound},
        {"an empty file", Write("empty.bmp", {}), kNotLoaded},
        {"a truncated bitmap", Write("cut.bmp", Cut(bmp, 200)), kNotLoaded},
        {"a bitmap header only", Write("head.bmp", Cut(bmp, 30)), kNotLoaded},
        {"a truncated GIF", Write("cut.gif", Cut(Gif(40, 30, c), 30)), kNotLoaded},
        {"a corrupt JPEG", Write("bad.jpg", Bytes{0xFF, 0xD8, 0xFF, 0x12, 0x34, 0x00, 0x99, 1, 2}),
         kNotLoaded},
        {"text named .bmp", Write("text.bmp", Bytes(500, 'a')), kNotLoaded},
        {"a PNG (not a texture format)", Write("png.bmp", png), kNotLoaded},
        {"a metafile cut short after its key",
         Write("m.wmf", Bytes{0xD7, 0xCD, 0xC6, 0x9A, 0, 0, 0, 0, 0, 0, 0x10, 0x27, 0x10, 0x27}),
         kNotLoaded},
        {"a huge declared bitmap", Write("huge.bmp", BmpHeader(100000, 100000)), kNotLoaded},
        {"a negative bitmap width", Write("neg.bmp", BmpHeader(-64, 64)), kNotLoaded},
        {"a zero bitmap height", Write("zero.bmp", BmpHeader(64, 0)), kNotLoaded},
        {"a huge declared GIF", Write("huge.gif", Gif(65535, 65535, c, c, 4)), kNotLoaded},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        CTx2_BMP tx(kTxNew, k.path);
        // The values are chosen to differ from what a 32 x 32 diagnostic picture would bring:
        // exponents 7 and 5 mean 128 x 32, and the aspect is 1.25 instead of 1. If the fallback
        // overwrote the user's settings, the checks below would notice.
        ASSERT_TRUE(tx.SetSizeExponents(7, 5));
        tx.SetPictureExponents(8, 8);
        ASSERT_TRUE(tx.SetPicAspect(1.25));
        ASSERT_TRUE(tx.MakeImage());
        EXPECT_EQ(tx.GetWidth(), 128);
        EXPECT_EQ(tx.GetHeight(), 32);
        EXPECT_EQ(tx.GetPicExpX(), 8);
        EXPECT_DOUBLE_EQ(tx.GetPicAspect(), 1.25);
        ExpectAll(tx, k.expected, 0);
    }
}

using test::WmfBuilder;

// The texel at (x, y) of a texture, row 0 at the bottom.
QRgb TexelAt(const CTx& tx, int x, int y) {
    // The coordinates are not checked, so x and y must lie inside the texture. In a texture 256
    // wide, (100, 40) starts at byte (40 x 256 + 100) x 4 = 41360. The texel's alpha is left out
    // and qRgb puts 255 in its place, so results compare directly with qRgb constants.
    const std::uint8_t* t = tx.GetTexels().data() + (std::size_t(y) * tx.GetWidth() + x) * 4;
    return qRgb(t[0], t[1], t[2]);
}

// Being a macro, it reports a failure at the line of the test that uses it. Its arguments are
// evaluated once per channel, so they must be free of side effects.
#define EXPECT_RGB_NEAR(a, b, tol)                                                                 \
    do {                                                                                           \
        EXPECT_NEAR(qRed(a), qRed(b), tol);                                                        \
        EXPECT_NEAR(qGreen(a), qGreen(b), tol);                                                    \
        EXPECT_NEAR(qBlue(a), qBlue(b), tol);                                                      \
    } while (0)

// A placeable metafile of 2 x 1 inches (2000 x 1000 units, 1000 an inch): its upper half one
// colour, its lower half another.
Bytes TwoBandMetafile(QRgb upper, QRgb lower) {
    // The rectangles reach 10 units past the extent so that no background shows at the borders,
    // and the null pen keeps an outline from mixing a third colour in. Here y grows downwards: the
    // band from -10 to 500 is the upper one.
    WmfBuilder wmf(true, 0, 0, 2000, 1000, 1000);
    wmf.NullPen()
        .SolidBrush(qRed(upper), qGreen(upper), qBlue(upper))
        .Rectangle(-10, -10, 2010, 500)
        .SolidBrush(qRed(lower), qGreen(lower), qBlue(lower))
        .Rectangle(-10, 500, 2010, 1010);
    return wmf.Build();
}

// The pixel size follows from 96 pixels an inch: 2000 units at 1000 an inch are 2 inches, or 192
// pixels. Rounding to a power of two then takes 192 up to 256 (the switch is near 181) and 96 up
// to 128 (near 90.5).
TEST_F(PictureDecoderTest, AMetafileIsRenderedAtTheSizeOfItsExtentInItsColours) {
    const QRgb upper = qRgb(30, 160, 90);
    const QRgb lower = qRgb(200, 20, 240);
    const std::string path = Write("bands.wmf", TwoBandMetafile(upper, lower));

    // 2 x 1 inches are 192 x 96 pixels, rendered 256 x 128.
    const std::optional<TxPicture> picture = DecodePictureFile(path, 10);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->FullWidth(), 192);
    EXPECT_EQ(picture->FullHeight(), 96);
    EXPECT_EQ(picture->width, 256);
    EXPECT_EQ(picture->height, 128);

    CTx2_BMP tx(kTxNew, path);
    ASSERT_TRUE(tx.SetSizeExponents(10, 10));
    ASSERT_TRUE(tx.MakeImage());
    EXPECT_EQ(tx.GetIntParam(CTx2_BMP::kLink), 1);
    EXPECT_EQ(tx.GetWidth(), 256);
    EXPECT_EQ(tx.GetHeight(), 128);
    EXPECT_DOUBLE_EQ(tx.GetPicAspect(), 2.0);
    // Texel row 0 is the picture's bottom: the lower band.
    for (int x : {0, 100, 255}) {
        // The bands meet at row 64 of 128. Rows 40 and 90 keep their distance from that seam,
        // where smoothing may mix the colours, so exact equality can be asked for.
        EXPECT_EQ(TexelAt(tx, x, 0), lower) << x;
        EXPECT_EQ(TexelAt(tx, x, 40), lower) << x;
        EXPECT_EQ(TexelAt(tx, x, 90), upper) << x;
        EXPECT_EQ(TexelAt(tx, x, 127), upper) << x;
    }
}

TEST_F(PictureDecoderTest, MetafilesWithoutPlaceableHeaderBitmapsAndTextAreRendered) {
    const QRgb c = qRgb(250, 200, 10);
    const QRgb dib = qRgb(10, 60, 220);
    struct Case {
        const char* what;
        Bytes bytes;
        QRgb centre;
    };
    // Without a placeable header there is no bounding box or unit count, so the picture's extent
    // has to come from the window records. The test fixes no size for it and just asks for a width
    // of at least 16.
    WmfBuilder standard(false);
    standard.WindowOrg(0, 0)
        .WindowExt(400, 300)
        .NullPen()
        .SolidBrush(250, 200, 10)
        .Rectangle(-10, -10, 410, 310);
    // The bitmap covers 250 to 750 of 1000 units in both directions: the centre texel lies in it,
    // while the lower right corner keeps the brush colour. The text below starts at the upper left
    // and leaves both probed texels to the background.
    WmfBuilder bitmap(true, 0, 0, 1000, 1000, 1000);
    bitmap.NullPen()
        .SolidBrush(250, 200, 10)
        .Rectangle(-10, -10, 1010, 1010)
        .Bitmap(250, 250, 500, 500, 8, 8, 10, 60, 220);
    WmfBuilder text(true, 0, 0, 1000, 1000, 1000);
    text.NullPen()
        .SolidBrush(250, 200, 10)
        .Rectangle(-10, -10, 1010, 1010)
        .Font(100)
        .Text(20, 20, "Korvel");
    const Case cases[] = {
        {"a standard metafile", standard.Build(), c},
        {"a bitmap in the middle", bitmap.Build(), dib},
        {"text in a corner", text.Build(), c},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        CTx2_BMP tx(kTxNew, Write("m.wmf", k.bytes));
        ASSERT_TRUE(tx.SetSizeExponents(10, 10));
        ASSERT_TRUE(tx.MakeImage());
        ASSERT_GE(tx.GetWidth(), 16);
        EXPECT_EQ(TexelAt(tx, tx.GetWidth() / 2, tx.GetHeight() / 2), k.centre);
        EXPECT_EQ(TexelAt(tx, tx.GetWidth() - 1, 0), c);
    }
}

// Records whose size is the one given.
Bytes RecordOfSize(std::uint32_t words, std::uint16_t function, std::size_t paramBytes) {
    // A metafile record counts its size in 16-bit words, including its own head of 3 words. With 8
    // parameter bytes the true size would be 7; the callers pass other numbers to make the record
    // lie about its length.
    Bytes r;
    WmfBuilder::Put32(r, words);
    WmfBuilder::Put16(r, function);
    r.insert(r.end(), paramBytes, 0);
    return r;
}

TEST_F(PictureDecoderTest, HostileMetafilesGetTheNotLoadedPicture) {
    const Bytes good = TwoBandMetafile(qRgb(1, 2, 3), qRgb(4, 5, 6));
    // The builder is taken by value, so a temporary can be passed in, and the result is returned
    // as a copy that outlives the parameter the chained calls refer to.
    const auto rect = [](WmfBuilder w) {
        return w.NullPen().SolidBrush(9, 9, 9).Rectangle(0, 0, 9, 9);
    };
    WmfBuilder many(true, 0, 0, 1000, 1000, 1000);
    // The loop includes its upper bound and so adds one record more than the limit, whatever else
    // the builder puts around them.
    for (int i = 0; i <= kWmfMaxRecords; ++i)
        many.Record(WmfBuilder::kSetBkMode, {1});
    // Filled, the polygons of one record become one outline of points + 2 x polygons, which
    // the library counts in 16 bits: past them it wrote beyond its buffer.
    const std::vector<std::vector<std::pair<int, int>>> manyPolygons(
        1058, std::vector<std::pair<int, int>>(60, {10, 10}));
    struct Case {
        const char* what;
        Bytes bytes;
    };
    // Some of the numbers are derived. The box from -30000 to 30000 is 60000 units wide, beyond
    // the 32767 of a signed 16-bit value. The end record takes 6 bytes, so cutting 6 removes just
    // that, and cutting 9 also damages the record before it. The polygons of the last case come to
    // 1058 x 60 + 2 x 1058 = 65596 outline points, which no longer fit in 16 bits.
    const Case cases[] = {
        {"a zero extent", rect(WmfBuilder(true, 0, 0, 0, 1000, 1000)).Build()},
        {"a zero height", rect(WmfBuilder(true, 0, 500, 1000, 500, 1000)).Build()},
        {"a negative extent", rect(WmfBuilder(true, 2000, 0, 0, 1000, 1000)).Build()},
        {"no units an inch", rect(WmfBuilder(true, 0, 0, 1000, 1000, 0)).Build()},
        {"an absurd extent", rect(WmfBuilder(true, -16000, -16000, 16000, 16000, 1)).Build()},
        {"a box wider than 16 bits", rect(WmfBuilder(true, -30000, 0, 30000, 1000, 1000)).Build()},
        {"cut short in a record", Cut(good, good.size() - 9)},
        {"cut short before the end record", Cut(good, good.size() - 6)},
        {"cut short in the header", Cut(good, 30)},
        {"a record larger than the file",
         WmfBuilder().Raw(RecordOfSize(0x7FFFFFFF, WmfBuilder::kRectangle, 8)).Build()},
        {"a record of size 0 (it would never move on)",
         WmfBuilder().Raw(RecordOfSize(0, WmfBuilder::kRectangle, 8)).Build()},
        {"a record shorter than its head",
         WmfBuilder().Raw(RecordOfSize(2, WmfBuilder::kRectangle, 8)).Build()},
        {"a polygon of more points than its record",
         WmfBuilder().Record(WmfBuilder::kPolygon, {30000, 1, 2, 3, 4}).Build()},
        {"a rectangle without its corners",
         WmfBuilder().Record(WmfBuilder::kRectangle, {1}).Build()},
        {"a zero window extent", rect(WmfBuilder(false).WindowExt(0, 100)).Build()},
        {"too many records", many.Build()},
        {"a filled polygon record of more than 32767 outline points",
         WmfBuilder().NullPen().SolidBrush(9, 9, 9).PolyPolygon(manyPolygons).Build()},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // The direct call shows that the decoder itself refuses the file; the texture below shows
        // that the refusal leads to the diagnostic picture.
        EXPECT_FALSE(DecodePictureFile(Write("bad.wmf", k.bytes), 10));
        CTx2_BMP tx(kTxNew, Write("bad.wmf", k.bytes));
        ASSERT_TRUE(tx.SetSizeExponents(6, 6));
        ASSERT_TRUE(tx.MakeImage());
        ExpectAll(tx, kNotLoaded, 0);
    }
}

// Text records as the library plays them: at most 1024 characters of one record are drawn
// (each glyph is rendered anew, so tens of thousands took many seconds), and option bits
// other than the rectangle's do not make the library look for a rectangle that is not there.
TEST_F(PictureDecoderTest, TextRecordsArePlayedWithinTheirLimits) {
    // Every case gets the same background, extent and font, so a difference from the blank picture
    // can only come from what draw adds.
    const auto picture = [](auto&& draw) {
        WmfBuilder w(true, 0, 0, 1000, 1000, 1000);
        w.NullPen().SolidBrush(250, 250, 250).Rectangle(-10, -10, 1010, 1010).Font(100);
        draw(w);
        return w.Build();
    };
    const std::string longer(4000, 'W');
    const std::vector<std::int32_t> advances(longer.size(), 1);
    struct Case {
        const char* what;
        Bytes bytes;
    };
    const Case cases[] = {
        {"TextOut of 4000 characters", picture([&](WmfBuilder& w) { w.Text(0, 500, longer); })},
        {"ExtTextOut of 4000 characters with their advances",
         picture([&](WmfBuilder& w) { w.ExtText(0, 500, longer, 0, advances); })},
        {"ExtTextOut of 4000 characters without advances",
         picture([&](WmfBuilder& w) { w.ExtText(0, 500, longer, 0); })},
        {"ExtTextOut of glyph indexes read right to left, without a rectangle",
         picture([&](WmfBuilder& w) { w.ExtText(100, 500, "Korvel", 0x0090); })},
    };
    // The reference is decoded with the same exponent, 8, as the cases. Otherwise the pixel arrays
    // would differ in length and the inequality below would hold even without any text.
    const auto blank = DecodePictureFile(Write("blank.wmf", picture([](WmfBuilder&) {})), 8);
    ASSERT_TRUE(blank);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const auto decoded = DecodePictureFile(Write("text.wmf", k.bytes), 8);
        ASSERT_TRUE(decoded);
        EXPECT_NE(decoded->rgba, blank->rgba) << "the text is drawn";
    }
}

// In contrast to the refused metafiles, this one has to load: single records that make no sense
// must not cost the user the whole picture. The background is painted first, and the centre texel
// at the end tells whether it survived.
TEST_F(PictureDecoderTest, AMetafileWithLyingHeaderAndWildRecordsStillRendersSafely) {
    const QRgb c = qRgb(120, 130, 140);
    WmfBuilder wmf(true, 0, 0, 1000, 1000, 1000);
    wmf.NullPen()
        .SolidBrush(120, 130, 140)
        .Rectangle(-10, -10, 1010, 1010)
        // A pen and a font far larger than the picture, a flood fill, a region, an escape and
        // a bitmap whose header claims more than its record holds.
        .Pen(32767, 1, 1, 1)
        .Pen(-2, 1, 1, 1) // 65534 to the library
        .Record(WmfBuilder::kRectangle, {1000, 1000, 0, 0})
        .Record(WmfBuilder::kFloodFill, {0, 0, 500, 500})
        .Record(0x06FF, {0, 0, 0, 0, 0, 0, 0, 0})
        .Record(0x0626, {1, 2, 3})
        .Font(32000)
        .Record(WmfBuilder::kSelectObject, {30000})
        .Bitmap(0, 0, 1000, 1000, 8, 8, 255, 0, 0)
        .NullPen();
    Bytes bytes = wmf.Build();
    // The bitmap's width: 4000 pixels, far more than its record holds.
    // (Its header starts 22 + 18 + records before; found by its size field 40.)
    bool patched = false;
    // Looks for the header's size field of 40 followed by a width and a height of 8. The search
    // starts at 40 = 22 + 18, behind both file headers, and ends at the first match. The bound i +
    // 8 keeps the farthest byte read inside the array.
    for (std::size_t i = 40; i + 8 < bytes.size() && !patched; ++i)
        if (bytes[i] == 40 && bytes[i + 1] == 0 && bytes[i + 2] == 0 && bytes[i + 3] == 0 &&
            bytes[i + 4] == 8 && bytes[i + 8] == 8) {
            // A0 0F is 0x0FA0 = 4000 with the low byte first.
            bytes[i + 4] = 0xA0;
            bytes[i + 5] = 0x0F;
            patched = true;
        }
    // Without this check a pattern that was not found would leave an honest bitmap in the file,
    // and the test would no longer try what it is meant to.
    ASSERT_TRUE(patched);
    // The standard header claims the largest record to be of 4 G words and 65535 objects.
    for (std::size_t k = 22 + 12; k < 22 + 18; ++k)
        bytes[k] = 0xFF;

    CTx2_BMP tx(kTxNew, Write("wild.wmf", bytes));
    ASSERT_TRUE(tx.SetSizeExponents(10, 10));
    ASSERT_TRUE(tx.MakeImage());
    // One inch is 96 pixels, rendered as 128. The red bitmap was aimed at the whole picture, so
    // the background colour at the centre shows that the bitmap with the false width was not
    // painted.
    EXPECT_EQ(tx.GetWidth(), 128);
    EXPECT_EQ(TexelAt(tx, 64, 64), c);
}

// Four quadrants: upper left, upper right, lower left, lower right.
constexpr QRgb kQuadrants[4] = {qRgb(220, 30, 30), qRgb(30, 200, 60), qRgb(40, 50, 210),
                                qRgb(200, 200, 200)};

// Rows are computed as the writer asks for them, so the raw 8000 x 6000 photo, 144 MB at three
// bytes a pixel, need not be built in memory here. The sizes are captured by value because the
// returned function outlives this call.
test::JpegRowFill QuadrantRows(int w, int h) {
    return [w, h](int y, std::uint8_t* row) {
        for (int x = 0; x < w; ++x) {
            // The lower half adds 2 and the right half adds 1 to the index. In an 8000 x 6000
            // picture the pixel (6000, 1000) gets 0 + 1, the upper right colour; row 3000 is the
            // first of the lower half.
            const QRgb c = kQuadrants[(y >= h / 2 ? 2 : 0) + (x >= w / 2 ? 1 : 0)];
            row[3 * x] = std::uint8_t(qRed(c));
            row[3 * x + 1] = std::uint8_t(qGreen(c));
            row[3 * x + 2] = std::uint8_t(qBlue(c));
        }
    };
}

TEST_F(PictureDecoderTest, FullSizePhotosAreDecodedToTheirRenderedSize) {
    struct Case {
        int w, h;
        int renderedW, renderedH;
        int metadataSegments; // of 64 KiB each, between the start and the frame header
    };
    // A 48-megapixel photo, a panorama with a side over 16384, and the photo with 2 MiB of
    // metadata before its frame header.
    for (const Case& k : {Case{8000, 6000, 1024, 1024, 0}, Case{20000, 500, 1024, 512, 0},
                          Case{8000, 6000, 1024, 1024, 32}}) {
        SCOPED_TRACE(std::to_string(k.w) + " x " + std::to_string(k.h) + ", " +
                     std::to_string(k.metadataSegments) + " metadata segments");
        const std::string path = (m_dir / "photo.jpg").string();
        ASSERT_TRUE(test::WriteJpeg(path, k.w, k.h, QuadrantRows(k.w, k.h)));
        if (k.metadataSegments > 0) {
            std::ifstream in(path, std::ios::binary);
            Bytes jpeg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            // A JPEG segment's length field counts itself but not the marker, so FF FF stands for
            // 65535 bytes after the two marker bytes. Thirty-two of them add 32 x 65537 = 2097184
            // bytes. They go in at offset 2, right behind the start marker, so a reader has to
            // pass them all before it learns the picture's size.
            Bytes app{0xFF, 0xEF, 0xFF, 0xFF};
            app.resize(2 + 0xFFFF, 0x41);
            for (int i = 0; i < k.metadataSegments; ++i)
                jpeg.insert(jpeg.begin() + 2, app.begin(), app.end());
            Write("photo.jpg", jpeg);
        }
        const std::optional<TxPicture> picture = DecodePictureFile(path, 10);
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->FullWidth(), k.w);
        EXPECT_EQ(picture->FullHeight(), k.h);
        EXPECT_EQ(picture->width, k.renderedW);
        EXPECT_EQ(picture->height, k.renderedH);

        CTx2_BMP tx(kTxNew, path);
        ASSERT_TRUE(tx.SetSizeExponents(10, 10));
        ASSERT_TRUE(tx.MakeImage());
        EXPECT_EQ(tx.GetIntParam(CTx2_BMP::kLink), 1);
        EXPECT_EQ(tx.GetWidth(), k.renderedW);
        EXPECT_EQ(tx.GetHeight(), k.renderedH);
        // The aspect comes from the full size, not from the rendered one: the panorama gives 20000
        // / 500 = 40, although its texture of 1024 x 512 has a ratio of 2.
        EXPECT_DOUBLE_EQ(tx.GetPicAspect(), double(k.w) / k.h);
        // Texel row 0 is the bottom: the lower quadrants.
        const int qx = tx.GetWidth() / 4;
        // The probes sit at the quarter points, the middle of each quadrant, far from the seams
        // where scaling and JPEG blocks mix neighbouring colours.
        const int qy = tx.GetHeight() / 4;
        EXPECT_RGB_NEAR(TexelAt(tx, qx, qy), kQuadrants[2], 6);
        EXPECT_RGB_NEAR(TexelAt(tx, 3 * qx, qy), kQuadrants[3], 6);
        EXPECT_RGB_NEAR(TexelAt(tx, qx, 3 * qy), kQuadrants[0], 6);
        EXPECT_RGB_NEAR(TexelAt(tx, 3 * qx, 3 * qy), kQuadrants[1], 6);
    }
}

// Compares two routes to the same texture: the loader, which lets the reader shrink the photo
// while decoding, and a full decode passed through PictureToTexels. They may round differently but
// must not shift, flip or recolour the picture.
TEST_F(PictureDecoderTest, AScaledDecodeGivesTheTexelsOfAWholeDecodeScaled) {
    // Smooth colour ramps, decoded at a quarter by the reader.
    constexpr int kW = 4096;
    constexpr int kH = 3072;
    const std::string path = (m_dir / "ramps.jpg").string();
    ASSERT_TRUE(test::WriteJpeg(
        path, kW, kH,
        [](int y, std::uint8_t* row) {
            // Each channel has its own ramp, so swapped axes or channels would show. The last one
            // falls along both axes; x + y is at most 7166 of 7168, which keeps it from going
            // below zero.
            for (int x = 0; x < kW; ++x) {
                row[3 * x] = std::uint8_t(x * 255 / (kW - 1));
                row[3 * x + 1] = std::uint8_t(y * 255 / (kH - 1));
                row[3 * x + 2] = std::uint8_t(255 - (x + y) * 255 / (kW + kH));
            }
        },
        95));
    CTx2_BMP tx(kTxNew, path);
    ASSERT_TRUE(tx.SetSizeExponents(10, 10));
    ASSERT_TRUE(tx.MakeImage());
    // The reference below is scaled to a fixed 1024 x 1024, so the comparison means something only
    // if the texture has this size.
    ASSERT_EQ(tx.GetWidth(), 1024);
    ASSERT_EQ(tx.GetHeight(), 1024);

    // The reference, decoded whole (copied row by row, so that the picture is held twice at
    // most).
    QImage whole(QString::fromStdString(path));
    ASSERT_EQ(whole.size(), QSize(kW, kH));
    // The rows are read as QRgb values below, which needs a format of 32 bits a pixel.
    ASSERT_EQ(whole.format(), QImage::Format_RGB32);
    TxPicture reference;
    reference.width = kW;
    reference.height = kH;
    reference.rgba.resize(std::size_t(kW) * kH * 4);
    // QRgb packs its channels into one integer whose byte order in memory depends on the machine,
    // so they are taken out one by one to get R, G, B, A instead of being copied as a block.
    for (int y = 0; y < kH; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(whole.constScanLine(y));
        std::uint8_t* out = reference.rgba.data() + std::size_t(y) * kW * 4;
        for (int x = 0; x < kW; ++x) {
            out[4 * x] = std::uint8_t(qRed(line[x]));
            out[4 * x + 1] = std::uint8_t(qGreen(line[x]));
            out[4 * x + 2] = std::uint8_t(qBlue(line[x]));
            out[4 * x + 3] = 255;
        }
    }
    // Frees the first 48 MiB copy (4096 x 3072 x 4 bytes) before scaling starts.
    whole = QImage();
    // The texture's own alpha is passed in because the loop below compares alpha bytes as well as
    // colours.
    const std::vector<std::uint8_t> expected =
        PictureToTexels(reference, 1024, 1024, tx.GetAlphaByte());
    const auto texels = tx.GetTexels();
    ASSERT_EQ(texels.size(), expected.size());
    int worst = 0;
    for (std::size_t i = 0; i < expected.size(); ++i)
        worst = std::max(worst, std::abs(int(texels[i]) - int(expected[i])));
    EXPECT_LE(worst, 3);
}

// A loader that judged by file size, or read the file whole, would refuse or waste memory here.
// The bitmap ends long before the file does, and the zeros after it must not matter.
TEST_F(PictureDecoderTest, AFileOver256MiBWithAPictureAtItsStartLoads) {
    const QRgb c = qRgb(70, 140, 210);
    const std::string path = Write("sparse.bmp", Encode(SolidImage(64, 32, c), "bmp"));
    // Holes up to 300 MiB after the bitmap.
    ASSERT_EQ(::truncate(path.c_str(), off_t(300) << 20), 0);
    CTx2_BMP tx(kTxNew, path);
    ASSERT_TRUE(tx.SetSizeExponents(10, 10));
    ASSERT_TRUE(tx.MakeImage());
    EXPECT_EQ(tx.GetIntParam(CTx2_BMP::kLink), 1);
    EXPECT_EQ(tx.GetWidth(), 64);
    EXPECT_EQ(tx.GetHeight(), 32);
    ExpectAll(tx, c, 0);
}

// The callback is the stop signal: false lets the next record play, true ends the rendering
// without a picture.
TEST(WmfDeadline, PlayingStopsOnceTheDeadlineHasPassed) {
    WmfBuilder wmf;
    wmf.NullPen().SolidBrush(1, 2, 3);
    for (int i = 0; i < 50; ++i)
        wmf.Rectangle(0, 0, 1000, 1000);
    const Bytes bytes = wmf.Build();
    // Asked after each of the 54 records.
    int asked = 0;
    EXPECT_TRUE(RenderMetafile(bytes, 6, [&asked] {
        ++asked;
        return false;
    }));
    EXPECT_EQ(asked, 54);
    asked = 0;
    // The count staying at 10 shows that playing really ends at the first true, and that the
    // callback is not asked again afterwards.
    EXPECT_FALSE(RenderMetafile(bytes, 6, [&asked] { return ++asked == 10; }));
    EXPECT_EQ(asked, 10);

    // The first pair of parentheses makes the deadline and the second asks it. A limit of zero
    // seconds has to count as passed at the very first question.
    EXPECT_TRUE(WmfDeadlineAfter(std::chrono::seconds(0))());
    EXPECT_FALSE(WmfDeadlineAfter(std::chrono::hours(1))());
}

// A progressive JPEG of 64 x 64 pixels whose frame header then claims side x side.
Bytes ProgressiveJpeg(QRgb c, int side) {
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(true);
    EXPECT_TRUE(writer.write(SolidImage(64, 64, c)));
    Bytes b(data.begin(), data.end());
    // FF C2 marks a progressive frame header. Behind it come two length bytes and one of
    // precision, then height and width, high byte first: 12000 = 0x2EE0 is written as 2E E0 at i +
    // 5 and again at i + 7. Only the claimed size changes, so the file stays tiny.
    for (std::size_t i = 2; i + 9 < b.size(); ++i)
        if (b[i] == 0xFF && b[i + 1] == 0xC2) {
            b[i + 5] = b[i + 7] = std::uint8_t(side >> 8);
            b[i + 6] = b[i + 8] = std::uint8_t(side);
            return b;
        }
    ADD_FAILURE() << "no progressive frame";
    return b;
}

// The small picture passes through the same patching with its true side of 64 and loads, so the
// refusal of the large one is due to its claimed size and not to the progressive format or the
// edit.
TEST_F(PictureDecoderTest, AProgressiveJpegIsRefusedWhenItsCoefficientsExceedTheBudget) {
    const QRgb c = qRgb(90, 180, 45);
    CTx2_BMP small(kTxNew, Write("small.jpg", ProgressiveJpeg(c, 64)));
    ASSERT_TRUE(small.SetSizeExponents(6, 6));
    ASSERT_TRUE(small.MakeImage());
    ExpectAll(small, c, 4);
    // 12000 x 12000 progressive: libjpeg would hold 430 MB of coefficients for it.
    CTx2_BMP huge(kTxNew, Write("huge.jpg", ProgressiveJpeg(c, 12000)));
    ASSERT_TRUE(huge.SetSizeExponents(6, 6));
    ASSERT_TRUE(huge.MakeImage());
    ExpectAll(huge, kNotLoaded, 0);
}

// The picture reaches OpenGL: level 0 of the uploaded texture holds it.
class PictureUploadTest : public GLTest {
protected:
    // A skip inside the base SetUp returns from that function alone, so it has to be asked for
    // again here; without a context there is nothing to build the texture space on.
    void SetUp() override {
        GLTest::SetUp();
        if (IsSkipped())
            return;
        ASSERT_TRUE(m_dir.isValid());
        space = std::make_unique<CGLTextureSpace>(m_gl.Context());
        InstallPictureDecoder();
        TxPaths() = {};
    }
    // Also runs after a skipped SetUp, when space is still null, which reset accepts. The texture
    // space goes before the base class tears down, since it was built on that context.
    void TearDown() override {
        RemovePictureDecoder();
        TxPaths() = {};
        space.reset();
        GLTest::TearDown();
    }
    // The texture takes its path as a byte string, so the name is converted to the encoding Qt
    // uses for files on this system.
    std::string Save(const QString& name, const QImage& image) {
        const QString path = m_dir.filePath(name);
        EXPECT_TRUE(image.save(path, "BMP"));
        return QFile::encodeName(path).toStdString();
    }
    QTemporaryDir m_dir;
    std::unique_ptr<CGLTextureSpace> space;
};

TEST_F(PictureUploadTest, ThePictureIsTheTextureAndAMissingDiagnosticUploadsNothing) {
    CTx2_BMP tx(kTxNew, Save(QStringLiteral("p.bmp"), SolidImage(40, 20, qRgb(200, 40, 10))));
    ASSERT_TRUE(tx.SetSizeExponents(5, 4));
    // No MakeImage call comes before this: the upload makes the image itself. The 40 x 20 picture
    // becomes 32 x 16, the nearest powers of two.
    ASSERT_TRUE(UploadTexture(tx, space->ReleaseFunction()));
    ASSERT_NE(tx.GetGLName(), 0u);
    glBindTexture(GL_TEXTURE_2D, tx.GetGLName());
    GLint w = 0, h = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
    ASSERT_EQ(w, 32);
    ASSERT_EQ(h, 16);
    std::vector<std::uint8_t> level(std::size_t(w) * h * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Reads the texture back as OpenGL holds it, so the test covers the upload and not just the
    // texels in memory. The buffer has to hold w x h x 4 bytes, here 2048.
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, level.data());
    for (std::size_t i = 0; i < level.size(); i += 4) {
        ASSERT_EQ(level[i], 200);
        ASSERT_EQ(level[i + 1], 40);
        ASSERT_EQ(level[i + 2], 10);
        ASSERT_EQ(level[i + 3], tx.GetAlphaByte());
    }

    // A link to a missing file without the "not found" picture: no GL name, and not retried.
    CTx2_BMP lost(kTxNew,
                  QFile::encodeName(m_dir.filePath(QStringLiteral("gone.bmp"))).toStdString());
    // SetUp cleared the diagnostic paths, so there is no picture to fall back on. The failed
    // upload still marks the texture as current, and the second call therefore returns true
    // without a new attempt. True thus means that nothing is left to do, not that a GL name
    // exists.
    EXPECT_FALSE(UploadTexture(lost, space->ReleaseFunction()));
    EXPECT_EQ(lost.GetGLName(), 0u);
    EXPECT_EQ(lost.GetUploadState(), TXS_CURRENT);
    EXPECT_TRUE(UploadTexture(lost, space->ReleaseFunction()));
    // Done here, while the context and the texture space still exist; both go in TearDown, after
    // the test body has ended.
    tx.DeleteGLTexture();
}

} // namespace
} // namespace korvel::test
