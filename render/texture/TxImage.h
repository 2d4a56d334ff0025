#pragma once

#include <cstdint>
#include <vector>

namespace korvel {

// One RGBA texel or control colour, 8 bits a channel.
struct TxColor {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;

    friend bool operator==(const TxColor&, const TxColor&) = default;
};

// The texel written along clamped edges: transparent white.
inline constexpr TxColor kTxEdgeTexel{255, 255, 255, 0};

// Bounds of a texture side's exponent: 2^2 = 4 to 2^10 = 1024 texels.
inline constexpr int kTxMinExp = 2;
inline constexpr int kTxMaxExp = 10;

// The largest power of two not above the OpenGL maximum texture size, and its
// exponent. They are 64 and 6 until the first 3D view reports its context's
// limit through SetMaxTextureSize.
int MaxTextureSize();
int MaxTextureExp();

// Takes the context's GL_MAX_TEXTURE_SIZE and keeps the largest power of two not
// above it. A value below 4 (no usable context) is refused: false, nothing changes.
bool SetMaxTextureSize(int glMaxTextureSize);

// min(10, MaxTextureExp()): the largest exponent a texture side may have.
int TextureExpLimit();

// e raised to at least 2, then lowered to at most TextureExpLimit().
int ClampTextureExp(int e);

// Length of the strip of edge texels the upload needs: 1 for a 1D texture clamped
// along S; for a 2D texture the larger of the height (S clamped) and the width
// (T clamped); 0 when nothing is clamped.
int EdgeStripLength(bool is2D, bool clampS, bool clampT, int width, int height);

// One sub-image that the upload overwrites with edge texels.
struct TxEdgeRect {
    int level = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    friend bool operator==(const TxEdgeRect&, const TxEdgeRect&) = default;
};

// The first and last column of every mipmap level (S clamped), then the first and
// last row of every level (T clamped), for a 2D texture whose level 0 is w0 x h0;
// the levels run down to 1 x 1.
std::vector<TxEdgeRect> ClampedEdgeRects2D(int w0, int h0, bool clampS, bool clampT);

// The first and last texel of every mipmap level of a 1D texture of width w0
// clamped along S (rects 1 texel wide and 1 high).
std::vector<TxEdgeRect> ClampedEdgeRects1D(int w0, bool clampS);

} // namespace korvel
