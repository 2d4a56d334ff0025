#include "render/gl/PrintLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace korvel {

namespace {

// v truncated toward zero into 0..limit (NaN gives 0), without the undefined conversion
// of a value out of the int range.
int TruncateInto(double v, int limit) {
    if (!(v > 0.0)) {
        return 0;
    }
    if (v >= static_cast<double>(limit)) {
        return limit;
    }
    return static_cast<int>(v);
}

} // namespace

std::optional<PrintImageSize> PrintImageSizeFor(int pageWidth, int pageHeight, int clientWidth,
                                                int clientHeight, bool preview) {
    if (clientWidth <= 0 || clientHeight <= 0) {
        return std::nullopt;
    }
    std::int64_t w = 0;
    std::int64_t h = 0;
    if (preview) {
        w = clientWidth;
        h = clientHeight;
    } else {
        if (pageWidth <= 0 || pageHeight <= 0) {
            return std::nullopt;
        }
        const float a = static_cast<float>(clientHeight) / static_cast<float>(clientWidth);
        const float pw = static_cast<float>(pageWidth);
        const float ph = static_cast<float>(pageHeight);
        if (ph > pw * a) {
            w = pageWidth;
            h = TruncateInto(pw * a, pageHeight);
        } else {
            h = pageHeight;
            w = TruncateInto(ph / a, pageWidth);
        }
    }
    while (w * h > kMaxPrintPixels) {
        w /= 2;
        h /= 2;
    }
    if (w < 1 || h < 1) {
        return std::nullopt;
    }
    return PrintImageSize{static_cast<int>(w), static_cast<int>(h)};
}

std::optional<PrintRect> PrintPlacement(int pageWidth, int pageHeight, int imageWidth,
                                        int imageHeight) {
    if (pageWidth <= 0 || pageHeight <= 0 || imageWidth <= 0 || imageHeight <= 0) {
        return std::nullopt;
    }
    const double r = static_cast<double>(imageHeight) / imageWidth;
    PrintRect rect;
    if (pageHeight > pageWidth * r) {
        // The page is relatively taller than the image: the image spans its width.
        rect.width = pageWidth;
        rect.height = TruncateInto(pageWidth * r, pageHeight);
    } else {
        rect.height = pageHeight;
        rect.width = TruncateInto(pageHeight / r, pageWidth);
    }
    if (rect.width < 1 || rect.height < 1) {
        return std::nullopt;
    }
    rect.x = (pageWidth - rect.width) / 2;
    rect.y = (pageHeight - rect.height) / 2;
    return rect;
}

std::int64_t PaddedRowStride(int width, int bytesPerPixel) {
    if (width < 1 || bytesPerPixel < 1) {
        return 0;
    }
    const std::int64_t raw = static_cast<std::int64_t>(width) * bytesPerPixel;
    return (raw + 3) / 4 * 4;
}

std::optional<std::size_t> PaddedImageBytes(int width, int height, int bytesPerPixel) {
    const std::int64_t stride = PaddedRowStride(width, bytesPerPixel);
    if (stride < 1 || height < 1) {
        return std::nullopt;
    }
    constexpr std::uint64_t kSizeMax = std::numeric_limits<std::size_t>::max();
    constexpr std::int64_t kInt64Max = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t limit = kSizeMax < static_cast<std::uint64_t>(kInt64Max)
                                       ? static_cast<std::int64_t>(kSizeMax)
                                       : kInt64Max;
    if (stride > limit / height) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(stride * height);
}

} // namespace korvel
