/*
 * Keeps the texture size limit and works out which texels the upload overwrites along clamped
 * edges. The limit is one shared pair, size and exponent, which SetMaxTextureSize replaces
 * together and the exponent clamps read at each call. An exponent clamped before a context has
 * reported its limit is therefore held to the small starting value. The edge functions depend on
 * their arguments alone.
 */
#include "render/texture/TxImage.h"

#include <algorithm>

namespace korvel {

namespace {

struct TextureLimits {
    int size = 64;
    int exp = 6;
};

TextureLimits& Limits() {
    static TextureLimits limits;
    return limits;
}

} // namespace

int MaxTextureSize() {
    return Limits().size;
}

int MaxTextureExp() {
    return Limits().exp;
}

bool SetMaxTextureSize(int glMaxTextureSize) {
    if (glMaxTextureSize < 4) {
        return false;
    }
    int exp = 0;
    // Stopping at 30 keeps the shift inside an int. A limit of 5000 ends with exp 12 and size
    // 4096.
    while (exp < 30 && (1 << (exp + 1)) <= glMaxTextureSize) {
        ++exp;
    }
    Limits().size = 1 << exp;
    Limits().exp = exp;
    return true;
}

int TextureExpLimit() {
    return std::min(kTxMaxExp, MaxTextureExp());
}

int ClampTextureExp(int e) {
    return std::min(std::max(e, kTxMinExp), TextureExpLimit());
}

int EdgeStripLength(bool is2D, bool clampS, bool clampT, int width, int height) {
    if (!is2D) {
        return clampS ? 1 : 0;
    }
    int n = 0;
    if (clampS) {
        n = std::max(n, height);
    }
    if (clampT) {
        n = std::max(n, width);
    }
    return n;
}

// Every level of the mipmap chain is visited, down to 1 x 1: a side that has
// reached 1 stays 1 while the other one is still halved.
std::vector<TxEdgeRect> ClampedEdgeRects2D(int w0, int h0, bool clampS, bool clampT) {
    std::vector<TxEdgeRect> rects;
    if (w0 < 1 || h0 < 1) {
        return rects;
    }
    if (clampS) {
        for (int level = 0, w = w0, h = h0;; ++level) {
            rects.push_back({level, 0, 0, 1, h});
            // In a level one texel wide the first and last column are the same, so it is listed
            // once: 4 x 1 gives columns 0 and 3, then 0 and 1, then 0.
            if (w > 1) {
                rects.push_back({level, w - 1, 0, 1, h});
            }
            if (w == 1 && h == 1) {
                break;
            }
            w = std::max(1, w / 2);
            h = std::max(1, h / 2);
        }
    }
    if (clampT) {
        for (int level = 0, w = w0, h = h0;; ++level) {
            rects.push_back({level, 0, 0, w, 1});
            if (h > 1) {
                rects.push_back({level, 0, h - 1, w, 1});
            }
            if (w == 1 && h == 1) {
                break;
            }
            w = std::max(1, w / 2);
            h = std::max(1, h / 2);
        }
    }
    return rects;
}

std::vector<TxEdgeRect> ClampedEdgeRects1D(int w0, bool clampS) {
    std::vector<TxEdgeRect> rects;
    if (!clampS) {
        return rects;
    }
    // Halving 1 gives 0, which ends the loop after the one-texel level; a width of 0 or less gives
    // no rects.
    for (int level = 0, w = w0; w > 0; ++level, w /= 2) {
        rects.push_back({level, 0, 0, 1, 1});
        if (w > 1) {
            rects.push_back({level, w - 1, 0, 1, 1});
        }
    }
    return rects;
}

} // namespace korvel
