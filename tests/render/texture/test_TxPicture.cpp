#include <cstdint>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "render/texture/TxPicture.h"

namespace korvel {
namespace {

TxPicture Solid(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    TxPicture p;
    p.width = w;
    p.height = h;
    for (int i = 0; i < w * h; ++i)
        p.rgba.insert(p.rgba.end(), {r, g, b, a});
    return p;
}

void SetPixel(TxPicture& p, int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    std::uint8_t* q = p.rgba.data() + (std::size_t(y) * p.width + x) * 4;
    q[0] = r, q[1] = g, q[2] = b, q[3] = 255;
}

std::tuple<int, int, int, int> Texel(const std::vector<std::uint8_t>& t, int w, int x, int y) {
    const std::uint8_t* q = t.data() + (std::size_t(y) * w + x) * 4;
    return {q[0], q[1], q[2], q[3]};
}

TEST(PictureSideExponent, IsTheNearestPowerOfTwoWithHalvesRoundedUp) {
    const std::tuple<int, int, int> cases[] = {
        // pixels, limit, exponent
        {362, 10, 8}, {363, 10, 9}, {300, 10, 8}, {200, 10, 8},        {360, 10, 8},   {180, 10, 7},
        {256, 10, 8}, {1, 10, 2},   {5, 10, 2},   {6, 10, 3},          {4000, 10, 10}, {4000, 6, 6},
        {363, 8, 8},  {0, 10, 2},   {-7, 10, 2},  {2147483647, 10, 10}};
    for (auto [pixels, limit, e] : cases)
        EXPECT_EQ(PictureSideExponent(pixels, limit), e) << pixels << " within " << limit;
}

TEST(PictureSize, OnlyWhatCannotBeDecodedWithinTheBudgetIsRefused) {
    // Photos and panoramas of any shape fit; the old side and pixel limits are gone.
    for (auto [w, h] : {std::tuple<std::int64_t, std::int64_t>{1, 1},
                        {8000, 6000},
                        {20000, 500},
                        {100000, 600},
                        {8192, 8192},
                        {kTxPictureDecodeBudgetBytes / 4, 1}})
        EXPECT_TRUE(PictureFitsDecodeBudget(w, h)) << w << " x " << h;
    for (auto [w, h] : {std::tuple<std::int64_t, std::int64_t>{0, 10},
                        {10, 0},
                        {-1, 10},
                        {10, -1},
                        {8192, 8193},
                        {kTxPictureDecodeBudgetBytes / 4 + 1, 1},
                        {1, 1LL << 40},
                        {1LL << 31, 1LL << 31},
                        {INT64_MAX, INT64_MAX}})
        EXPECT_FALSE(PictureFitsDecodeBudget(w, h)) << w << " x " << h;
}

TEST(PictureAspect, IsWidthOverHeightAndSafeForEmptySides) {
    EXPECT_DOUBLE_EQ(PictureAspect(300, 200), 1.5);
    EXPECT_DOUBLE_EQ(PictureAspect(0, 200), 1.0);
    EXPECT_DOUBLE_EQ(PictureAspect(300, 0), 1.0);
}

TEST(PictureToTexels, ASingleColourStaysThatColourAtEverySize) {
    const TxPicture red = Solid(300, 200, 201, 17, 99, 255);
    for (auto [w, h] : {std::tuple{256, 256}, {4, 4}, {1024, 512}, {32, 1024}, {300, 200}}) {
        SCOPED_TRACE(testing::Message() << w << " x " << h);
        const std::vector<std::uint8_t> t = PictureToTexels(red, w, h, 77);
        ASSERT_EQ(t.size(), std::size_t(w) * h * 4);
        for (std::size_t i = 0; i < t.size(); i += 4) {
            ASSERT_EQ(t[i], 201);
            ASSERT_EQ(t[i + 1], 17);
            ASSERT_EQ(t[i + 2], 99);
            ASSERT_EQ(t[i + 3], 77);
        }
    }
}

TEST(PictureToTexels, TheBottomRowBecomesTexelRowZero) {
    // 2 x 2: top left red, top right green, bottom left blue, bottom right white.
    TxPicture p = Solid(2, 2, 0, 0, 0, 255);
    SetPixel(p, 0, 0, 255, 0, 0);
    SetPixel(p, 1, 0, 0, 255, 0);
    SetPixel(p, 0, 1, 0, 0, 255);
    SetPixel(p, 1, 1, 255, 255, 255);
    const std::vector<std::uint8_t> t = PictureToTexels(p, 2, 2, 255);
    EXPECT_EQ(Texel(t, 2, 0, 0), std::make_tuple(0, 0, 255, 255));
    EXPECT_EQ(Texel(t, 2, 1, 0), std::make_tuple(255, 255, 255, 255));
    EXPECT_EQ(Texel(t, 2, 0, 1), std::make_tuple(255, 0, 0, 255));
    EXPECT_EQ(Texel(t, 2, 1, 1), std::make_tuple(0, 255, 0, 255));
}

TEST(PictureToTexels, ShrinkingAveragesTheCoveredPixels) {
    // Columns alternate black and white: every texel of the halved picture is mid grey.
    TxPicture p = Solid(8, 4, 0, 0, 0, 255);
    for (int y = 0; y < 4; ++y)
        for (int x = 1; x < 8; x += 2)
            SetPixel(p, x, y, 255, 255, 255);
    const std::vector<std::uint8_t> t = PictureToTexels(p, 4, 4, 255);
    for (std::size_t i = 0; i < t.size(); i += 4)
        EXPECT_NEAR(t[i], 128, 1);
    // A left half red and a right half blue keep their halves when enlarged.
    TxPicture halves = Solid(2, 1, 255, 0, 0, 255);
    SetPixel(halves, 1, 0, 0, 0, 255);
    const std::vector<std::uint8_t> big = PictureToTexels(halves, 16, 4, 255);
    EXPECT_EQ(Texel(big, 16, 0, 0), std::make_tuple(255, 0, 0, 255));
    EXPECT_EQ(Texel(big, 16, 15, 3), std::make_tuple(0, 0, 255, 255));
}

TEST(PictureToTexels, TransparentPartsBecomeBlack) {
    TxPicture p = Solid(4, 4, 255, 255, 255, 0);
    SetPixel(p, 0, 0, 10, 20, 30);
    const std::vector<std::uint8_t> t = PictureToTexels(p, 4, 4, 128);
    EXPECT_EQ(Texel(t, 4, 0, 3), std::make_tuple(10, 20, 30, 128));
    EXPECT_EQ(Texel(t, 4, 2, 2), std::make_tuple(0, 0, 0, 128));
    // Half transparent white is mid grey.
    const std::vector<std::uint8_t> half =
        PictureToTexels(Solid(3, 3, 255, 255, 255, 128), 4, 4, 9);
    EXPECT_EQ(Texel(half, 4, 1, 1), std::make_tuple(128, 128, 128, 9));
}

TEST(PictureToTexels, RefusesInvalidInput) {
    TxPicture broken = Solid(4, 4, 1, 2, 3, 255);
    broken.rgba.pop_back();
    EXPECT_TRUE(PictureToTexels(broken, 4, 4, 255).empty());
    EXPECT_TRUE(PictureToTexels(Solid(4, 4, 1, 2, 3, 255), 0, 4, 255).empty());
    EXPECT_TRUE(PictureToTexels(TxPicture{}, 4, 4, 255).empty());
}

} // namespace
} // namespace korvel

namespace korvel {
namespace {

// The 54 header bytes of an uncompressed bitmap of w x h pixels of bpp bits.
std::vector<std::uint8_t> BitmapHead(std::int32_t w, std::int32_t h, int bpp, int compression = 0) {
    std::vector<std::uint8_t> b(54, 0);
    auto put = [&b](std::size_t at, std::uint32_t v, int n) {
        for (int k = 0; k < n; ++k)
            b[at + k] = std::uint8_t(v >> (8 * k));
    };
    b[0] = 'B', b[1] = 'M';
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, std::uint32_t(w), 4);
    put(22, std::uint32_t(h), 4);
    put(26, 1, 2);
    put(28, std::uint32_t(bpp), 2);
    put(30, std::uint32_t(compression), 4);
    return b;
}

// A JPEG's head up to its first scan header: a frame of w x h with luminance sampled 2 x 2 and
// two chroma components 1 x 1, and a first scan of the given number of components.
std::vector<std::uint8_t> JpegHead(std::uint8_t frameMarker, int w, int h, int scanComponents) {
    std::vector<std::uint8_t> b = {0xFF, 0xD8, 0xFF, 0xE0, 0, 4, 'J', 'F'};
    b.insert(b.end(),
             {0xFF, frameMarker, 0, 17, 8, std::uint8_t(h >> 8), std::uint8_t(h),
              std::uint8_t(w >> 8), std::uint8_t(w), 3, 1, 0x22, 0, 2, 0x11, 1, 3, 0x11, 1});
    b.insert(b.end(),
             {0xFF, 0xDA, 0, std::uint8_t(6 + 2 * scanComponents), std::uint8_t(scanComponents)});
    for (int c = 0; c < scanComponents; ++c)
        b.insert(b.end(), {std::uint8_t(c + 1), 0});
    b.insert(b.end(), {0, 63, 0});
    return b;
}

TEST(JpegBufferedCoefficientBytes, OnlyJpegsDecodedWholeHoldTheirCoefficients) {
    // 4000 x 3000: luminance 500 x 376 blocks (padded to its 2 x 2 units), chroma 250 x 188 each.
    constexpr std::int64_t kBytes = (500 * 376 + 2 * 250 * 188) * 128;
    EXPECT_EQ(JpegBufferedCoefficientBytes(JpegHead(0xC0, 4000, 3000, 3), 4000, 3000), 0);
    EXPECT_EQ(JpegBufferedCoefficientBytes(JpegHead(0xC2, 4000, 3000, 3), 4000, 3000), kBytes);
    EXPECT_EQ(JpegBufferedCoefficientBytes(JpegHead(0xC0, 4000, 3000, 1), 4000, 3000), kBytes);
    // A progressive 12000 x 12000 holds more than the budget; a 48-megapixel one does not.
    EXPECT_GT(JpegBufferedCoefficientBytes(JpegHead(0xC2, 12000, 12000, 1), 12000, 12000),
              kTxPictureDecodeBudgetBytes);
    EXPECT_LT(JpegBufferedCoefficientBytes(JpegHead(0xC2, 8000, 6000, 1), 8000, 6000),
              kTxPictureDecodeBudgetBytes);
    // Without its headers: the worst case, 3 components of 8 x 8 blocks unsampled.
    const std::vector<std::uint8_t> cut = JpegHead(0xC2, 4000, 3000, 3);
    EXPECT_EQ(JpegBufferedCoefficientBytes(std::span(cut).first(12), 800, 80), 100 * 10 * 128 * 3);
    EXPECT_EQ(JpegBufferedCoefficientBytes({}, 800, 80), 100 * 10 * 128 * 3);
}

TEST(IsTruncatedBitmap, ComparesThePixelBytesWithTheFileSize) {
    // 3 x 2 at 24 bits: rows of 12 bytes (9 padded to 4), 24 bytes of pixels after 54.
    EXPECT_FALSE(IsTruncatedBitmap(BitmapHead(3, 2, 24), 78));
    EXPECT_TRUE(IsTruncatedBitmap(BitmapHead(3, 2, 24), 77));
    EXPECT_FALSE(IsTruncatedBitmap(BitmapHead(3, -2, 24), 78)); // top-down
    EXPECT_TRUE(IsTruncatedBitmap(BitmapHead(100000, 100000, 24), 1 << 20));
    EXPECT_FALSE(IsTruncatedBitmap(BitmapHead(100000, 100000, 8, 1), 100)); // run-length
    // The largest sides a header can declare: their pixel bytes exceed 64 bits.
    EXPECT_TRUE(IsTruncatedBitmap(BitmapHead(INT32_MAX, INT32_MAX, 32), 1 << 20));
    EXPECT_TRUE(IsTruncatedBitmap(BitmapHead(INT32_MAX, INT32_MIN, 32), 1 << 20));
    const std::vector<std::uint8_t> head = BitmapHead(3, 2, 24);
    EXPECT_TRUE(IsTruncatedBitmap(std::span(head).first(20), 20));
    const std::vector<std::uint8_t> gif = {'G', 'I', 'F', '8', '9', 'a'};
    EXPECT_FALSE(IsTruncatedBitmap(gif, 6));
}

} // namespace
} // namespace korvel
