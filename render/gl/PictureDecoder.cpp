#include "render/gl/PictureDecoder.h"

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QImageReader>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <span>

#include "render/texture/TxFiles.h"
#include "render/texture/TxPictureSource.h"

namespace korvel {

namespace {

bool IsAllowedFormat(const QByteArray& format) {
    const QByteArray f = format.toLower();
    return f == "bmp" || f == "jpeg" || f == "jpg" || f == "gif" || f == "ico";
}

} // namespace

std::optional<TxPicture> DecodePictureFile(const std::string& path) {
    TxFileHandle handle = TxFileHandle::OpenRegular(path);
    if (!handle || handle.Size() == 0)
        return std::nullopt;
    // A bitmap cut short would be filled up with anything by its reader.
    std::array<std::uint8_t, kTxBitmapHeadBytes> head{};
    const ssize_t got = ::pread(handle.Get(), head.data(), head.size(), 0);
    if (got < 0 || IsTruncatedBitmap(std::span(head.data(), std::size_t(got)), handle.Size()))
        return std::nullopt;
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
    if (!declared.isValid() || !IsAcceptablePictureSize(declared.width(), declared.height()))
        return std::nullopt;

    QImage image;
    if (!reader.read(&image) || image.isNull())
        return std::nullopt;
    if (!IsAcceptablePictureSize(image.width(), image.height()))
        return std::nullopt;
    image.convertTo(QImage::Format_RGBA8888);
    if (image.isNull() || image.format() != QImage::Format_RGBA8888)
        return std::nullopt;

    TxPicture picture;
    picture.width = image.width();
    picture.height = image.height();
    const std::size_t rowBytes = std::size_t(picture.width) * 4u;
    picture.rgba.resize(rowBytes * std::size_t(picture.height));
    for (int y = 0; y < picture.height; ++y)
        std::memcpy(picture.rgba.data() + std::size_t(y) * rowBytes, image.constScanLine(y),
                    rowBytes);
    return picture;
}

void InstallPictureDecoder() {
    SetPictureDecoder(&DecodePictureFile);
}

void RemovePictureDecoder() {
    SetPictureDecoder({});
}

} // namespace korvel
