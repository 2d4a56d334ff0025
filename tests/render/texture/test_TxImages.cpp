// The texel images of the procedural texture types. Every expectation is worked out
// here from the rules of the types (band boundaries, line positions, cells, bricks,
// the seeded sequence), never taken from a generated image: each case lists its size,
// colour counts and chosen texels, and a reference image built texel by texel whose
// checksum the generated image must match.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "TxTestSupport.h"
#include "foundation/CCrtRand.h"
#include "render/texture/CTx.h"
#include "render/texture/TextureTypeRegistry.h"
#include "render/texture/TxGenerators.h"

namespace korvel {
namespace {

using test::TextureLimitTest;

// Registry rows.
constexpr int kGrid1 = 0;
constexpr int kBands1D4 = 1;
constexpr int kBands1D8 = 2;
constexpr int kGrid2 = 3;
constexpr int kBands2D4 = 4;
constexpr int kBands2D8 = 5;
constexpr int kBricks = 7;
constexpr int kChBoard = 8;
constexpr int kRndD = 9;

// 0.80 x 255 = 204 exactly.
constexpr std::uint8_t kA = 204; // the default Alpha, 0.80

constexpr TxColor Opaque(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return TxColor{r, g, b, kA};
}
constexpr TxColor kRed = Opaque(255, 0, 0);
constexpr TxColor kGreen = Opaque(0, 255, 0);
constexpr TxColor kBlue = Opaque(0, 0, 255);
constexpr TxColor kYellow = Opaque(255, 255, 0);
constexpr TxColor kGridLine = Opaque(128, 128, 128);
constexpr TxColor kGridEdge = Opaque(64, 64, 64);
constexpr TxColor kMortar = Opaque(128, 128, 128);
constexpr TxColor kClear{255, 255, 255, 0};

// The band colours C1..C9 of the eight-band types with the default Alpha.
const std::vector<TxColor> kBand8{Opaque(255, 0, 0),   Opaque(255, 127, 0),   Opaque(255, 255, 0),
                                  Opaque(0, 255, 0),   Opaque(0, 0, 255),     Opaque(191, 0, 191),
                                  Opaque(127, 0, 127), Opaque(255, 255, 255), Opaque(0, 0, 0)};
const std::vector<TxColor> kBand4{kRed, kGreen, kBlue, Opaque(255, 255, 255), Opaque(0, 0, 0)};

using Texels = std::vector<TxColor>;

// Turns the flat RGBA bytes into texels, row after row, so texel x, y is at y x width + x. The
// bound i + 3 keeps the last read inside the buffer, and an empty buffer gives an empty image.
Texels ImageOf(const CTx& tx) {
    Texels img;
    const auto bytes = tx.GetTexels();
    for (std::size_t i = 0; i + 3 < bytes.size(); i += 4) {
        img.push_back(TxColor{bytes[i], bytes[i + 1], bytes[i + 2], bytes[i + 3]});
    }
    return img;
}

// FNV-1a over the RGBA bytes.
std::uint64_t Checksum(const Texels& img) {
    // The unsigned product wraps modulo 2^64, which the hash relies on. The result depends on the
    // order of the bytes, so two images with the same colours in different places are told apart
    // too.
    std::uint64_t h = 14695981039346656037ull;
    for (const TxColor& c : img) {
        for (std::uint8_t b : {c.r, c.g, c.b, c.a}) {
            h = (h ^ b) * 1099511628211ull;
        }
    }
    return h;
}

int Count(const Texels& img, const TxColor& c) {
    int n = 0;
    for (const TxColor& t : img) {
        n += t == c ? 1 : 0;
    }
    return n;
}

std::string Show(const TxColor& c) {
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
           std::to_string(c.a) + ")";
}

// ---- References from the rules --------------------------------------------------------

// Bands with the given texel boundaries: constant, or a gradient from C(k+1) that stops
// one step short of C(k+2) (C1 after the last band when cyclic); every row alike.
Texels BandsRef(int w, int h, const std::vector<int>& b, const std::vector<TxColor>& c,
                bool gradient, bool cyclic) {
    // One row is worked out and then repeated h times, as bands depend on x alone.
    Texels row(static_cast<std::size_t>(w));
    const int n = static_cast<int>(b.size()) - 1;
    for (int x = 0; x < w; ++x) {
        int k = 0;
        // The half-open test passes over empty bands: with boundaries 0, 0, 4 texel 0 fails in
        // band 0 and lands in band 1. So len below is at least 1 and the gradient does not divide
        // by zero. The boundaries must start at 0 and reach w, or k would run past the end of the
        // list.
        while (!(b[k] <= x && x < b[k + 1])) {
            ++k;
        }
        const int len = b[k + 1] - b[k];
        const int t = x - b[k];
        const TxColor l = c[k];
        // A band blends towards the colour after its own, so n bands need n + 1 colours in c even
        // when the bands are constant. A cyclic last band goes back to the first colour instead.
        const TxColor r = (cyclic && k == n - 1) ? c[0] : c[k + 1];
        TxColor v = l;
        if (gradient) {
            // The weights are whole texels and the division truncates. From black to white over 4
            // texels, t = 1 gives (0 x 3 + 255 x 1) / 4 = 63 and t = 3 gives 191; 255 itself comes
            // with t = 0 of the next band.
            v = TxColor{static_cast<std::uint8_t>((l.r * (len - t) + r.r * t) / len),
                        static_cast<std::uint8_t>((l.g * (len - t) + r.g * t) / len),
                        static_cast<std::uint8_t>((l.b * (len - t) + r.b * t) / len), kA};
        }
        // The alpha of the listed colour is dropped for kA, also in constant bands.
        row[x] = TxColor{v.r, v.g, v.b, kA};
    }
    Texels img;
    for (int y = 0; y < h; ++y) {
        img.insert(img.end(), row.begin(), row.end());
    }
    return img;
}

bool Has(const std::vector<int>& v, int x) {
    for (int e : v) {
        if (e == x) {
            return true;
        }
    }
    return false;
}

// A grid: inner lines in C1 over edge lines in C2 over a transparent background.
Texels GridRef(int w, int h, const std::vector<int>& edgeX, const std::vector<int>& innerX,
               const std::vector<int>& edgeY, const std::vector<int>& innerY) {
    Texels img;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // The order of the tests settles the crossings: where an inner line meets an edge
            // line, as at texel 13, 0 of the default 2D grid, the inner colour wins. The
            // one-dimensional cases pass empty Y lists, so that no row counts as a line.
            if (Has(innerX, x) || Has(innerY, y)) {
                img.push_back(kGridLine);
            } else if (Has(edgeX, x) || Has(edgeY, y)) {
                img.push_back(kGridEdge);
            } else {
                img.push_back(kClear);
            }
        }
    }
    return img;
}

Texels CheckerRef(int w, int h, int cw, int ch, TxColor c1, TxColor c2) {
    Texels img;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Both divisions give the number of the cell, and cells with equal parity take c1.
            // With cells of 8 x 8, texel 63, 0 is in cell 7, 0 and gets c2, while 8, 8 is in cell
            // 1, 1 and gets c1.
            img.push_back(((x / cw) % 2 == (y / ch) % 2) ? c1 : c2);
        }
    }
    return img;
}

// Bricks bw x bh; joints where y mod bh = 0 or (x + offset) mod bw = 0, odd rows of
// bricks offset by bw / 2; the brick surface transparent where a draw of the sequence
// seeded with 1 falls below truncate(tr x 32767 / 100).
Texels BrickRef(int w, int h, int bw, int bh, int tr) {
    // For tr 50 this is 1638350 / 100, truncated to 16383.
    const int threshold = tr * 32767 / 100;
    CCrtRand rand(1);
    Texels img;
    for (int y = 0; y < h; ++y) {
        // With 16 x 8 bricks, row 9 belongs to the second row of bricks, so its offset is 8 and
        // the joint falls at x = 8, where x + offset is 16. A width of 1 has offset 0 and makes
        // each texel a joint.
        const int offset = (y / bh) % 2 == 1 ? bw / 2 : 0;
        for (int x = 0; x < w; ++x) {
            // The 64 x 64 default has 8 full joint rows of 64 texels and 56 other rows with 4
            // joints, 512 + 224 = 736 mortar texels. The remaining 3360 are brick surface.
            if (y % bh == 0 || (x + offset) % bw == 0) {
                img.push_back(kMortar);
            } else if (tr == 0) {
                img.push_back(kRed);
            } else if (tr == 100) {
                // This has its own branch because the threshold would be 32767, and a draw of
                // 32767 is not below it.
                img.push_back(kClear);
            } else {
                // A number is drawn for brick surface alone. Drawing for mortar texels as well
                // would shift the sequence and change the bricks that follow.
                img.push_back(rand.Next() < threshold ? kClear : kRed);
            }
        }
    }
    return img;
}

struct DotParams {
    int percent = 50;
    // Shares relative to their sum, not percentages: 5, 5, 5 gives each colour a third of the
    // dots.
    int q[3] = {5, 5, 5};
    // Largest deviation per colour as a percentage of 255, applied to each channel by itself.
    int dev[3] = {25, 25, 25};
    int start = 1;
};

// Class of each draw: 0..2 the colours, 3 free. Below T1 C1, from T1 + T2 C3, between
// them C2; with no C3 quota the C3 range is empty.
std::vector<int> DotClasses(const DotParams& p, int count) {
    // With the defaults t = 50 x 32767 / 100 = 16383 and t1 = t2 = 5 x 16383 / 15 = 5461. Draws
    // below 5461 are C1, those up to 10921 C2, those up to 16382 C3, and the rest leave the texel
    // free. The sum of the quotas must not be 0, as it is the divisor; DotsRef returns before
    // calling this in that case.
    const int t = p.percent * 32767 / 100;
    const int q = p.q[0] + p.q[1] + p.q[2];
    const int t1 = p.q[0] * t / q;
    const int t2 = p.q[1] * t / q;
    CCrtRand rand(static_cast<std::uint32_t>(p.start));
    std::vector<int> cls;
    for (int i = 0; i < count; ++i) {
        const int r = rand.Next();
        if (r >= t) {
            cls.push_back(3);
        } else if (r < t1) {
            // The order of the tests matters: free texels are sorted out first, so the later
            // branches deal with draws below t.
            cls.push_back(0);
        } else if (r >= t1 + t2 && p.q[2] > 0) {
            cls.push_back(2);
        } else {
            cls.push_back(1);
        }
    }
    return cls;
}

Texels DotsRef(const DotParams& p, int count, const std::vector<TxColor>& mean) {
    // Without dots or without quotas the image is clear, and the division by the sum of the quotas
    // is not reached.
    if (p.percent == 0 || p.q[0] + p.q[1] + p.q[2] == 0) {
        return Texels(static_cast<std::size_t>(count), kClear);
    }
    const std::vector<int> cls = DotClasses(p, count);
    // The sequence starts again from the same seed for the colours. The classes of the whole image
    // are drawn first, one number per texel, and the colours then take three numbers per dot from
    // the beginning. Mixing the two passes would give another image.
    CCrtRand rand(static_cast<std::uint32_t>(p.start));
    Texels img;
    for (int i = 0; i < count; ++i) {
        const int k = cls[static_cast<std::size_t>(i)];
        if (k == 3) {
            img.push_back(kClear);
            // A free texel takes no number from the colour sequence.
            continue;
        }
        const int d = p.dev[k] * 255 / 100;
        const auto ch = [&](int m) {
            // The draw is spread over -32767 to 32767 and scaled to -d to d, with truncation
            // towards zero. The default deviation 25 gives d = 25 x 255 / 100 = 63, so a draw of 0
            // lowers the channel by 63 and one of 32767 raises it by 63. A number is used up even
            // when d is 0.
            int v = m + (2 * rand.Next() - 32767) * d / 32767;
            v = v < 0 ? 0 : (v > 255 ? 255 : v);
            return static_cast<std::uint8_t>(v);
        };
        const TxColor& c = mean[static_cast<std::size_t>(k)];
        // The channels draw in the order r, g, b, and that order is part of the expected image.
        const std::uint8_t r = ch(c.r);
        const std::uint8_t g = ch(c.g);
        const std::uint8_t b = ch(c.b);
        img.push_back(TxColor{r, g, b, kA});
    }
    return img;
}

// ---- The table of images ----------------------------------------------------------------

struct Texel {
    int x;
    int y;
    TxColor c;
};

struct ImageCase {
    const char* what;
    int type;
    int expX; // 0: the type's default size
    // Used only when expX is above 0. Then 0 is a real exponent and stands for one row, as the
    // one-dimensional cases need.
    int expY;
    // Pairs of parameter index and value; parameters that are not listed keep the default of the
    // type.
    std::vector<std::pair<int, int>> params;
    std::vector<std::pair<int, TxColor>> colors;
    int width;
    int height;
    // The listed colours need not cover the image, and a count of 0 asks that a colour be absent.
    std::vector<std::pair<TxColor, int>> counts;
    std::vector<Texel> texels;
    // Built when its case runs, and compared with the image over all texels.
    std::function<Texels()> reference;
};

const std::vector<int> kGridEdges{0, 127};
const std::vector<int> kGridInnerThick{13, 25, 38, 51, 64, 76, 89, 102, 114};
const std::vector<int> kGridInnerThin{13, 26, 38, 51, 64, 77, 90, 102, 115};

std::vector<ImageCase> Cases() {
    // The alpha of 255 differs from the default 204 on purpose of the check: the gradient case
    // expects Opaque texels, so the alpha given with a colour must not reach the image.
    const TxColor black{0, 0, 0, 255};
    const TxColor white{255, 255, 255, 255};
    DotParams dflt;
    DotParams oneColour;
    // With 100 percent and the whole quota on C1, both t and t1 are 32767, so each dot is C1. The
    // deviation of 0 then leaves plain red dots.
    oneColour.percent = 100;
    oneColour.q[0] = 10;
    oneColour.q[1] = oneColour.q[2] = 0;
    oneColour.dev[0] = 0;
    const std::vector<TxColor> rgb{kRed, kGreen, kBlue};
    return {
        {"1Bands4 defaults: bands of 21, 22, 21",
         kBands1D4,
         0,
         0,
         {},
         {},
         64,
         1,
         {{kRed, 21}, {kGreen, 22}, {kBlue, 21}},
         {{0, 0, kRed}, {20, 0, kRed}, {21, 0, kGreen}, {42, 0, kGreen}, {43, 0, kBlue}},
         [] {
             // Three bands use the positions 0.25, 0.5 and 0.75 scaled by 64 / 0.75. The first is
             // 21.33 and the second 42.67; adding 0.5 and truncating gives 21 and 43, which makes
             // the middle band one texel wider.
             return BandsRef(64, 1, {0, 21, 43, 64}, kBand4, false, false);
         }},
        {"Bands4 defaults: every row alike",
         kBands2D4,
         0,
         0,
         {},
         {},
         64,
         16,
         {{kRed, 21 * 16}, {kGreen, 22 * 16}, {kBlue, 21 * 16}},
         {{21, 15, kGreen}, {63, 15, kBlue}},
         [] {
             return BandsRef(64, 16, {0, 21, 43, 64}, kBand4, false, false);
         }},
        {"1Bands4 nBx 4 on 4 texels: two bands, scale 4 / q2",
         kBands1D4,
         2,
         0,
         {{0, 4}},
         {},
         4,
         1,
         {{kRed, 2}, {kGreen, 2}},
         {{1, 0, kRed}, {2, 0, kGreen}},
         [] {
             // The positions 0, 0.25 and 0.5 times a scale of 4 / 0.5 = 8 give the boundaries 0,
             // 2, 4.
             return BandsRef(4, 1, {0, 2, 4}, kBand4, false, false);
         }},
        {"1Bands4 one cyclic gradient band: flat C1",
         kBands1D4,
         0,
         0,
         {{0, 1}, {1, 1}, {2, 1}},
         {},
         64,
         1,
         {{kRed, 64}},
         {},
         [] {
             // A single cyclic band runs from C1 to C1, so each channel is a mean of equal values:
             // (255 x (64 - t) + 255 x t) / 64 = 255.
             return BandsRef(64, 1, {0, 64}, kBand4, true, true);
         }},
        {"1Bands4 gradient bands of 4 texels, black to white and back",
         kBands1D4,
         3,
         0,
         {{0, 2}, {1, 1}},
         {{0, black}, {1, white}, {2, black}},
         8,
         1,
         {},
         {{0, 0, Opaque(0, 0, 0)},
          {1, 0, Opaque(63, 63, 63)},
          {2, 0, Opaque(127, 127, 127)},
          {3, 0, Opaque(191, 191, 191)},
          {4, 0, Opaque(255, 255, 255)},
          {5, 0, Opaque(191, 191, 191)},
          {7, 0, Opaque(63, 63, 63)}},
         [=] {
             // Captured by copy, as black and white are locals of Cases and this runs after it has
             // returned. The references that use rgb, dflt and oneColour do the same.
             return BandsRef(8, 1, {0, 4, 8}, {black, white, black}, true, false);
         }},
        {"1Bands4 gradient with a band 0 texels wide",
         // n 2, X = 0, 0.05 x 0.05, 0.05; scale 80: B1 = truncate(0.7) = 0.
         kBands1D4,
         2,
         0,
         {{0, 2}, {1, 1}, {3, 5}, {4, 5}},
         {},
         4,
         1,
         {{kRed, 0}, {kGreen, 1}},
         {{0, 0, kGreen}, {2, 0, Opaque(0, 127, 127)}},
         [] {
             // The empty band hides C1 altogether, and the second band blends green into blue over
             // 4 texels: texel 2 has (255 x 2) / 4 = 127 in both channels.
             return BandsRef(4, 1, {0, 0, 4}, kBand4, true, false);
         }},
        {"1Bands8 defaults",
         kBands1D8,
         0,
         0,
         {},
         {},
         128,
         1,
         {{kBand8[0], 18},
          {kBand8[1], 19},
          {kBand8[2], 18},
          {kBand8[3], 18},
          {kBand8[4], 18},
          {kBand8[5], 19},
          {kBand8[6], 18},
          {kBand8[7], 0}},
         {{17, 0, kBand8[0]}, {18, 0, kBand8[1]}, {109, 0, kBand8[5]}, {110, 0, kBand8[6]}},
         [] {
             // Seven constant bands show the first seven colours. The eighth would come in as the
             // far end of a gradient, hence its count of 0.
             return BandsRef(128, 1, {0, 18, 37, 55, 73, 91, 110, 128}, kBand8, false, false);
         }},
        {"Bands8 defaults as a 2D cyclic gradient",
         kBands2D8,
         0,
         0,
         {{1, 1}, {2, 1}},
         {},
         128,
         32,
         {},
         {{0, 31, kBand8[0]}, {18, 0, kBand8[1]}},
         [] {
             // The last band, from 110 to 127, blends kBand8[6] towards kBand8[0] because of the
             // cyclic flag, so kBand8[7] plays no part.
             return BandsRef(128, 32, {0, 18, 37, 55, 73, 91, 110, 128}, kBand8, true, true);
         }},
        {"2_Grid defaults: thick edges",
         kGrid2,
         0,
         0,
         {},
         {},
         128,
         128,
         {{kGridLine, 2223}, {kGridEdge, 472}, {kClear, 13689}},
         {{5, 5, kClear},
          {0, 5, kGridEdge},
          {127, 5, kGridEdge},
          {5, 127, kGridEdge},
          {13, 0, kGridLine},
          {13, 5, kGridLine},
          {5, 114, kGridLine},
          {127, 127, kGridEdge}},
         [] {
             // The counts follow from the lines per axis. Nine inner lines leave 119 free
             // positions each way, so 128 x 128 - 119 x 119 = 2223 texels are inner lines. Two
             // edge lines leave 117, giving 119 x 119 - 117 x 117 = 472 edge texels and 13689
             // clear ones. The next case has one edge line per axis and so 119 x 119 - 118 x 118 =
             // 237.
             return GridRef(128, 128, kGridEdges, kGridInnerThick, kGridEdges, kGridInnerThick);
         }},
        {"2_Grid with thin edges",
         kGrid2,
         0,
         0,
         {{2, 0}},
         {},
         128,
         128,
         {{kGridLine, 2223}, {kGridEdge, 237}, {kClear, 13924}},
         {{127, 5, kClear}, {115, 5, kGridLine}, {0, 0, kGridEdge}},
         [] { return GridRef(128, 128, {0}, kGridInnerThin, {0}, kGridInnerThin); }},
        {"2_Grid with the X lines lowered to 4 on 16 texels",
         kGrid2,
         4,
         7,
         {},
         {},
         16,
         128,
         {},
         {{15, 5, kClear}, {4, 5, kGridLine}, {5, 127, kGridEdge}},
         [] {
             // The two axes are independent: 16 texels across take 4 intervals of 4 and a thin
             // edge, while the 128 rows keep the thick edges and the nine inner lines of the
             // default.
             return GridRef(16, 128, {0}, {4, 8, 12}, kGridEdges, kGridInnerThick);
         }},
        {"1_Grid defaults",
         kGrid1,
         0,
         0,
         {},
         {},
         128,
         1,
         {{kGridLine, 9}, {kGridEdge, 2}, {kClear, 117}},
         {{0, 0, kGridEdge}, {127, 0, kGridEdge}, {64, 0, kGridLine}},
         [] { return GridRef(128, 1, kGridEdges, kGridInnerThick, {}, {}); }},
        {"1_Grid nIx 10 on 16 texels: 4 intervals, thin edge",
         kGrid1,
         4,
         0,
         {},
         {},
         16,
         1,
         {{kGridLine, 3}, {kGridEdge, 1}, {kClear, 12}},
         {{0, 0, kGridEdge},
          {4, 0, kGridLine},
          {8, 0, kGridLine},
          {12, 0, kGridLine},
          {15, 0, kClear}},
         [] {
             // Three inner lines and one edge texel leave 12 of the 16 clear; texel 15 is clear
             // because a thin edge is drawn at 0 only.
             return GridRef(16, 1, {0}, {4, 8, 12}, {}, {});
         }},
        {"ChBoard defaults: 8 x 8 cells of 8 x 8",
         kChBoard,
         0,
         0,
         {},
         {},
         64,
         64,
         {{kBlue, 2048}, {kYellow, 2048}},
         {{0, 0, kBlue}, {7, 7, kBlue}, {8, 0, kYellow}, {8, 8, kBlue}, {63, 0, kYellow}},
         [] { return CheckerRef(64, 64, 8, 8, kBlue, kYellow); }},
        {"ChBoard eNc 8 on 64 texels: cells one texel wide",
         kChBoard,
         0,
         0,
         {{0, 8}},
         {},
         64,
         64,
         {{kBlue, 2048}, {kYellow, 2048}},
         {{1, 0, kYellow}, {2, 0, kBlue}, {1, 8, kBlue}},
         [] { return CheckerRef(64, 64, 1, 8, kBlue, kYellow); }},
        {"Bricks defaults: 16 x 8, odd rows shifted by 8",
         kBricks,
         0,
         0,
         {},
         {},
         64,
         64,
         {{kMortar, 736}, {kRed, 3360}},
         {{0, 0, kMortar},
          {1, 1, kRed},
          {16, 1, kMortar},
          {8, 9, kMortar},
          {16, 9, kRed},
          {0, 9, kRed}},
         [] { return BrickRef(64, 64, 16, 8, 0); }},
        {"Bricks tr 100: only the mortar",
         kBricks,
         0,
         0,
         {{2, 100}},
         {},
         64,
         64,
         {{kMortar, 736}, {kClear, 3360}},
         {},
         [] { return BrickRef(64, 64, 16, 8, 100); }},
        {"Bricks eNb 7 on 64 texels: all mortar",
         kBricks,
         0,
         0,
         {{0, 7}},
         {},
         64,
         64,
         {{kMortar, 4096}},
         {},
         [] { return BrickRef(64, 64, 1, 8, 0); }},
        {"Bricks tr 50",
         kBricks,
         0,
         0,
         {{2, 50}},
         {},
         64,
         64,
         {{kMortar, 736}},
         {},
         [] { return BrickRef(64, 64, 16, 8, 50); }},
        {"RndD defaults",
         kRndD,
         0,
         0,
         {},
         {},
         64,
         64,
         {},
         {},
         [=] { return DotsRef(dflt, 4096, rgb); }},
        {"RndD all dots C1 without deviation",
         kRndD,
         0,
         0,
         {{0, 100}, {1, 10}, {2, 0}, {3, 0}, {4, 0}},
         {},
         64,
         64,
         {{kGreen, 0}, {kBlue, 0}},
         {},
         [=] { return DotsRef(oneColour, 4096, rgb); }},
        {"RndD %_Dots 0: transparent",
         kRndD,
         0,
         0,
         {{0, 0}},
         {},
         64,
         64,
         {{kClear, 4096}},
         {},
         [] { return Texels(4096, kClear); }},
        {"RndD no quota: transparent",
         kRndD,
         0,
         0,
         {{1, 0}, {2, 0}, {3, 0}},
         {},
         64,
         64,
         {{kClear, 4096}},
         {},
         [] { return Texels(4096, kClear); }},
    };
}

class TxImageTest : public TextureLimitTest {
protected:
    // Exponent 10 allows sides of 1024 texels, which ImagesAtTheLargestSize asks for.
    void SetUp() override { SetLimitExp(10); }
};

// Builds the texture of a case but does not draw it. An unknown type gives null, which the caller
// has to check. The checks in here are EXPECT, since a gtest ASSERT returns without a value and
// cannot stand in a function that returns one.
std::unique_ptr<CTx> Make(const ImageCase& c) {
    auto tx = CreateTextureOfType(c.type);
    if (!tx) {
        return tx;
    }
    if (c.expX > 0) {
        EXPECT_TRUE(tx->SetSizeExponents(c.expX, c.expY));
    }
    for (auto [k, v] : c.params) {
        tx->SetIntParam(k, v);
        // Reading the value back shows that it was taken as given. A value changed on the way in
        // would otherwise show up as a puzzling difference in the image.
        EXPECT_EQ(tx->GetIntParam(k), v) << c.what << " parameter " << k;
    }
    for (auto [k, col] : c.colors) {
        tx->SetColor(k, col);
    }
    return tx;
}

TEST_F(TxImageTest, ImagesFollowTheRulesOfTheirTypes) {
    for (const ImageCase& c : Cases()) {
        SCOPED_TRACE(c.what);
        auto tx = Make(c);
        ASSERT_NE(tx, nullptr);
        ASSERT_TRUE(tx->MakeImage());
        EXPECT_EQ(tx->GetWidth(), c.width);
        EXPECT_EQ(tx->GetHeight(), c.height);
        const Texels img = ImageOf(*tx);
        // Must hold before the texels are looked up, because the index t.y x width + t.x is not
        // checked against the size of img.
        ASSERT_EQ(img.size(), static_cast<std::size_t>(c.width) * c.height);
        for (auto [col, n] : c.counts) {
            EXPECT_EQ(Count(img, col), n) << Show(col);
        }
        for (const Texel& t : c.texels) {
            EXPECT_EQ(img[static_cast<std::size_t>(t.y) * c.width + t.x], t.c)
                << "at " << t.x << "," << t.y << ": "
                << Show(img[static_cast<std::size_t>(t.y) * c.width + t.x]);
        }
        const Texels ref = c.reference();
        ASSERT_EQ(ref.size(), img.size());
        // Covers the whole image with one comparison; the loop below then finds the first texel
        // that differs, as a checksum cannot say where.
        EXPECT_EQ(Checksum(img), Checksum(ref));
        for (std::size_t i = 0; i < img.size(); ++i) {
            if (!(img[i] == ref[i])) {
                ADD_FAILURE() << "first difference at texel " << i << ": " << Show(img[i])
                              << " instead of " << Show(ref[i]);
                // One texel is enough: a shifted sequence or line would otherwise report
                // thousands.
                break;
            }
        }
    }
}

TEST_F(TxImageTest, OpaqueTexelsTakeTheTexturesAlphaAndTheBackgroundStaysClear) {
    for (int type :
         {kGrid1, kBands1D4, kBands1D8, kGrid2, kBands2D4, kBands2D8, kBricks, kChBoard, kRndD}) {
        auto tx = CreateTextureOfType(type);
        ASSERT_NE(tx, nullptr);
        // 51 is 0.20 x 255 and differs from the default 204, so an image that ignored the new
        // alpha would fail.
        tx->SetAlphaByte(51);
        ASSERT_TRUE(tx->MakeImage());
        int opaque = 0;
        for (const TxColor& c : ImageOf(*tx)) {
            if (c.a != 0) {
                EXPECT_EQ(c.a, 51) << tx->GetName();
                ++opaque;
            } else {
                // Clear texels must be exactly white with alpha 0, not just transparent.
                EXPECT_EQ(c, kClear) << tx->GetName();
            }
        }
        // Without this an image that is clear throughout would pass the loop.
        EXPECT_GT(opaque, 0) << tx->GetName();
    }
}

TEST_F(TxImageTest, BandBoundariesOfTheDefaults) {
    const std::vector<int> q4{50, 50, 50};
    const std::vector<int> q8{50, 50, 50, 50, 50, 50, 50};
    // The middle quota places X[2] between 0 and 1, the first splits the part to its left and the
    // last the part to its right. With 50 percent each the results are multiples of 0.25, which
    // doubles hold exactly, so comparing with equality works.
    EXPECT_EQ(BandPositions(q4), (std::vector<double>{0, 0.25, 0.5, 0.75, 1}));
    // The boundaries are scaled so that the last band in use ends at the width: three bands end at
    // X[3] = 0.75, which must land on 64.
    EXPECT_EQ(BandBoundaries(64, TxBandLayout{3, false, false, q4}),
              (std::vector<int>{0, 21, 43, 64}));
    EXPECT_EQ(BandBoundaries(128, TxBandLayout{7, false, false, q8}),
              (std::vector<int>{0, 18, 37, 55, 73, 91, 110, 128}));
    // nBx 4 on 4 texels: two bands over X[2] = q2.
    EXPECT_EQ(BandCount(4, 4), 2);
    // A request for no bands still gives one, so there is a band to hold the texels.
    EXPECT_EQ(BandCount(64, 0), 1);
}

TEST_F(TxImageTest, NarrowEightBandTextureWithManyEmptyBands) {
    // Seven bands on 16 texels with the smallest quotas: most bands get no texel, none
    // of the gradients divides by an empty band and the widths still fill the texture.
    auto tx = CreateTextureOfType(kBands1D8);
    ASSERT_TRUE(tx->SetSizeExponents(4, 0));
    tx->SetIntParam(1, 1); // gradient
    // Parameters 3 to 9 are the seven quotas, set to 5 percent here.
    for (int k = 3; k < 10; ++k) {
        tx->SetIntParam(k, 5);
    }
    ASSERT_TRUE(tx->MakeImage());
    // X = 0, 0.05^3, 0.05^2, (0.05 + 0.95 x 0.05) x 0.05, 0.05, 0.05 + 0.95 x 0.0025,
    // 0.05 + 0.95 x 0.05, 0.05 + 0.95 x (0.05 + 0.95 x 0.05) = 0.142625; scale = 16 / X[7]
    // = 112.18: B = 0, 0, 0, 1, 6, 6, 11, 16.
    const std::vector<int> b{0, 0, 0, 1, 6, 6, 11, 16};
    // Bands 0, 1 and 4 are empty. Texel 0 belongs to band 2, texels 1 to 5 to band 3, 6 to 10 to
    // band 5 and 11 to 15 to band 6, so each gradient seen here starts from the colour of a band
    // with some width.
    EXPECT_EQ(Checksum(ImageOf(*tx)), Checksum(BandsRef(16, 1, b, kBand8, true, false)));
}

TEST_F(TxImageTest, DotColourWithoutQuotaNeverAppears) {
    // q_C1 = q_C2 = 5, q_C3 = 0 with every texel a dot: truncating both shares leaves
    // the draw 32766 above T1 + T2 = 32766, where a C3 dot would fall.
    DotParams p;
    // The same settings are given twice, here to the reference and further down to the texture;
    // the two must stay in step.
    p.percent = 100;
    p.q[0] = 5;
    p.q[1] = 5;
    p.q[2] = 0;
    p.dev[0] = p.dev[1] = p.dev[2] = 0;
    constexpr int kCount = 256 * 256;
    // A start whose sequence draws 32766 among the texels.
    int start = 0;
    // Tries the starts 1 to 100 and keeps the first that fits; start doubles as the flag that ends
    // the outer loop. The inner loop looks at the first kCount draws, which are the ones that
    // DotClasses turns into classes.
    for (int s = 1; s <= 100 && start == 0; ++s) {
        CCrtRand rand(static_cast<std::uint32_t>(s));
        for (int i = 0; i < kCount; ++i) {
            if (rand.Next() == 32766) {
                start = s;
                break;
            }
        }
    }
    // Without such a draw the rounding case would not occur and the rest would prove nothing about
    // it.
    ASSERT_NE(start, 0);
    p.start = start;

    auto tx = CreateTextureOfType(kRndD);
    ASSERT_TRUE(tx->SetSizeExponents(8, 8));
    tx->SetIntParam(0, 100);
    // Sets the quota of C3 to 0, while C1 and C2 keep their default of 5.
    tx->SetIntParam(3, 0);
    for (int k = 4; k <= 6; ++k) {
        // With no deviation the dots have exactly the mean colours, so that counting plain red and
        // green finds them all.
        tx->SetIntParam(k, 0);
    }
    tx->SetIntParam(7, start);
    ASSERT_TRUE(tx->MakeImage());
    const Texels img = ImageOf(*tx);
    EXPECT_EQ(Count(img, kBlue), 0);
    const std::vector<int> cls = DotClasses(p, kCount);
    int n[4] = {0, 0, 0, 0};
    for (int k : cls) {
        ++n[k];
    }
    EXPECT_EQ(Count(img, kRed), n[0]);
    EXPECT_EQ(Count(img, kGreen), n[1]);
    // Some texels can be free even at 100 percent: a draw of 32767 is not below t = 32767. The
    // count is therefore compared with the classes and not with 0.
    EXPECT_EQ(Count(img, kClear), n[3]);
    EXPECT_EQ(Checksum(img), Checksum(DotsRef(p, kCount, {kRed, kGreen, kBlue})));

    const TxDotThresholds th = DotThresholds(TxDotLayout{100, {5, 5, 0}, {0, 0, 0}, start});
    EXPECT_EQ(th.t, 32767);
    // Each share alone truncates to 5 x 32767 / 10 = 16383, and twice that is 32766. The
    // thresholds must close that gap of one, or the draw 32766 would fall into the range of C3.
    EXPECT_EQ(th.t1 + th.t2, 32767);
    EXPECT_EQ(DotThresholds(TxDotLayout{100, {0, 5, 5}, {0, 0, 0}, 1}).t1, 0);
    // With no quotas t is 0, so no draw counts as a dot.
    EXPECT_EQ(DotThresholds(TxDotLayout{100, {0, 0, 0}, {0, 0, 0}, 1}).t, 0);
}

TEST_F(TxImageTest, EqualDotParametersGiveEqualImagesAndTheStartMovesEverything) {
    auto a = CreateTextureOfType(kRndD);
    auto b = CreateTextureOfType(kRndD);
    ASSERT_TRUE(a->MakeImage());
    ASSERT_TRUE(b->MakeImage());
    const Texels first = ImageOf(*a);
    EXPECT_EQ(first, ImageOf(*b));
    // A drawing in between (another sequence used) changes nothing.
    auto bricks = CreateTextureOfType(kBricks);
    // A tr of 50 makes the bricks draw random numbers; at the default of 0 they would not need
    // any.
    bricks->SetIntParam(2, 50);
    ASSERT_TRUE(bricks->MakeImage());
    ASSERT_TRUE(a->MakeImage());
    // The second drawing of a must start its sequence afresh, neither carrying on from its first
    // drawing nor from the bricks.
    EXPECT_EQ(ImageOf(*a), first);

    ASSERT_TRUE(b->StepParam(7, +1)); // iStart 2
    ASSERT_TRUE(b->MakeImage());
    const Texels second = ImageOf(*b);
    int moved = 0;
    int recoloured = 0;
    for (std::size_t i = 0; i < first.size(); ++i) {
        const bool dot1 = first[i].a != 0;
        const bool dot2 = second[i].a != 0;
        // Counts texels that are a dot in one image and free in the other. The next line counts
        // those that are a dot in both but with another colour, so a start that affected just one
        // of the two passes would be noticed.
        moved += dot1 != dot2 ? 1 : 0;
        recoloured += (dot1 && dot2 && !(first[i] == second[i])) ? 1 : 0;
    }
    EXPECT_GT(moved, 100);
    EXPECT_GT(recoloured, 100);
}

TEST_F(TxImageTest, DeviationsStayWithinTheirSpread) {
    auto tx = CreateTextureOfType(kRndD);
    // The mean of 128 leaves room for 51 on both sides, 77 to 179, so clamping to 0 to 255 cannot
    // hide a deviation that is too large.
    ASSERT_TRUE(tx->SetColor(0, TxColor{128, 128, 128, 255}));
    tx->SetIntParam(1, 10);
    // C2 and C3 get no quota, as their pure channels of 0 and 255 would spoil the lowest and
    // highest value.
    tx->SetIntParam(2, 0);
    tx->SetIntParam(3, 0);
    tx->SetIntParam(4, 20); // D = 51
    ASSERT_TRUE(tx->MakeImage());
    // The limits start the wrong way round so that the first dot sets them. With no dots at all lo
    // stays 255 and the check against 88 fails.
    int lo = 255;
    int hi = 0;
    for (const TxColor& c : ImageOf(*tx)) {
        if (c.a != 0) {
            for (int v : {c.r, c.g, c.b}) {
                lo = std::min(lo, v);
                hi = std::max(hi, v);
            }
        }
    }
    EXPECT_GE(lo, 128 - 51);
    EXPECT_LE(hi, 128 + 51);
    EXPECT_LT(lo, 128 - 40); // the spread is used
    EXPECT_GT(hi, 128 + 40);
}

struct StepCase {
    int type;
    int param;
    int sign;
};

TEST_F(TxImageTest, SteppingAParameterChangesTheImageAndAsksForAnUpload) {
    // Each step must be possible from the default, since StepParam has to return true. The thick
    // edges of 2_Grid, parameter 2, are on by default, so that step goes down.
    const std::vector<StepCase> steps{{kGrid1, 0, +1},    {kBands1D4, 0, +1}, {kBands1D8, 6, -1},
                                      {kGrid2, 1, -1},    {kGrid2, 2, -1},    {kBands2D4, 1, +1},
                                      {kBands2D8, 3, +1}, {kBricks, 0, +1},   {kBricks, 2, +1},
                                      {kChBoard, 0, -1},  {kChBoard, 1, +1},  {kRndD, 0, +1},
                                      {kRndD, 5, +1},     {kRndD, 7, +1}};
    for (const StepCase& s : steps) {
        auto tx = CreateTextureOfType(s.type);
        ASSERT_NE(tx, nullptr);
        SCOPED_TRACE(tx->GetName() + " " + tx->GetParamName(s.param));
        ASSERT_TRUE(tx->MakeImage());
        const Texels before = ImageOf(*tx);
        // Marking the image as uploaded first makes sure that the state seen after the step comes
        // from the step.
        tx->SetUploadState(TXS_CURRENT);
        ASSERT_TRUE(tx->StepParam(s.param, s.sign));
        EXPECT_EQ(tx->GetUploadState(), TXS_PARAM_CHANGED);
        ASSERT_TRUE(tx->MakeImage());
        // Shows that the parameter reaches the generator and is not merely stored.
        EXPECT_NE(Checksum(ImageOf(*tx)), Checksum(before));
    }
}

TEST_F(TxImageTest, SteppingAlphaAndSizeChangeTheImageToo) {
    auto tx = CreateTextureOfType(kChBoard);
    ASSERT_TRUE(tx->MakeImage());
    tx->SetUploadState(TXS_CURRENT);
    // 0.70 x 255 is 178.5, which the check below expects truncated to 178.
    ASSERT_TRUE(tx->StepBaseParam(5, -1)); // Alpha 0.70
    EXPECT_EQ(tx->GetUploadState(), TXS_ALPHA_CHANGED);
    ASSERT_TRUE(tx->MakeImage());
    EXPECT_EQ(ImageOf(*tx)[0], (TxColor{0, 0, 255, 178}));

    // Set back to current before each change, so that each check sees the state of its own change.
    tx->SetUploadState(TXS_CURRENT);
    ASSERT_TRUE(tx->SetColor(0, TxColor{10, 20, 30, 255}));
    EXPECT_EQ(tx->GetUploadState(), TXS_COLOR_CHANGED);
    ASSERT_TRUE(tx->MakeImage());
    // The colour came with alpha 255, but the texel keeps the 178 of the texture.
    EXPECT_EQ(ImageOf(*tx)[0], (TxColor{10, 20, 30, 178}));

    tx->SetUploadState(TXS_CURRENT);
    ASSERT_TRUE(tx->StepBaseParam(0, -1)); // 32 x 64: cells of 4 x 8
    EXPECT_EQ(tx->GetUploadState(), TXS_SIZE_CHANGED);
    ASSERT_TRUE(tx->MakeImage());
    const Texels img = ImageOf(*tx);
    ASSERT_EQ(img.size(), 32u * 64u);
    // Halving the width keeps the 8 cells across and makes them 4 texels wide: texel 3 is the last
    // of the first cell and texel 4 the first of the next.
    EXPECT_EQ(img[3], (TxColor{10, 20, 30, 178}));
    EXPECT_EQ(img[4], (TxColor{255, 255, 0, 178}));
}

TEST_F(TxImageTest, ImagesAtTheLargestSize) {
    for (int type : {kBands2D8, kGrid2, kBricks, kChBoard, kRndD}) {
        auto tx = CreateTextureOfType(type);
        ASSERT_TRUE(tx->SetSizeExponents(10, 10));
        ASSERT_TRUE(tx->MakeImage());
        // Four bytes per texel, 4194304 bytes in all.
        EXPECT_EQ(tx->GetTexels().size(), 1024u * 1024u * 4u);
    }
    auto grid = CreateTextureOfType(kGrid1);
    ASSERT_TRUE(grid->SetSizeExponents(10, 0));
    ASSERT_TRUE(grid->MakeImage());
    const Texels img = ImageOf(*grid);
    // Spacing 1023 / 10: the last inner line at truncate(9 x 102.3 + 0.5) = 921.
    EXPECT_EQ(img[921], kGridLine);
    EXPECT_EQ(img[1023], kGridEdge);
    // Nine texels for ten intervals: no two inner lines share a texel, and neither edge is counted
    // among them.
    EXPECT_EQ(Count(img, kGridLine), 9);
}

TEST(TxGenerators, BuffersThatAreTooSmallAreLeftAlone) {
    // Room for 15 texels, while the calls below need at least 16. The fill value 7 makes any write
    // visible, also a partial one before the refusal.
    std::vector<std::uint8_t> small(4 * 15, 7);
    const std::vector<TxColor> colors{kRed, kGreen};
    const std::vector<int> q{50, 50, 50};
    EXPECT_FALSE(MakeBandTexels(small, 16, 1, TxBandLayout{3, false, false, q}, colors, kA));
    EXPECT_FALSE(MakeGrid1DTexels(small, 16, 4, true, colors, kA));
    EXPECT_FALSE(MakeGrid2DTexels(small, 4, 4, 1, 1, true, colors, kA));
    EXPECT_FALSE(MakeCheckerTexels(small, 2, 2, 1, 1, colors, kA));
    EXPECT_FALSE(MakeBrickTexels(small, 2, 2, 1, 1, 0, colors, kA));
    EXPECT_FALSE(MakeRandomDotTexels(small, 16, TxDotLayout{}, colors, kA));
    // Exponents outside 0 - 30 neither: the other side alone would fit.
    for (int e : {-1, 31}) {
        // Exponent 0 makes the other side one texel, so the bad exponent is the only reason to
        // refuse. Shifting by -1 is undefined in C++, and 1 shifted by 31 does not fit a 32-bit
        // int.
        EXPECT_FALSE(MakeCheckerTexels(small, e, 0, 0, 0, colors, kA)) << e;
        EXPECT_FALSE(MakeCheckerTexels(small, 0, e, 0, 0, colors, kA)) << e;
        EXPECT_FALSE(MakeBrickTexels(small, e, 0, 0, 0, 0, colors, kA)) << e;
        EXPECT_FALSE(MakeBrickTexels(small, 0, e, 0, 0, 0, colors, kA)) << e;
    }
    // Checked after all the refused calls, so it covers each generator at once.
    for (std::uint8_t b : small) {
        EXPECT_EQ(b, 7);
    }
    // Colours a generator is not given count as black.
    std::vector<std::uint8_t> four(4 * 4);
    // Exponents 2 and 0 give an image of 4 x 1 texels, which fits the 16 bytes exactly; the colour
    // list is empty.
    ASSERT_TRUE(MakeCheckerTexels(four, 2, 0, 2, 0, {}, kA));
    EXPECT_EQ(four[0], 0);
    // The buffer starts out as zeros, so it is the alpha that shows the texel was really written.
    EXPECT_EQ(four[3], kA);
}

} // namespace
} // namespace korvel
