/*
 * Pins down how texture sizes are limited and stored, how the texel buffer follows them, and which
 * rectangles cover the clamped edges on the mipmap levels. The limit tests share a fixture whose
 * limit starts at 64 texels; raising it first decides how far the exponents given to a CTx
 * constructor or to SetSizeExponents are cut. The edge tests depend on no limit: they call free
 * functions with plain sizes and check the rectangles against written-out lists and by painting
 * them into an in-memory mipmap chain.
 */
#include <climits>
#include <set>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "TxTestSupport.h"
#include "render/texture/CTx.h"
#include "render/texture/TxImage.h"

namespace korvel {
namespace {

using test::TextureLimitTest;

using TxLimits = TextureLimitTest;

TEST_F(TxLimits, StartsAt64TexelsBeforeAnyView) {
    EXPECT_EQ(MaxTextureSize(), 64);
    EXPECT_EQ(MaxTextureExp(), 6);
    EXPECT_EQ(TextureExpLimit(), 6);
}

// The size is rounded down to a power of two, the exponent is its base-2 logarithm, and the limit
// is that exponent capped at 10. So 100 gives 64, 6 and 6, while 16384 gives exponent 14 but limit
// 10. INT_MAX ends at 1 << 30 because the next power does not fit an int.
TEST_F(TxLimits, KeepsTheLargestPowerOfTwoNotAboveTheContextLimit) {
    struct Case {
        int glMax;
        int size;
        int exp;
        int limit;
    };
    const Case cases[] = {
        {4, 4, 2, 2},           {64, 64, 6, 6},    {100, 64, 6, 6},           {2048, 2048, 11, 10},
        {16384, 16384, 14, 10}, {1023, 512, 9, 9}, {INT_MAX, 1 << 30, 30, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.glMax);
        // A refused call would leave the previous case's limit in place, so the checks below would
        // compare the wrong values.
        ASSERT_TRUE(SetMaxTextureSize(c.glMax));
        EXPECT_EQ(MaxTextureSize(), c.size);
        EXPECT_EQ(MaxTextureExp(), c.exp);
        EXPECT_EQ(TextureExpLimit(), c.limit);
    }
}

TEST_F(TxLimits, RefusesAContextWithoutUsableLimit) {
    // Starting from 11 rather than the initial 6 shows that a refusal keeps the current limit and
    // does not fall back to 64.
    SetLimitExp(11);
    for (int bad : {3, 0, -1, INT_MIN}) {
        EXPECT_FALSE(SetMaxTextureSize(bad));
        EXPECT_EQ(MaxTextureSize(), 2048);
        EXPECT_EQ(MaxTextureExp(), 11);
    }
}

// The lower bound is exponent 2, that is 4 texels, and the upper one moves with the limit, here 8.
TEST_F(TxLimits, ExponentsAreClampedIntoFourToTheLimit) {
    SetLimitExp(8);
    const std::tuple<int, int> cases[] = {{-5, 2}, {0, 2}, {2, 2}, {7, 7}, {8, 8}, {9, 8}, {99, 8}};
    for (auto [in, out] : cases) {
        EXPECT_EQ(ClampTextureExp(in), out) << in;
    }
}

TEST_F(TxLimits, SizeExponentsOf2DTextureFollowTheLimit) {
    SetLimitExp(11);
    CTx tx(2, 6, 6);
    // Limit exponent 11 is capped at 10, so 12 becomes 10 and 1 is raised to 2. The call still
    // returns true: out-of-range exponents are adjusted, not refused.
    EXPECT_TRUE(tx.SetSizeExponents(12, 1));
    EXPECT_EQ(tx.GetExpX(), 10);
    EXPECT_EQ(tx.GetExpY(), 2);
    EXPECT_EQ(tx.GetWidth(), 1024);
    EXPECT_EQ(tx.GetHeight(), 4);
    EXPECT_EQ(tx.GetTexelCount(), 4096);
}

TEST_F(TxLimits, BeforeAnyViewTexturesAreAtMost64Texels) {
    CTx tx(2, 10, 9);
    EXPECT_EQ(tx.GetWidth(), 64);
    EXPECT_EQ(tx.GetHeight(), 64);
    CTx line(1, 8, 0);
    EXPECT_EQ(line.GetWidth(), 64);
}

// The Y exponent is ignored for a 1D texture, even where it lies outside the range a 2D one is
// clamped to.
TEST_F(TxLimits, OneDimensionalTextureHasHeightOneForAnyExponentY) {
    SetLimitExp(10);
    for (int ey : {-3, 0, 1, 5, 10, 40}) {
        CTx tx(1, 7, ey);
        EXPECT_TRUE(tx.Is1D());
        EXPECT_EQ(tx.GetExpY(), 0);
        EXPECT_EQ(tx.GetHeight(), 1);
        EXPECT_EQ(tx.GetWidth(), 128);
        EXPECT_EQ(tx.GetTexelCount(), 128);
    }
}

TEST_F(TxLimits, SingleExponentSettersAcceptTwoToTenWhateverTheLimit) {
    CTx tx(2, 4, 4); // limit 6; the caller applies it when stepping
    // Unlike SetSizeExponents, the single setters refuse a value outside 2 to 10 and keep the old
    // one.
    EXPECT_FALSE(tx.SetExpX(1));
    EXPECT_FALSE(tx.SetExpX(11));
    EXPECT_EQ(tx.GetExpX(), 4);
    EXPECT_TRUE(tx.SetExpX(10));
    EXPECT_EQ(tx.GetWidth(), 1024);
    EXPECT_EQ(tx.GetTexelCount(), 1024 * 16);
    EXPECT_TRUE(tx.SetExpY(2));
    EXPECT_EQ(tx.GetTexelCount(), 1024 * 4);
    EXPECT_FALSE(tx.SetExpY(11));

    CTx line(1, 4, 0);
    // 5 would be fine for a 2D texture; a 1D one refuses it because its height must stay 1.
    EXPECT_FALSE(line.SetExpY(5));
    EXPECT_EQ(line.GetHeight(), 1);
    EXPECT_TRUE(line.SetExpX(9));
    EXPECT_EQ(line.GetTexelCount(), 512);
}

TEST_F(TxLimits, ChangingTheTargetKeepsSizeConsistent) {
    SetLimitExp(10);
    CTx tx(2, 7, 5);
    EXPECT_TRUE(tx.SetTarget(kTxTexture1D));
    EXPECT_EQ(tx.GetExpY(), 0);
    EXPECT_EQ(tx.GetTexelCount(), 128);
    EXPECT_TRUE(tx.SetTarget(kTxTexture2D));
    // The former Y exponent 5 is not remembered. Going through 1D leaves 0, which 2D does not
    // allow, so the smallest exponent 2 takes its place: 128 x 4 = 512 texels.
    EXPECT_EQ(tx.GetExpY(), 2);
    EXPECT_EQ(tx.GetTexelCount(), 512);
    EXPECT_FALSE(tx.SetTarget(0x1234));
    EXPECT_TRUE(tx.Is2D());
}

TEST(TxTexels, BufferFollowsTheSizeAndIsFreedAgain) {
    CTx tx(2, 3, 2);
    EXPECT_FALSE(tx.HasTexels());
    EXPECT_FALSE(tx.FillTexels(1, 2, 3, 4));
    ASSERT_TRUE(tx.AllocTexels());
    // 8 x 4 texels of four bytes each.
    EXPECT_EQ(tx.GetTexels().size(), 8u * 4u * 4u);
    ASSERT_TRUE(tx.FillTexels(10, 20, 30, 40));
    const auto texels = tx.GetTexels();
    for (std::size_t k = 0; k < texels.size(); k += 4) {
        ASSERT_EQ(texels[k], 10);
        ASSERT_EQ(texels[k + 1], 20);
        ASSERT_EQ(texels[k + 2], 30);
        ASSERT_EQ(texels[k + 3], 40);
    }
    // A new size gives a buffer of the new size.
    tx.SetExpX(2);
    ASSERT_TRUE(tx.AllocTexels());
    EXPECT_EQ(tx.GetTexels().size(), 4u * 4u * 4u);
    tx.FreeTexels();
    EXPECT_FALSE(tx.HasTexels());
    EXPECT_TRUE(tx.GetTexels().empty());
}

// A clamped S edge is a column and needs h texels, a clamped T edge is a row and needs w; with
// both, the longer one counts, so 8 x 128 needs 128. In 1D a clamped S edge is a single texel and
// T has no effect.
TEST(TxEdges, StripLength) {
    struct Case {
        bool is2D, clampS, clampT;
        int w, h, n;
    };
    const Case cases[] = {
        {false, false, false, 64, 1, 0}, {false, true, false, 64, 1, 1},
        {false, false, true, 64, 1, 0},  {true, false, false, 64, 16, 0},
        {true, true, false, 64, 16, 16}, {true, false, true, 64, 16, 64},
        {true, true, true, 64, 16, 64},  {true, true, true, 8, 128, 128},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EdgeStripLength(c.is2D, c.clampS, c.clampT, c.w, c.h), c.n)
            << c.is2D << c.clampS << c.clampT << " " << c.w << "x" << c.h;
    }
}

// A mipmap chain in memory: level sizes halve down to 1 x 1, each side staying 1
// once it got there. Rects are painted into it and the painted texels compared
// with the clamped edges every level must show.
struct MipChain {
    // Both vectors are indexed by level, with level 0 the full size.
    std::vector<std::pair<int, int>> sizes;
    std::vector<std::vector<char>> painted;

    MipChain(int w, int h) {
        for (;;) {
            sizes.emplace_back(w, h);
            painted.emplace_back(static_cast<std::size_t>(w * h), 0);
            if (w == 1 && h == 1) {
                break;
            }
            // Without the lower bound of 1, the short side of 16 x 4 would drop to 0 and the loop
            // would never meet 1 x 1. With it the levels are 16 x 4, 8 x 2, 4 x 1, 2 x 1 and 1 x
            // 1.
            w = std::max(1, w / 2);
            h = std::max(1, h / 2);
        }
    }

    void Paint(const TxEdgeRect& r) {
        // The bounds are checked before painted is indexed. A failed ASSERT leaves only Paint, so
        // the calling test carries on with the next rectangle.
        ASSERT_GE(r.level, 0);
        ASSERT_LT(r.level, static_cast<int>(sizes.size()));
        const auto [w, h] = sizes[r.level];
        ASSERT_GE(r.x, 0);
        ASSERT_GE(r.y, 0);
        ASSERT_LE(r.x + r.width, w);
        ASSERT_LE(r.y + r.height, h);
        for (int y = r.y; y < r.y + r.height; ++y) {
            for (int x = r.x; x < r.x + r.width; ++x) {
                painted[r.level][static_cast<std::size_t>(y * w + x)] = 1;
            }
        }
    }
};

TEST(TxEdges, ClampedEdgesCoverFirstAndLastColumnOrRowOfEveryLevel) {
    const std::pair<int, int> sizes[] = {{4, 4}, {64, 64}, {16, 4}, {4, 16},
                                         {1, 8}, {8, 1},   {1, 1},  {128, 32}};
    for (auto [w0, h0] : sizes) {
        // Bit 0 of mode clamps S and bit 1 clamps T, so 1 to 3 cover S, T and both.
        for (int mode = 1; mode <= 3; ++mode) {
            const bool clampS = mode & 1;
            const bool clampT = mode & 2;
            SCOPED_TRACE(testing::Message() << w0 << "x" << h0 << " S" << clampS << " T" << clampT);
            MipChain chain(w0, h0);
            for (const TxEdgeRect& r : ClampedEdgeRects2D(w0, h0, clampS, clampT)) {
                chain.Paint(r);
            }
            for (std::size_t level = 0; level < chain.sizes.size(); ++level) {
                const auto [w, h] = chain.sizes[level];
                for (int y = 0; y < h; ++y) {
                    for (int x = 0; x < w; ++x) {
                        const bool edge = (clampS && (x == 0 || x == w - 1)) ||
                                          (clampT && (y == 0 || y == h - 1));
                        // The comparison works both ways: an edge texel left out fails, and so
                        // does a painted inner texel. Rectangles may overlap, as at corners, since
                        // painting twice changes nothing.
                        ASSERT_EQ(chain.painted[level][static_cast<std::size_t>(y * w + x)] != 0,
                                  edge)
                            << "level " << level << " texel " << x << "," << y;
                    }
                }
            }
        }
    }
}

TEST(TxEdges, FourByFourClampedEndsWithTransparentOneByOne) {
    // The values are level, x, y, width and height. Levels come in order with the first edge
    // before the last; at 1 x 1 both edges coincide and only one rectangle is listed.
    const std::vector<TxEdgeRect> s = ClampedEdgeRects2D(4, 4, true, false);
    const std::vector<TxEdgeRect> expected = {
        {0, 0, 0, 1, 4}, {0, 3, 0, 1, 4}, {1, 0, 0, 1, 2}, {1, 1, 0, 1, 2}, {2, 0, 0, 1, 1}};
    EXPECT_EQ(s, expected);
    const std::vector<TxEdgeRect> t = ClampedEdgeRects2D(4, 4, false, true);
    const std::vector<TxEdgeRect> expectedT = {
        {0, 0, 0, 4, 1}, {0, 0, 3, 4, 1}, {1, 0, 0, 2, 1}, {1, 0, 1, 2, 1}, {2, 0, 0, 1, 1}};
    EXPECT_EQ(t, expectedT);
    EXPECT_TRUE(ClampedEdgeRects2D(4, 4, false, false).empty());
    EXPECT_TRUE(ClampedEdgeRects2D(0, 4, true, true).empty());
}

TEST(TxEdges, OneDimensionalClampedEdgesEveryLevel) {
    const std::vector<TxEdgeRect> r = ClampedEdgeRects1D(8, true);
    const std::vector<TxEdgeRect> expected = {{0, 0, 0, 1, 1}, {0, 7, 0, 1, 1}, {1, 0, 0, 1, 1},
                                              {1, 3, 0, 1, 1}, {2, 0, 0, 1, 1}, {2, 1, 0, 1, 1},
                                              {3, 0, 0, 1, 1}};
    EXPECT_EQ(r, expected);
    EXPECT_TRUE(ClampedEdgeRects1D(8, false).empty());
    EXPECT_EQ(kTxEdgeTexel, (TxColor{255, 255, 255, 0}));
}

} // namespace
} // namespace korvel
