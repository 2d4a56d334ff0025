// libFuzzer target over the picture loader: any bytes in a picture file give a picture at
// its rendered size or nothing, never a crash, a hang or a leak. The bytes reach the loader
// as a file (an anonymous one in memory), so the header checks of every format, Qt's
// readers and the metafile renderer all see them as they would a linked file.

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "render/gl/PictureDecoder.h"
#include "render/texture/TxPicture.h"

namespace {

// The loader renders pictures at most 2^kMaxExp a side here, to keep each run short.
constexpr int kMaxExp = 8;

bool WriteAll(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n <= 0)
            return false;
        data += n;
        size -= std::size_t(n);
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const int fd = ::memfd_create("korvel-picture", MFD_CLOEXEC);
    if (fd < 0 || !WriteAll(fd, data, size))
        std::abort();
    const std::string path = "/proc/self/fd/" + std::to_string(fd);
    const std::optional<korvel::TxPicture> picture = korvel::DecodePictureFile(path, kMaxExp);
    ::close(fd);
    if (!picture)
        return 0;
    // A picture is whole and rendered at its size's powers of two.
    if (!picture->IsValid() ||
        picture->width != korvel::PictureRenderSide(picture->FullWidth(), kMaxExp) ||
        picture->height != korvel::PictureRenderSide(picture->FullHeight(), kMaxExp))
        std::abort();
    return 0;
}
