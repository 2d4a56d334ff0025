#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>

#include "render/texture/TxPicture.h"

namespace korvel {

// Windows metafiles, rendered through libwmf. A metafile is taken into memory whole, so its
// file may have at most this many bytes; it may have at most kWmfMaxRecords records.
inline constexpr std::int64_t kWmfMaxFileBytes = std::int64_t(16) << 20;
inline constexpr int kWmfMaxRecords = 100'000;
// A metafile's size in 0.01 mm becomes pixels at this many dots an inch (a screen's).
inline constexpr int kWmfDotsPerInch = 96;
// A metafile larger than this many pixels a side (about 8.7 m) has an absurd extent.
inline constexpr int kWmfMaxSidePixels = 32767;

// Whether the time for playing a metafile is up; asked after every record played.
using WmfDeadline = std::function<bool()>;
// The time a metafile may take to play when it is loaded as a picture: the records are
// checked and bounded in number, but a few thousand shapes each filling the whole picture
// would still keep the program busy for minutes.
inline constexpr std::chrono::seconds kWmfPlayTime{5};
// A deadline of the steady clock, `time` from now.
WmfDeadline WmfDeadlineAfter(std::chrono::steady_clock::duration time);
// The deadline a metafile loaded as a picture gets: kWmfPlayTime of the steady clock from now,
// or what the maker installed by SetWmfDeadlineMaker gives (tests install one of their own, so
// that no outcome depends on the machine's speed). An empty maker puts back the steady clock.
// Answers the maker installed before.
using WmfDeadlineMaker = std::function<WmfDeadline()>;
WmfDeadline MakeWmfDeadline();
WmfDeadlineMaker SetWmfDeadlineMaker(WmfDeadlineMaker maker);

// Whether the first bytes of a file are those of a metafile: the key of a placeable metafile,
// or the standard header of one without.
bool IsMetafileHead(std::span<const std::uint8_t> head);

// Renders the metafile in bytes at its rendered size (PictureRenderSide with maxExp of each
// side of its own size). Its own size comes from its extent: the bounding box of a placeable
// metafile (in units of which its header gives the number an inch), else the extent libwmf
// finds by playing it, converted at kWmfDotsPerInch. Nothing for a metafile that is cut
// short, whose records do not fit the file or are too many, whose extent is zero, negative
// or absurd, that libwmf cannot play, or whose playing is still going on when the deadline
// has passed (none without one).
//
// libwmf never sees the file itself: the records are checked one by one and a clean copy
// is played. Records that no picture needs and that an old library plays badly (flood fills,
// regions, palettes, escapes, device bitmaps, unknown records) are left out, with a stand-in
// for the objects they create so that object numbers stay right; bitmaps with a header that
// does not fit their record are left out; pens and fonts are kept within the picture's
// extent. libwmf's own memory is held to a budget, and the picture it draws into is freed.
std::optional<TxPicture> RenderMetafile(std::span<const std::uint8_t> bytes, int maxExp,
                                        const WmfDeadline& expired = {});

} // namespace korvel
