#pragma once

#include <optional>
#include <string>

#include "render/texture/TxPicture.h"

namespace korvel {

// Qt's allocation limit for one decoded picture, in megabytes.
inline constexpr int kPictureAllocationLimitMB = 256;

// Decodes the picture file at a raw path with Qt's image readers. The file must be a regular
// file of a usable size, checked again on the open file (TxFileHandle), so that a FIFO or a
// device is never read. The format is decided from the content and must be BMP, JPEG, GIF or
// ICO; a declared size that is not positive or too large (IsAcceptablePictureSize) is refused
// before decoding. Nothing for anything that fails.
std::optional<TxPicture> DecodePictureFile(const std::string& path);

// Makes DecodePictureFile the program's picture decoder (SetPictureDecoder); RemovePictureDecoder
// takes it away again.
void InstallPictureDecoder();
void RemovePictureDecoder();

} // namespace korvel
