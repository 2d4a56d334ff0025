#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "framework/archive/Status.h"

namespace korvel {

// The largest file ReadWholeFile reads unless told otherwise.
inline constexpr std::uint64_t kDefaultMaxFileBytes = std::uint64_t{1} << 30;

// Reads the whole regular file at path into bytes. An error, with bytes left empty, when the
// file cannot be opened or read, is a folder or another non-regular file, or holds more than
// maxBytes bytes.
Status ReadWholeFile(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes,
                     std::uint64_t maxBytes = kDefaultMaxFileBytes);

// Saves bytes as the file at path without ever damaging what is there: the bytes go into a new
// temporary file in the same folder, which is flushed to the disk and then renamed over path.
// On any failure the temporary file is removed, the old file (if any) is left as it was and the
// error says what failed. A read-only file is not replaced. A replaced file keeps its permission
// bits; a symbolic link at path keeps pointing at the saved file.
Status SaveFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

} // namespace korvel
