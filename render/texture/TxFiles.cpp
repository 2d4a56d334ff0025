/*
 * Answers questions about raw paths, opens regular files for reading and copies files without
 * replacing anything. TxFileHandle owns one descriptor and OpenRegular checks the file both before
 * and after opening it. The copy reads through such a handle into a temporary file beside the
 * target, and PlaceNoReplace gives that file its final name as the last step, so the target name
 * never shows a half-written copy.
 */
#include "render/texture/TxFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <utility>

namespace korvel {

namespace {

// Shared by the check on a path and the check on an open descriptor, so both apply the same rule.
bool IsUsableRegular(const struct stat& st, std::int64_t maxBytes) {
    return S_ISREG(st.st_mode) && st.st_size >= 0 && std::int64_t(st.st_size) <= maxBytes;
}

bool AllZero(const char* data, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i)
        if (data[i] != 0)
            return false;
    return true;
}

// Writes all of data; false on any error.
bool WriteAll(int fd, const char* data, std::size_t size) {
    // write may accept only part of the data: if 40000 of 65536 bytes go out, the next round sends
    // the other 25536. An interrupted call is repeated, and a result of 0 counts as failure so
    // that the loop cannot spin forever.
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= std::size_t(n);
    }
    return true;
}

// Gives the temporary file the target's name unless something is there already.
TxCopyResult PlaceNoReplace(const std::string& temp, const std::string& target) {
    if (::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0)
        return TxCopyResult::Copied;
    if (errno == EEXIST)
        return TxCopyResult::TargetExists;
    // These two codes mean that the flag or the call is not supported, which the hard link below
    // can make up for. Other errors are final.
    if (errno != EINVAL && errno != ENOSYS)
        return TxCopyResult::Failed;
    // A file system without the no-replace rename: a hard link never replaces either.
    if (::link(temp.c_str(), target.c_str()) == 0) {
        ::unlink(temp.c_str());
        return TxCopyResult::Copied;
    }
    return errno == EEXIST ? TxCopyResult::TargetExists : TxCopyResult::Failed;
}

} // namespace

bool TxIsRegularFile(const std::string& path, std::int64_t maxBytes) {
    if (path.empty())
        return false;
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && IsUsableRegular(st, maxBytes);
}

bool TxPathTaken(const std::string& path) {
    struct stat st {};
    // lstat does not follow links, so a dangling link counts as taken.
    return !path.empty() && ::lstat(path.c_str(), &st) == 0;
}

bool TxIsFolder(const std::string& path) {
    if (path.empty())
        return false;
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

TxFileHandle::~TxFileHandle() {
    Close();
}

// The source is left with -1, so its destructor closes nothing.
TxFileHandle::TxFileHandle(TxFileHandle&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1)), m_nSize(std::exchange(other.m_nSize, 0)) {}

TxFileHandle& TxFileHandle::operator=(TxFileHandle&& other) noexcept {
    // Moving a handle onto itself would otherwise close the descriptor it is meant to keep.
    if (this != &other) {
        Close();
        m_fd = std::exchange(other.m_fd, -1);
        m_nSize = std::exchange(other.m_nSize, 0);
    }
    return *this;
}

void TxFileHandle::Close() {
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_nSize = 0;
}

TxFileHandle TxFileHandle::OpenRegular(const std::string& path, std::int64_t maxBytes) {
    TxFileHandle handle;
    // Checking the path first avoids opening a device or a FIFO, which can have effects of its
    // own.
    if (!TxIsRegularFile(path, maxBytes))
        return handle;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return handle;
    // Stored before the second check, so that the handle closes the descriptor on a refusal.
    handle.m_fd = fd;
    // The name may name something else by now: the open file itself is asked again.
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !IsUsableRegular(st, maxBytes)) {
        handle.Close();
        return handle;
    }
    // Reads block normally from here on (a regular file never waits anyway).
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    handle.m_nSize = std::int64_t(st.st_size);
    return handle;
}

bool TxHasPictureExtension(std::string_view fileName) {
    // The folder part is cut off first, so the dot in "a.bmp/readme" is not taken for an
    // extension.
    const std::size_t cut = fileName.find_last_of("/\\");
    if (cut != std::string_view::npos)
        fileName.remove_prefix(cut + 1);
    const std::size_t dot = fileName.find_last_of('.');
    if (dot == std::string_view::npos)
        return false;
    std::string ext(fileName.substr(dot + 1));
    for (char& c : ext)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return ext == "bmp" || ext == "jpg" || ext == "gif" || ext == "ico" || ext == "wmf";
}

std::string TxPathFolder(std::string_view path) {
    // "dir/a.bmp" gives "dir", and "/a.bmp" gives "/".
    const std::size_t cut = path.find_last_of("/\\");
    if (cut == std::string_view::npos)
        return {};
    // The root keeps its separator.
    return std::string(path.substr(0, cut == 0 ? 1 : cut));
}

std::string TxJoinPath(std::string_view folder, std::string_view name) {
    std::string joined(folder);
    if (joined.empty() || (joined.back() != '/' && joined.back() != '\\'))
        joined += '/';
    joined += name;
    return joined;
}

TxCopyResult TxCopyFileNoReplace(const std::string& source, const std::string& target) {
    TxFileHandle in = TxFileHandle::OpenRegular(source);
    if (!in)
        return TxCopyResult::SourceUnusable;
    // This only spares a useless copy; the name can still be taken later, and PlaceNoReplace
    // decides then.
    if (TxPathTaken(target))
        return TxCopyResult::TargetExists;

    const std::string folder = TxPathFolder(target);
    // The temporary file shares the target's folder because neither a rename nor a hard link works
    // across file systems. An empty folder becomes ".", since TxJoinPath would otherwise build a
    // path at the root.
    std::string temp =
        TxJoinPath(folder.empty() ? std::string(".") : folder, ".korvel-copy-XXXXXX");
    // mkstemp writes the chosen name over the X characters, so temp holds the real name from here
    // on.
    const int out = ::mkstemp(temp.data());
    if (out < 0)
        return TxCopyResult::Failed;
    ::fchmod(out, 0644);

    bool ok = true;
    std::int64_t total = 0;
    std::array<char, 1 << 16> buffer{};
    for (;;) {
        const ssize_t n = ::read(in.Get(), buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            ok = false;
            break;
        }
        if (n == 0)
            break;
        total += n;
        // A block of zeros becomes a hole; the size is set at the end.
        const bool skipped =
            AllZero(buffer.data(), std::size_t(n)) && ::lseek(out, off_t(n), SEEK_CUR) != off_t(-1);
        // If seeking failed, the zeros are written like other data.
        if (!skipped && !WriteAll(out, buffer.data(), std::size_t(n))) {
            ok = false;
            break;
        }
    }
    // Seeking past the end does not lengthen a file. For a source of 65536 zero bytes nothing is
    // written, and this call alone gives the copy its size.
    if (ok && ::ftruncate(out, off_t(total)) != 0)
        ok = false;
    // The data is flushed before the file gets its final name. close runs even after a failure,
    // and its own error also spoils the copy.
    if (ok && ::fsync(out) != 0)
        ok = false;
    if (::close(out) != 0)
        ok = false;

    TxCopyResult result = ok ? PlaceNoReplace(temp, target) : TxCopyResult::Failed;
    // After a successful placement the temporary name is no longer needed; in the other cases the
    // file is removed here.
    if (result != TxCopyResult::Copied)
        ::unlink(temp.c_str());
    return result;
}

} // namespace korvel
