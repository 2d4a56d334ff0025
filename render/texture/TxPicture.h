#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace korvel {

// A decoded picture: width x height RGBA pixels with straight (not premultiplied) alpha,
// 4 bytes a pixel, the top row first. A decoder renders a picture at the size the loader
// renders it to (PictureRenderSide), so the pixels may be fewer than the picture's own size,
// which fullWidth x fullHeight then keep.
struct TxPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    // The picture's own size in pixels; 0 when it is width x height.
    int fullWidth = 0;
    int fullHeight = 0;

    // Both sides positive and the pixels all there.
    bool IsValid() const;
    int FullWidth() const { return fullWidth > 0 ? fullWidth : width; }
    int FullHeight() const { return fullHeight > 0 ? fullHeight : height; }
};

// The memory a decoder may take for one decoded picture (4 bytes a pixel): 256 MiB. A picture
// that cannot be decoded within it is not loaded.
inline constexpr std::int64_t kTxPictureDecodeBudgetBytes = std::int64_t(256) << 20;
// Whether a picture of the declared size, decoded whole, fits the budget: both sides positive
// and width x height x 4 within it (the product is formed without overflow).
bool PictureFitsDecodeBudget(std::int64_t width, std::int64_t height);

// Whether the first bytes of a file (at least kTxBitmapHeadBytes of them when the file has
// that many) are those of an uncompressed Windows bitmap whose pixels need more bytes than the
// file has. Such a file is cut short: it is refused, where a reader would fill the missing
// rows with anything. Other files, and bitmaps whose size cannot be told from the header
// (run-length coded), answer false.
inline constexpr std::size_t kTxBitmapHeadBytes = 54;
bool IsTruncatedBitmap(std::span<const std::uint8_t> head, std::int64_t fileSize);

// The JPEG markers that no segment length follows: TEM, the restart markers, SOI and EOI.
constexpr bool JpegMarkerStandsAlone(std::uint8_t marker) {
    return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD9);
}

// The bytes libjpeg holds for a JPEG's coefficients when it must keep those of the whole
// picture before it can give a row: a progressive JPEG, or one whose first scan does not carry
// every component; 0 when it decodes row by row. Read from the markers in head (those of the
// file from its start, at most kTxJpegHeadBytes of them; the decoder leaves the application
// and comment segments out); when its frame or first scan header is not among them, the
// worst case for width x height pixels of three components is assumed. A JPEG that holds
// more than the decode budget this way is refused, however small the picture it is decoded
// to.
inline constexpr std::size_t kTxJpegHeadBytes = std::size_t(1) << 20;
std::int64_t JpegBufferedCoefficientBytes(std::span<const std::uint8_t> head, std::int64_t width,
                                          std::int64_t height);

// The exponent of the power of two a picture side of `pixels` is rendered to: the nearest
// power of two (halves rounded up: 362 gives 8, 363 gives 9), raised to at least 2 and
// lowered to at most maxExp. A side that is not positive gives 2.
int PictureSideExponent(int pixels, int maxExp);
// The rendered side: 2 to the power PictureSideExponent.
int PictureRenderSide(int pixels, int maxExp);

// width : height of a picture; 1 when either side is not positive.
double PictureAspect(int width, int height);

// The texels of a texture width x height made from the picture: the picture is laid over
// black (its transparent parts become black, as on a cleared bitmap), scaled to the size
// (averaging the covered pixels when it shrinks, interpolating between them when it grows),
// and turned so that the picture's bottom row is texel row 0; every texel gets the alpha.
// Empty for an invalid picture or a size that is not positive.
std::vector<std::uint8_t> PictureToTexels(const TxPicture& picture, int width, int height,
                                          std::uint8_t alpha);

} // namespace korvel
