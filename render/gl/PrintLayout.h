#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

// Sizes of the printed picture of a 3D view, without a printer: the size of the
// off-screen image the frame is rendered into, its place on the page, and the bytes of
// an image buffer with padded rows. Every size is in device pixels.

namespace korvel {

// The image is kept at or below this many pixels (60 MB of 24-bit data) by halving both
// of its sides.
inline constexpr std::int64_t kMaxPrintPixels = 20'000'000;

struct PrintImageSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const PrintImageSize&, const PrintImageSize&) = default;
};

// The image for a page of pageWidth x pageHeight and a view window whose client area is
// clientWidth x clientHeight. In print preview it is the client size; on paper it is the
// largest rectangle of the window's shape (ratio height / width taken in single
// precision) that fits the page. Then both sides are halved while it holds more than
// kMaxPrintPixels. None when a size is not positive or the image would come out empty:
// the caller then prints nothing (or keeps the last size).
std::optional<PrintImageSize> PrintImageSizeFor(int pageWidth, int pageHeight, int clientWidth,
                                                int clientHeight, bool preview);

struct PrintRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const PrintRect&, const PrintRect&) = default;
};

// Where an image of imageWidth x imageHeight goes on the page: the largest rectangle of
// the image's shape inside the page, centred on it. None when a size is not positive.
std::optional<PrintRect> PrintPlacement(int pageWidth, int pageHeight, int imageWidth,
                                        int imageHeight);

// Bytes of one image row of width pixels, padded to a multiple of 4 (the row alignment
// of bitmaps and of OpenGL's pixel transfers by default). 0 for a width below 1.
std::int64_t PaddedRowStride(int width, int bytesPerPixel = 3);

// Bytes of a buffer of height such rows; none for a size below 1 or one that does not
// fit in memory sizes.
std::optional<std::size_t> PaddedImageBytes(int width, int height, int bytesPerPixel = 3);

} // namespace korvel
