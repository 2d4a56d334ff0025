#include "render/texture/TxPicture.h"

#include <algorithm>
#include <cmath>

namespace korvel {

namespace {

// One source pixel's share of a destination pixel.
struct Tap {
    int src = 0;
    float weight = 0.0f;
};

// For each of dst positions, the source positions it takes and their weights (summing to 1).
// Shrinking averages the source cells a destination cell covers; growing interpolates
// linearly between the two nearest source centres.
std::vector<std::vector<Tap>> Taps(int src, int dst) {
    std::vector<std::vector<Tap>> taps(static_cast<std::size_t>(dst));
    const double scale = double(src) / double(dst);
    for (int i = 0; i < dst; ++i) {
        std::vector<Tap>& t = taps[static_cast<std::size_t>(i)];
        if (src > dst) {
            const double lo = i * scale;
            const double hi = (i + 1) * scale;
            const int first = int(std::floor(lo));
            const int last = std::min(src - 1, int(std::ceil(hi)) - 1);
            for (int s = first; s <= last; ++s) {
                const double cover = std::min(hi, double(s + 1)) - std::max(lo, double(s));
                if (cover > 0.0)
                    t.push_back({s, float(cover / scale)});
            }
        } else {
            const double x = std::clamp((i + 0.5) * scale - 0.5, 0.0, double(src - 1));
            const int s0 = int(std::floor(x));
            const int s1 = std::min(s0 + 1, src - 1);
            const double f = x - s0;
            t.push_back({s0, float(1.0 - f)});
            if (s1 != s0 && f > 0.0)
                t.push_back({s1, float(f)});
        }
        // The weights sum to 1 exactly, so that a single colour stays that colour.
        float sum = 0.0f;
        for (const Tap& tap : t)
            sum += tap.weight;
        for (Tap& tap : t)
            tap.weight /= sum;
    }
    return taps;
}

std::uint8_t ToByte(float v) {
    return std::uint8_t(std::clamp(std::lround(v), 0L, 255L));
}

std::uint32_t Le(std::span<const std::uint8_t> b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int k = bytes - 1; k >= 0; --k)
        v = (v << 8) | b[at + std::size_t(k)];
    return v;
}

} // namespace

bool IsTruncatedBitmap(std::span<const std::uint8_t> head, std::int64_t fileSize) {
    if (head.size() < 2 || head[0] != 'B' || head[1] != 'M')
        return false;
    // Too short to hold its own headers.
    if (head.size() < 26)
        return true;
    const std::int64_t offBits = Le(head, 10, 4);
    const std::uint32_t infoSize = Le(head, 14, 4);
    std::int64_t width = 0;
    std::int64_t height = 0;
    std::uint32_t bitCount = 0;
    std::uint32_t compression = 0;
    if (infoSize == 12) {
        width = Le(head, 18, 2);
        height = Le(head, 20, 2);
        bitCount = Le(head, 24, 2);
    } else {
        if (head.size() < kTxBitmapHeadBytes)
            return true;
        width = std::int32_t(Le(head, 18, 4));
        height = std::int32_t(Le(head, 22, 4));
        bitCount = Le(head, 28, 2);
        compression = Le(head, 30, 4);
    }
    // Run-length coded pixels have no fixed size; a bad header is the reader's to refuse.
    if ((compression != 0 && compression != 3) || width <= 0 || height == 0 || bitCount == 0 ||
        bitCount > 32)
        return false;
    const std::int64_t rows = height < 0 ? -height : height;
    const std::int64_t rowBytes = (width * bitCount + 31) / 32 * 4;
    // The pixel bytes of the largest sides exceed 64 bits: the rows are compared with the
    // rows the file has room for instead.
    const std::int64_t room = fileSize - offBits;
    return room < 0 || rows > room / rowBytes;
}

std::int64_t JpegBufferedCoefficientBytes(std::span<const std::uint8_t> head, std::int64_t width,
                                          std::int64_t height) {
    // 64 coefficients of 2 bytes a block of 8 x 8 samples.
    const std::int64_t worst = std::max<std::int64_t>(0, (width + 7) / 8) *
                               std::max<std::int64_t>(0, (height + 7) / 8) * 128 * 3;
    if (head.size() < 4 || head[0] != 0xFF || head[1] != 0xD8)
        return worst;
    std::int64_t frameBytes = -1;
    int components = 0;
    bool progressive = false;
    std::size_t at = 2;
    while (at < head.size()) {
        if (head[at] != 0xFF)
            break;
        while (at < head.size() && head[at] == 0xFF)
            ++at;
        if (at >= head.size())
            break;
        const std::uint8_t marker = head[at++];
        if (marker == 0xD9)
            break;
        if (JpegMarkerStandsAlone(marker))
            continue;
        if (at + 2 > head.size())
            break;
        const std::size_t length = std::size_t(head[at] << 8 | head[at + 1]);
        if (length < 2 || at + length > head.size())
            break;
        const std::span<const std::uint8_t> seg = head.subspan(at + 2, length - 2);
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame && seg.size() >= 6) {
            const std::int64_t h = seg[1] << 8 | seg[2];
            const std::int64_t w = seg[3] << 8 | seg[4];
            components = seg[5];
            if (seg.size() < 6 + 3 * std::size_t(components))
                break;
            int hMax = 1, vMax = 1;
            for (int c = 0; c < components; ++c) {
                hMax = std::max(hMax, seg[7 + 3 * c] >> 4);
                vMax = std::max(vMax, seg[7 + 3 * c] & 15);
            }
            frameBytes = 0;
            for (int c = 0; c < components; ++c) {
                const int hs = std::max(1, seg[7 + 3 * c] >> 4);
                const int vs = std::max(1, seg[7 + 3 * c] & 15);
                // Blocks across and down, padded to whole units of the component's sampling.
                const std::int64_t across =
                    ((w * hs + hMax - 1) / hMax + 8 * hs - 1) / (8 * hs) * hs;
                const std::int64_t down = ((h * vs + vMax - 1) / vMax + 8 * vs - 1) / (8 * vs) * vs;
                frameBytes += across * down * 128;
            }
            progressive = marker == 0xC2 || marker == 0xC6 || marker == 0xCA || marker == 0xCE;
        }
        if (marker == 0xDA) {
            if (frameBytes < 0 || seg.empty())
                break;
            return progressive || seg[0] < components ? frameBytes : 0;
        }
        at += length;
    }
    return frameBytes >= 0 ? frameBytes : worst;
}

bool TxPicture::IsValid() const {
    return width > 0 && height > 0 && rgba.size() == std::size_t(width) * std::size_t(height) * 4u;
}

bool PictureFitsDecodeBudget(std::int64_t width, std::int64_t height) {
    constexpr std::int64_t kPixels = kTxPictureDecodeBudgetBytes / 4;
    return width > 0 && height > 0 && width <= kPixels && height <= kPixels / width;
}

int PictureSideExponent(int pixels, int maxExp) {
    const int hi = std::max(2, maxExp);
    if (pixels <= 0)
        return 2;
    const int e = int(std::log(double(pixels)) / std::log(2.0) + 0.5);
    return std::clamp(e, 2, hi);
}

int PictureRenderSide(int pixels, int maxExp) {
    return 1 << PictureSideExponent(pixels, maxExp);
}

double PictureAspect(int width, int height) {
    if (width <= 0 || height <= 0)
        return 1.0;
    return double(width) / double(height);
}

std::vector<std::uint8_t> PictureToTexels(const TxPicture& picture, int width, int height,
                                          std::uint8_t alpha) {
    if (!picture.IsValid() || width <= 0 || height <= 0)
        return {};
    const std::vector<std::vector<Tap>> across = Taps(picture.width, width);
    const std::vector<std::vector<Tap>> down = Taps(picture.height, height);

    // Which destination rows each source row feeds, so that the picture is read row by row
    // and only the destination is held in floating point.
    std::vector<std::vector<Tap>> feeds(static_cast<std::size_t>(picture.height));
    for (int y = 0; y < height; ++y)
        for (const Tap& tap : down[static_cast<std::size_t>(y)])
            feeds[static_cast<std::size_t>(tap.src)].push_back({y, tap.weight});

    const std::size_t w = std::size_t(width);
    std::vector<float> sum(w * std::size_t(height) * 3u, 0.0f);
    std::vector<float> row(w * 3u);
    for (int sy = 0; sy < picture.height; ++sy) {
        const auto& targets = feeds[static_cast<std::size_t>(sy)];
        if (targets.empty())
            continue;
        const std::uint8_t* src = picture.rgba.data() + std::size_t(sy) * picture.width * 4u;
        for (std::size_t x = 0; x < w; ++x) {
            float r = 0.0f, g = 0.0f, b = 0.0f;
            for (const Tap& tap : across[x]) {
                const std::uint8_t* p = src + std::size_t(tap.src) * 4u;
                // Over black: the colour weighed by its own opacity.
                const float k = tap.weight * (p[3] / 255.0f);
                r += k * p[0];
                g += k * p[1];
                b += k * p[2];
            }
            row[3 * x] = r;
            row[3 * x + 1] = g;
            row[3 * x + 2] = b;
        }
        for (const Tap& target : targets) {
            float* dst = sum.data() + std::size_t(target.src) * w * 3u;
            for (std::size_t k = 0; k < w * 3u; ++k)
                dst[k] += target.weight * row[k];
        }
    }

    std::vector<std::uint8_t> texels(w * std::size_t(height) * 4u);
    for (int y = 0; y < height; ++y) {
        // The picture's bottom row becomes texel row 0.
        const float* s = sum.data() + std::size_t(height - 1 - y) * w * 3u;
        std::uint8_t* d = texels.data() + std::size_t(y) * w * 4u;
        for (std::size_t x = 0; x < w; ++x) {
            d[4 * x] = ToByte(s[3 * x]);
            d[4 * x + 1] = ToByte(s[3 * x + 1]);
            d[4 * x + 2] = ToByte(s[3 * x + 2]);
            d[4 * x + 3] = alpha;
        }
    }
    return texels;
}

} // namespace korvel
