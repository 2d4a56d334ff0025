/*
 * Holds the program's one replaceable picture decoder and one set of picture paths; DecodePicture
 * gives nothing for an empty path, without an installed decoder, or when the decoded picture fails
 * IsValid.
 */
#include "render/texture/TxPictureSource.h"

#include <utility>

namespace korvel {

namespace {

TxPictureDecoder& Decoder() {
    static TxPictureDecoder decoder;
    return decoder;
}

} // namespace

TxPicturePaths& TxPaths() {
    static TxPicturePaths paths;
    return paths;
}

void SetPictureDecoder(TxPictureDecoder decoder) {
    Decoder() = std::move(decoder);
}

std::optional<TxPicture> DecodePicture(const std::string& path, int maxExp) {
    const TxPictureDecoder& decode = Decoder();
    if (!decode || path.empty())
        return std::nullopt;
    std::optional<TxPicture> picture = decode(path, maxExp);
    if (picture && !picture->IsValid())
        return std::nullopt;
    return picture;
}

} // namespace korvel
