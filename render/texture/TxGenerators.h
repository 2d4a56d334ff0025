#pragma once

// The texel generators of the procedural textures. Each writes an RGBA image, row
// after row, into a buffer of width x height texels and answers false (writing
// nothing) when the buffer is smaller than that. Opaque texels take the given alpha;
// background texels are transparent white. Colours a generator needs but is not given
// count as black.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "render/texture/TxImage.h"

namespace korvel {

// ---- Bands ---------------------------------------------------------------------------

struct TxBandLayout {
    int bands = 1;         // nBx: bands wanted
    bool gradient = false; // bGrad: a gradient from the left to the right colour
    bool cyclic = false;   // bCycl: with a gradient, the last band runs back to C1
    // The nested quotas in percent: q1..q3 for four bands, q1..q7 for eight.
    std::span<const int> quotas;
};

// The bands drawn on a width of w texels: nBx lowered to w / 2 when 2 x nBx >= w,
// raised to 1.
int BandCount(int w, int bandsWanted);

// The boundaries of the nested quotas as fractions of the whole, X[0] = 0 to X[N] = 1,
// N = 4 for three quotas and 8 for seven (quotas in percent, limited to 0..100). Any
// other count gives the single band {0, 1}.
std::vector<double> BandPositions(std::span<const int> quotas);

// The texel boundaries B[0] = 0 .. B[n] = w of the first n bands stretched over the
// width. A band may be 0 texels wide (uneven quotas on a narrow texture); when the
// first n bands have no extent at all the last of them covers the whole width.
std::vector<int> BandBoundaries(int w, const TxBandLayout& layout);

// Band k in colour C(k+1), or a gradient from C(k+1) towards C(k+2); every row alike.
bool MakeBandTexels(std::span<std::uint8_t> texels, int w, int h, const TxBandLayout& layout,
                    std::span<const TxColor> colors, std::uint8_t alpha);

// ---- Grids and checkerboard ----------------------------------------------------------

struct TxGridLines {
    int intervals = 1;      // n after the limit: lines stay at least four texels apart
    bool thickEdge = true;  // edge lines on both borders
    std::vector<int> inner; // positions of the inner lines 1..n-1
};

// Lines of one direction of size s texels with p intervals wanted.
TxGridLines GridLines(int s, int intervalsWanted, bool thickEdges);

// Colours: C1 the lines, C2 the edge lines.
bool MakeGrid1DTexels(std::span<std::uint8_t> texels, int w, int intervals, bool thickEdges,
                      std::span<const TxColor> colors, std::uint8_t alpha);
bool MakeGrid2DTexels(std::span<std::uint8_t> texels, int w, int h, int intervalsX, int intervalsY,
                      bool thickEdges, std::span<const TxColor> colors, std::uint8_t alpha);

// 2^eNc columns and 2^eNr rows of cells on a 2^expX x 2^expY texture, never more than
// it has texels; cell (0, 0) in C1, neighbours alternating with C2.
bool MakeCheckerTexels(std::span<std::uint8_t> texels, int expX, int expY, int expColumns,
                       int expRows, std::span<const TxColor> colors, std::uint8_t alpha);

// ---- Bricks and random dots ----------------------------------------------------------

// 2^eNb bricks a row and 2^eNr rows in half-brick bond on a 2^expX x 2^expY texture;
// C1 the bricks, C2 the mortar; transparentPercent of the brick surface (0..100) is
// made transparent by a sequence seeded with 1.
bool MakeBrickTexels(std::span<std::uint8_t> texels, int expX, int expY, int expBricks, int expRows,
                     int transparentPercent, std::span<const TxColor> colors, std::uint8_t alpha);

struct TxDotLayout {
    int percent = 50;                          // %_Dots: share of texels with a dot, 0..100
    std::array<int, 3> quotas{5, 5, 5};        // q_C1..q_C3: shares of the dot colours
    std::array<int, 3> deviations{25, 25, 25}; // dev_C1..dev_C3: colour spread in percent
    int start = 1;                             // iStart: seed of the sequence
};

// The value ranges of the three dot colours among the draws below
// truncate(percent x 32767 / 100): C1 below t1, C2 from t1 below t1 + t2, C3 above.
// A colour whose quota is 0 gets an empty range; t is 0 (no dots) when every quota
// is 0.
struct TxDotThresholds {
    int t = 0;
    int t1 = 0;
    int t2 = 0;
};
TxDotThresholds DotThresholds(const TxDotLayout& layout);

// Dots of the three colours with random deviations on a transparent background over
// `count` texels.
bool MakeRandomDotTexels(std::span<std::uint8_t> texels, int count, const TxDotLayout& layout,
                         std::span<const TxColor> colors, std::uint8_t alpha);

} // namespace korvel
