#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace korvel {

class CTx;

// Whether a file exists at a path kept as the raw 8-bit bytes of the scene file.
using TxFileExists = std::function<bool(const std::string& path)>;

// The file system's answer for a raw path: a regular file of any size is there
// (TxIsRegularFile; false for anything that cannot be asked).
bool TxFileExistsOnDisk(const std::string& path);

// The last component of a path that may use either separator ("C:\T\tx_a.bmp" gives
// "tx_a.bmp").
std::string_view TxPathFileName(std::string_view path);

// Whether the name of the linked file, without folder and extension, begins with "tx_"
// (compared exactly): a standard texture file of the Textures folder.
bool IsStandardTextureLink(std::string_view path);

// What a scene file reader does with each texture record it has read.
//
// The size exponents of a record are read within 2..10; the limit of the GL context,
// min(10, maxTextureExp), is applied here, so that the reader states the limit it reads
// with (an exponent of 2 and less keeps 2).
void LimitTextureExponents(CTx& tx, int maxTextureExp);

// A picture link whose file is missing but whose name is a standard texture name is
// pointed at textureFolder + separator + file name when a file exists there. Nothing
// happens for an empty folder, a texture not from a file, or a link whose file exists.
// True when the path was changed (the caller counts the relocated links). exists may
// be empty: the file system is asked.
bool RelocateStandardTextureLink(CTx& tx, std::string_view textureFolder,
                                 const TxFileExists& exists);

} // namespace korvel
