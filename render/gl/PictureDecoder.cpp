#include "render/gl/PictureDecoder.h"

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QImageReader>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <span>
#include <vector>

#include "render/gl/WmfPicture.h"
#include "render/texture/TxFiles.h"
#include "render/texture/TxPictureSource.h"

namespace korvel {

namespace {

bool IsAllowedFormat(const QByteArray& format) {
    const QByteArray f = format.toLower();
    return f == "bmp" || f == "jpeg" || f == "jpg" || f == "gif" || f == "ico";
}

bool IsJpeg(const QByteArray& format) {
    const QByteArray f = format.toLower();
    return f == "jpeg" || f == "jpg";
}

// The whole file, read from the open descriptor; nothing on a read error or when the file
// changed size meanwhile.
std::optional<std::vector<std::uint8_t>> ReadAll(const TxFileHandle& handle) {
    std::vector<std::uint8_t> bytes(std::size_t(handle.Size()));
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n =
            ::pread(handle.Get(), bytes.data() + done, bytes.size() - done, off_t(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return std::nullopt;
        done += std::size_t(n);
    }
    return bytes;
}

std::optional<TxPicture> DecodeMetafile(const TxFileHandle& handle, int maxExp) {
    if (handle.Size() > kWmfMaxFileBytes)
        return std::nullopt;
    const std::optional<std::vector<std::uint8_t>> bytes = ReadAll(handle);
    if (!bytes)
        return std::nullopt;
    return RenderMetafile(*bytes, maxExp, MakeWmfDeadline());
}

// The JPEG's markers up to its first scan header, read segment by segment: the application
// and comment segments (metadata, previews: often more than a megabyte) are passed over, so
// the frame header is found however far into the file it stands. At most kTxJpegHeadBytes.
std::vector<std::uint8_t> JpegMarkers(const TxFileHandle& handle) {
    std::vector<std::uint8_t> head{0xFF, 0xD8};
    std::uint8_t soi[2] = {};
    if (::pread(handle.Get(), soi, 2, 0) != 2 || soi[0] != 0xFF || soi[1] != 0xD8)
        return {};
    std::int64_t at = 2;
    while (head.size() < kTxJpegHeadBytes) {
        std::uint8_t m[4] = {};
        if (::pread(handle.Get(), m, 2, at) != 2 || m[0] != 0xFF)
            break;
        if (m[1] == 0xFF) { // a fill byte
            ++at;
            continue;
        }
        if (JpegMarkerStandsAlone(m[1])) {
            head.insert(head.end(), {0xFF, m[1]});
            at += 2;
            if (m[1] == 0xD9)
                break;
            continue;
        }
        if (::pread(handle.Get(), m + 2, 2, at + 2) != 2)
            break;
        const std::size_t length = std::size_t(m[2] << 8 | m[3]);
        if (length < 2)
            break;
        const bool metadata = (m[1] >= 0xE0 && m[1] <= 0xEF) || m[1] == 0xFE;
        if (!metadata) {
            const std::size_t from = head.size();
            head.resize(from + 2 + length);
            if (::pread(handle.Get(), head.data() + from, 2 + length, at) != ssize_t(2 + length)) {
                head.resize(from);
                break;
            }
            if (m[1] == 0xDA)
                break;
        }
        at += std::int64_t(2 + length);
    }
    return head;
}

// Whether libjpeg could decode the JPEG without holding more than the budget for its
// coefficients.
bool JpegFitsBudget(const TxFileHandle& handle, const QSize& declared) {
    return JpegBufferedCoefficientBytes(JpegMarkers(handle), declared.width(), declared.height()) <=
           kTxPictureDecodeBudgetBytes;
}

std::optional<TxPicture> DecodeImage(const TxFileHandle& handle, int maxExp) {
    QFile file;
    if (!file.open(handle.Get(), QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
        return std::nullopt;
    // The device has no name: the readers judge the content alone.
    QImageReader reader(&file);
    reader.setDecideFormatFromContent(true);
    reader.setAllocationLimit(kPictureAllocationLimitMB);
    if (!reader.canRead() || !IsAllowedFormat(reader.format()))
        return std::nullopt;
    const QSize declared = reader.size();
    if (!declared.isValid() || declared.isEmpty())
        return std::nullopt;
    // A JPEG is decoded at a fraction of its size (unless it must be held whole), the others
    // whole.
    if (IsJpeg(reader.format()) ? !JpegFitsBudget(handle, declared)
                                : !PictureFitsDecodeBudget(declared.width(), declared.height()))
        return std::nullopt;
    const QSize rendered(PictureRenderSide(declared.width(), maxExp),
                         PictureRenderSide(declared.height(), maxExp));
    reader.setScaledSize(rendered);

    QImage image;
    if (!reader.read(&image) || image.isNull() || image.size() != rendered)
        return std::nullopt;
    image.convertTo(QImage::Format_RGBA8888);
    if (image.isNull() || image.format() != QImage::Format_RGBA8888)
        return std::nullopt;

    TxPicture picture;
    picture.width = image.width();
    picture.height = image.height();
    picture.fullWidth = declared.width();
    picture.fullHeight = declared.height();
    const std::size_t rowBytes = std::size_t(picture.width) * 4u;
    picture.rgba.resize(rowBytes * std::size_t(picture.height));
    for (int y = 0; y < picture.height; ++y)
        std::memcpy(picture.rgba.data() + std::size_t(y) * rowBytes, image.constScanLine(y),
                    rowBytes);
    return picture;
}

} // namespace

std::optional<TxPicture> DecodePictureFile(const std::string& path, int maxExp) {
    TxFileHandle handle = TxFileHandle::OpenRegular(path);
    if (!handle || handle.Size() == 0)
        return std::nullopt;
    std::array<std::uint8_t, kTxBitmapHeadBytes> head{};
    const ssize_t got = ::pread(handle.Get(), head.data(), head.size(), 0);
    if (got < 0)
        return std::nullopt;
    const std::span<const std::uint8_t> first(head.data(), std::size_t(got));
    if (IsMetafileHead(first))
        return DecodeMetafile(handle, maxExp);
    // A bitmap cut short would be filled up with anything by its reader.
    if (IsTruncatedBitmap(first, handle.Size()))
        return std::nullopt;
    return DecodeImage(handle, maxExp);
}

void InstallPictureDecoder() {
    SetPictureDecoder(&DecodePictureFile);
}

void RemovePictureDecoder() {
    SetPictureDecoder({});
}

} // namespace korvel
