#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace korvel {

// No limit on a file's size.
inline constexpr std::int64_t kTxAnyFileSize = std::numeric_limits<std::int64_t>::max();

// Whether a regular file (symbolic links followed) of at most maxBytes bytes is at the raw
// path. Without a limit this is what "a file exists" means for picture links, for the loader
// and for every link command: a directory, a device or a FIFO named by a scene is never a
// file, a file of any size is. An empty path has none.
bool TxIsRegularFile(const std::string& path, std::int64_t maxBytes = kTxAnyFileSize);

// Whether anything at all (a file of any kind, a folder, a dangling link) is at the raw path.
bool TxPathTaken(const std::string& path);

// Whether a folder is at the raw path.
bool TxIsFolder(const std::string& path);

// An open regular file, closed by its destructor.
class TxFileHandle {
public:
    TxFileHandle() = default;
    ~TxFileHandle();
    TxFileHandle(TxFileHandle&& other) noexcept;
    TxFileHandle& operator=(TxFileHandle&& other) noexcept;
    TxFileHandle(const TxFileHandle&) = delete;
    TxFileHandle& operator=(const TxFileHandle&) = delete;

    explicit operator bool() const { return m_fd >= 0; }
    // The descriptor, -1 when nothing is open.
    int Get() const { return m_fd; }
    // The size the file had when it was opened.
    std::int64_t Size() const { return m_nSize; }

    // Opens the file for reading without blocking (a FIFO put there after a check does not
    // hang the program) and checks again on the open file that it is a regular file of at
    // most maxBytes bytes; a closed handle otherwise.
    static TxFileHandle OpenRegular(const std::string& path,
                                    std::int64_t maxBytes = kTxAnyFileSize);

private:
    void Close();
    int m_fd = -1;
    std::int64_t m_nSize = 0;
};

// The five picture formats a picture texture is made from, by the extension of a file name
// compared in lower case: "bmp", "jpg", "gif", "ico", "wmf".
bool TxHasPictureExtension(std::string_view fileName);

// The path without its last separator ('/' or '\') and file name; empty when it has none.
std::string TxPathFolder(std::string_view path);

// folder + separator + name (no second separator when the folder ends with one).
std::string TxJoinPath(std::string_view folder, std::string_view name);

// What copying a file without replacing anything came to.
enum class TxCopyResult {
    Copied,
    // Something (a file, a folder, anything) is already at the target: left as it is.
    TargetExists,
    // The source is not a regular file.
    SourceUnusable,
    // Reading, writing or placing the copy failed; no partial copy is left behind.
    Failed
};

// Copies the regular file at source (of any size) to target and never replaces anything
// there: the bytes are streamed to a new temporary file beside the target, which is then
// given the target's name only if that name is still free. Runs of zero bytes are skipped
// over rather than written, so that a sparse file stays sparse. A failed copy removes its
// temporary file.
TxCopyResult TxCopyFileNoReplace(const std::string& source, const std::string& target);

} // namespace korvel
