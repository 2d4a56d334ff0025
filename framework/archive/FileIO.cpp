/*
 * Moves whole files between disk and memory over POSIX descriptors and reports failures as a
 * Status naming the path and the cause. Reading opens the file, checks its type and size on the
 * open descriptor, then gathers chunks until end of file. Saving resolves the target, fills a
 * temporary file beside it, sets its mode, flushes and closes it, and only then renames it over
 * the target; that order keeps a half-written file from appearing under the final name.
 */
#include "framework/archive/FileIO.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace korvel {

namespace {

namespace fs = std::filesystem;

std::string Quoted(const fs::path& path) {
    return "\"" + path.string() + "\"";
}

std::string ErrnoText(int error) {
    return std::generic_category().message(error);
}

// A signal can interrupt open before it finishes, which is no real failure, so EINTR alone repeats
// the call.
int OpenRetrying(const char* path, int flags, mode_t mode = 0) {
    int fd = -1;
    do {
        fd = ::open(path, flags, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// Closes a descriptor once, whatever happens.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        // A failed open leaves -1 here, as does Close, so neither case closes anything.
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    int Get() const { return m_fd; }
    // Closes now and reports the error of close, 0 when none.
    int Close() {
        const int fd = m_fd;
        // Cleared before the call, so the destructor cannot close the same number again, even when
        // close reports an error.
        m_fd = -1;
        return ::close(fd) == 0 ? 0 : errno;
    }

private:
    int m_fd;
};

// Writes everything; 0 or the error.
int WriteAll(int fd, std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        // write may take fewer bytes than asked: if it takes 4 of 10, the next call starts at
        // offset 4 with 6 left.
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        // No progress and no errno to report; going round again could loop forever.
        if (n == 0) {
            return EIO;
        }
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

// The file a save at path replaces: path itself, or where a symbolic link at path points.
fs::path SaveTarget(const fs::path& path) {
    std::error_code ec;
    if (fs::is_symlink(fs::symlink_status(path, ec))) {
        // Resolves the whole chain of links, so the rename later replaces the final file and not
        // the link. If that fails, path itself is used.
        fs::path resolved = fs::canonical(path, ec);
        if (!ec) {
            return resolved;
        }
    }
    return path;
}

mode_t NewFileMode() {
    // umask can only be read by setting it, so the old mask is put back at once. A mask of 022
    // gives 0666 & ~022 = 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return static_cast<mode_t>(0666 & ~mask);
}

} // namespace

Status ReadWholeFile(const fs::path& path, std::vector<std::uint8_t>& bytes,
                     std::uint64_t maxBytes) {
    bytes.clear();
    // O_NONBLOCK keeps open from waiting for a writer when path is a named pipe; the type check
    // below then rejects it.
    FileDescriptor fd(OpenRetrying(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.Get() < 0) {
        return Status::Error("cannot open " + Quoted(path) + ": " + ErrnoText(errno));
    }
    struct stat st {};
    // Asks the open descriptor, not the path, so the answers concern the very file that will be
    // read.
    if (::fstat(fd.Get(), &st) != 0) {
        return Status::Error("cannot read " + Quoted(path) + ": " + ErrnoText(errno));
    }
    if (S_ISDIR(st.st_mode)) {
        return Status::Error("cannot read " + Quoted(path) + ": it is a folder");
    }
    if (!S_ISREG(st.st_mode)) {
        return Status::Error("cannot read " + Quoted(path) + ": it is not a regular file");
    }
    const auto tooLarge = [&]() {
        bytes.clear();
        // clear keeps the capacity, so the memory gathered so far is given back explicitly.
        bytes.shrink_to_fit();
        return Status::Error("cannot read " + Quoted(path) + ": it is larger than " +
                             std::to_string(maxBytes) + " bytes");
    };
    // Refuses before reserve, so an oversized file costs no memory.
    if (static_cast<std::uint64_t>(st.st_size) > maxBytes) {
        return tooLarge();
    }
    bytes.reserve(static_cast<std::size_t>(st.st_size));

    // Read to the end, not just the size seen before: the file may change meanwhile.
    std::uint8_t chunk[65536];
    for (;;) {
        const ssize_t n = ::read(fd.Get(), chunk, sizeof chunk);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            // Saved first, because later calls may change errno.
            const int error = errno;
            bytes.clear();
            return Status::Error("cannot read " + Quoted(path) + ": " + ErrnoText(error));
        }
        if (n == 0) {
            break;
        }
        // Checked before the insert, so bytes never grows past the limit. With maxBytes 100000, a
        // chunk of 65536 fits, but 34465 more would make 100001 and is refused.
        if (bytes.size() + static_cast<std::size_t>(n) > maxBytes) {
            return tooLarge();
        }
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
    return Status();
}

Status SaveFileAtomically(const fs::path& path, std::span<const std::uint8_t> bytes) {
    // A path ending in a slash has no file name.
    if (path.empty() || !path.has_filename()) {
        return Status::Error("cannot save " + Quoted(path) + ": no file name");
    }
    const fs::path target = SaveTarget(path);

    struct stat old {};
    // When stat fails the target counts as new, and the checks on the old file are skipped.
    const bool replacing = ::stat(target.c_str(), &old) == 0;
    if (replacing && S_ISDIR(old.st_mode)) {
        return Status::Error("cannot save " + Quoted(target) + ": a folder of that name exists");
    }
    // Renaming over a device or a pipe would put a plain file in its place.
    if (replacing && !S_ISREG(old.st_mode)) {
        return Status::Error("cannot save " + Quoted(target) + ": it is not a regular file");
    }
    // The rename could replace a file we may not write; a read-only file stays as it is.
    if (replacing && ::access(target.c_str(), W_OK) != 0 && errno == EACCES) {
        return Status::Error("cannot save " + Quoted(target) + ": the file is read-only");
    }

    // A bare name such as "a.dat" has no parent and means the current folder. The temporary file
    // must share the target's folder because rename cannot cross file systems.
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    // A hidden name beside the file, short enough for any file name.
    const std::string name = target.filename().string().substr(0, 200);
    // mkostemp overwrites the six X's in place, so temp afterwards holds the real name that unlink
    // and rename need. The longest name is 1 + 200 + 12 = 213 bytes.
    std::string temp = (folder / ("." + name + ".save-XXXXXX")).string();
    FileDescriptor fd(::mkostemp(temp.data(), O_CLOEXEC));
    if (fd.Get() < 0) {
        return Status::Error("cannot save " + Quoted(target) +
                             ": cannot create a temporary file in " + Quoted(folder) + ": " +
                             ErrnoText(errno));
    }

    // Takes the error as a value, since Close and unlink may change errno before the message is
    // built.
    const auto fail = [&](const char* step, int error) {
        fd.Close();
        ::unlink(temp.c_str());
        return Status::Error("cannot save " + Quoted(target) + ": " + step +
                             " failed: " + ErrnoText(error));
    };

    // mkostemp creates the file with mode 0600, so the wanted bits must be set explicitly. The
    // mask drops the file type: 0100644 becomes 0644.
    const mode_t mode = replacing ? static_cast<mode_t>(old.st_mode & 07777) : NewFileMode();
    if (::fchmod(fd.Get(), mode) != 0) {
        return fail("setting the permissions", errno);
    }
    if (const int error = WriteAll(fd.Get(), bytes); error != 0) {
        return fail("writing", error);
    }
    // Must come before the rename; otherwise a crash could leave the new name on data that never
    // reached the disk.
    if (::fsync(fd.Get()) != 0) {
        return fail("flushing to the disk", errno);
    }
    // Closed by hand because close can still report a write error, which the destructor would
    // ignore.
    if (const int error = fd.Close(); error != 0) {
        ::unlink(temp.c_str());
        return Status::Error("cannot save " + Quoted(target) +
                             ": closing failed: " + ErrnoText(error));
    }
    // rename swaps the name in one step, so other programs find either the old file or the
    // complete new one.
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        return Status::Error("cannot save " + Quoted(target) +
                             ": replacing the file failed: " + ErrnoText(error));
    }

    // Make the rename itself durable; the file is saved either way.
    FileDescriptor dir(OpenRetrying(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.Get() >= 0) {
        ::fsync(dir.Get());
    }
    return Status();
}

} // namespace korvel
