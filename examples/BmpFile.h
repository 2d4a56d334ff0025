#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "examples/RgbImage.h"
#include "framework/archive/Status.h"

namespace korvel {

// The bytes of a plain Windows bitmap file of the picture: the 14-byte file header, the
// 40-byte information header, 24 bits a pixel, no compression, no palette, rows from the
// bottom up, each padded to a multiple of 4 bytes, 2835 pixels a metre (72 dpi).
std::vector<std::uint8_t> EncodeBmp24(const RgbImage& image);

// EncodeBmp24, saved at path without damaging an existing file.
Status SaveBmp24(const RgbImage& image, const std::filesystem::path& path);

} // namespace korvel
