#pragma once

#include <functional>
#include <optional>
#include <string>

#include "render/texture/TxPicture.h"

namespace korvel {

// The program-wide paths the picture textures use, as raw 8-bit paths. The folder search at
// start-up sets all but the last; each is empty when its file or folder is missing.
struct TxPicturePaths {
    std::string pathIsEmptyBitmapPath;   // the picture of a texture without a path
    std::string fileNotFoundBitmapPath;  // the picture of a link to a missing file
    std::string fileNotLoadedBitmapPath; // the picture of a file that cannot be loaded
    std::string textureFolderPath;       // the installation's Textures folder
    std::string lastTextureFolder;       // the folder of the last picture chosen; empty at start
};
TxPicturePaths& TxPaths();

// Turns the picture file at a raw path into a picture, or nothing when it cannot be decoded.
// The picture is rendered at its rendered size (PictureRenderSide of each side with maxExp),
// and its own size is kept beside the pixels (TxPicture). The user interface installs the
// platform's decoder; without one no picture loads.
using TxPictureDecoder =
    std::function<std::optional<TxPicture>(const std::string& path, int maxExp)>;
void SetPictureDecoder(TxPictureDecoder decoder);
std::optional<TxPicture> DecodePicture(const std::string& path, int maxExp);

} // namespace korvel
