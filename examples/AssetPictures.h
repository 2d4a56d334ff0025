#pragma once

#include <string>
#include <vector>

#include "examples/RgbImage.h"

namespace korvel {

// A picture and the file name it is saved under.
struct NamedPicture {
    std::string fileName;
    RgbImage image;
};

// The file names of the diagnostic bitmaps of the Errors folder, which the picture
// loader shows in place of a texture whose path is empty, whose file is missing, or
// whose file cannot be read.
inline constexpr const char* kPathIsEmptyBitmap = "_path_is_empty.bmp";
inline constexpr const char* kFileNotFoundBitmap = "_file_not_found.bmp";
inline constexpr const char* kFileNotLoadedBitmap = "_file_not_loaded.bmp";

// Side of every picture drawn here: a power of two, so that the loader takes it as it is.
inline constexpr int kAssetPictureSize = 128;

// The three diagnostic bitmaps: a framed panel with a short text, each in its own colour;
// the two file faults are crossed out.
std::vector<NamedPicture> DiagnosticBitmaps();

// The standard "tx_" texture pictures of the Textures folder, each seamless when
// repeated: bricks, roof tiles, wood, grass, paving stones and solar cells.
std::vector<NamedPicture> StandardTexturePictures();

} // namespace korvel
