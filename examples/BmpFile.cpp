/*
 * Turns a picture into the bytes of a bitmap file in memory and then hands them to
 * SaveFileAtomically in one piece. The bytes are appended strictly in file order and nothing is
 * patched afterwards, so the sizes must be known before the header is written. Numbers pass
 * through PutU16 and PutU32, which emit the low byte first whatever the byte order of the machine.
 */
#include "examples/BmpFile.h"

#include "framework/archive/FileIO.h"

namespace korvel {

namespace {

constexpr std::uint32_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::int32_t kPixelsPerMetre = 2835;

void PutU16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    PutU16(out, v & 0xFFFF);
    PutU16(out, v >> 16);
}

} // namespace

std::vector<std::uint8_t> EncodeBmp24(const RgbImage& image) {
    const std::uint32_t width = static_cast<std::uint32_t>(image.Width());
    const std::uint32_t height = static_cast<std::uint32_t>(image.Height());
    // Rounds up to a multiple of 4: a width of 5 needs 15 bytes and gets 16, while a width of 128
    // needs 384 and stays there.
    const std::uint32_t rowBytes = (width * 3 + 3) & ~3u;
    const std::uint32_t imageBytes = rowBytes * height;
    const std::uint32_t offset = kFileHeaderSize + kInfoHeaderSize;

    std::vector<std::uint8_t> out;
    out.reserve(offset + imageBytes);
    // File header: "BM", file size, two reserved words, offset of the pixels.
    out.push_back('B');
    out.push_back('M');
    PutU32(out, offset + imageBytes);
    PutU32(out, 0);
    PutU32(out, offset);
    // Information header.
    PutU32(out, kInfoHeaderSize);
    PutU32(out, width);
    PutU32(out, height); // positive: rows from the bottom up
    PutU16(out, 1);      // planes
    PutU16(out, 24);     // bits a pixel
    PutU32(out, 0);      // no compression
    PutU32(out, imageBytes);
    PutU32(out, static_cast<std::uint32_t>(kPixelsPerMetre));
    PutU32(out, static_cast<std::uint32_t>(kPixelsPerMetre));
    PutU32(out, 0); // colours used: none (no palette)
    PutU32(out, 0); // important colours: all

    for (int y = image.Height() - 1; y >= 0; --y) {
        for (int x = 0; x < image.Width(); ++x) {
            const Rgb c = image.At(x, y);
            // The format stores blue first, so the channels go out in reverse.
            out.push_back(c.b);
            out.push_back(c.g);
            out.push_back(c.r);
        }
        // Must add up to rowBytes exactly, or the later rows would shift against the size in the
        // header.
        for (std::uint32_t pad = width * 3; pad < rowBytes; ++pad) {
            out.push_back(0);
        }
    }
    return out;
}

Status SaveBmp24(const RgbImage& image, const std::filesystem::path& path) {
    const std::vector<std::uint8_t> bytes = EncodeBmp24(image);
    return SaveFileAtomically(path, bytes);
}

} // namespace korvel
