#pragma once

#include <optional>
#include <string>

#include "render/texture/TxPicture.h"

namespace korvel {

// Qt's allocation limit for one decoded picture, in megabytes: the decode budget.
inline constexpr int kPictureAllocationLimitMB = int(kTxPictureDecodeBudgetBytes >> 20);

// Decodes the picture file at a raw path at its rendered size (PictureRenderSide of each side
// with maxExp) and keeps its own size beside the pixels. The file must be a regular file,
// checked again on the open file (TxFileHandle), so that a FIFO or a device is never read; its
// size does not matter. The format is decided from the content: a metafile is rendered
// through libwmf (RenderMetafile, with the deadline of MakeWmfDeadline); otherwise Qt's readers
// must take it as BMP, JPEG, GIF or ICO. A JPEG is decoded straight to the rendered size by the
// reader's scaled decoding, and is refused when libjpeg would hold more than the decode budget for
// it (JpegBufferedCoefficientBytes); the other formats are decoded whole and scaled, and are
// refused when their declared size does not fit the decode budget (PictureFitsDecodeBudget);
// no decode may allocate more than the budget. Nothing for anything that fails.
std::optional<TxPicture> DecodePictureFile(const std::string& path, int maxExp);

// Makes DecodePictureFile the program's picture decoder (SetPictureDecoder); RemovePictureDecoder
// takes it away again.
void InstallPictureDecoder();
void RemovePictureDecoder();

} // namespace korvel
