#include "render/gl/WmfPicture.h"

#include <libwmf/api.h>
#include <libwmf/gd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

// The picture libwmf's gd layer draws into belongs to the caller, and only the static library
// has the function that frees it.
extern "C" {
struct gdImageStruct;
void gdImageDestroy(gdImageStruct* image);
}

namespace korvel {

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7u;
constexpr std::size_t kPlaceableBytes = 22;
constexpr std::size_t kHeaderBytes = 18;
// libwmf's own memory for one metafile.
constexpr std::size_t kLibraryBudgetBytes = std::size_t(64) << 20;
// The points of one polygon record's outline, with room to spare below the 65535 the library
// counts them in.
constexpr std::size_t kPolyPolygonMaxOutline = 32767;
// The characters of one text record that are drawn: the library renders every glyph anew,
// so a record of tens of thousands of large characters would take many seconds alone.
constexpr int kMaxTextChars = 1024;

// Record functions.
enum : std::uint16_t {
    kEof = 0x0000,
    kSaveDc = 0x001E,
    kRealizePalette = 0x0035,
    kSetPalEntries = 0x0037,
    kCreatePalette = 0x00F7,
    kSetBkMode = 0x0102,
    kSetMapMode = 0x0103,
    kSetRop2 = 0x0104,
    kSetRelAbs = 0x0105,
    kSetPolyFillMode = 0x0106,
    kSetStretchBltMode = 0x0107,
    kSetTextCharExtra = 0x0108,
    kRestoreDc = 0x0127,
    kSelectObject = 0x012D,
    kSetTextAlign = 0x012E,
    kDibCreatePatternBrush = 0x0142,
    kDeleteObject = 0x01F0,
    kCreatePatternBrush = 0x01F9,
    kSetBkColor = 0x0201,
    kSetTextColor = 0x0209,
    kSetTextJustification = 0x020A,
    kSetWindowOrg = 0x020B,
    kSetWindowExt = 0x020C,
    kSetViewportOrg = 0x020D,
    kSetViewportExt = 0x020E,
    kOffsetWindowOrg = 0x020F,
    kOffsetViewportOrg = 0x0211,
    kLineTo = 0x0213,
    kMoveTo = 0x0214,
    kSetMapperFlags = 0x0231,
    kCreatePenIndirect = 0x02FA,
    kCreateFontIndirect = 0x02FB,
    kCreateBrushIndirect = 0x02FC,
    kPolygon = 0x0324,
    kPolyline = 0x0325,
    kEllipse = 0x0418,
    kRectangle = 0x041B,
    kSetPixel = 0x041F,
    kTextOut = 0x0521,
    kPolyPolygon = 0x0538,
    kRoundRect = 0x061C,
    kPatBlt = 0x061D,
    kCreateRegion = 0x06FF,
    kArc = 0x0817,
    kPie = 0x081A,
    kChord = 0x0830,
    kDibBitBlt = 0x0940,
    kExtTextOut = 0x0A32,
    kDibStretchBlt = 0x0B41,
    kSetDibToDev = 0x0D33,
    kStretchDib = 0x0F43,
};

std::uint16_t Read16(std::span<const std::uint8_t> b, std::size_t at) {
    return std::uint16_t(b[at] | (b[at + 1] << 8));
}
std::int16_t ReadS16(std::span<const std::uint8_t> b, std::size_t at) {
    return std::int16_t(Read16(b, at));
}
std::uint32_t Read32(std::span<const std::uint8_t> b, std::size_t at) {
    return std::uint32_t(Read16(b, at)) | (std::uint32_t(Read16(b, at + 2)) << 16);
}
void Put16(Bytes& b, std::uint16_t v) {
    b.push_back(std::uint8_t(v & 0xFF));
    b.push_back(std::uint8_t(v >> 8));
}
void Put32(Bytes& b, std::uint32_t v) {
    Put16(b, std::uint16_t(v & 0xFFFF));
    Put16(b, std::uint16_t(v >> 16));
}

bool IsStandardHeader(std::span<const std::uint8_t> b, std::size_t at) {
    if (b.size() < at + kHeaderBytes)
        return false;
    const std::uint16_t type = Read16(b, at);
    const std::uint16_t version = Read16(b, at + 4);
    return (type == 1 || type == 2) && Read16(b, at + 2) == 9 &&
           (version == 0x0100 || version == 0x0300);
}

// One record: its function and parameter words (the bytes after the six of its head).
struct Record {
    std::uint16_t function = 0;
    std::span<const std::uint8_t> params;
    std::size_t Words() const { return params.size() / 2; }
    std::int16_t Word(std::size_t i) const { return ReadS16(params, 2 * i); }
};

// The records up to the end record, or nothing when a record does not fit the file, is
// shorter than its own head, there are too many, or the end record is missing.
std::optional<std::vector<Record>> SplitRecords(std::span<const std::uint8_t> b, std::size_t at) {
    std::vector<Record> records;
    for (;;) {
        if (b.size() - at < 6)
            return std::nullopt;
        const std::uint32_t words = Read32(b, at);
        const std::uint16_t function = Read16(b, at + 4);
        if (words == 3 && function == kEof)
            return records;
        if (words < 3 || words > (b.size() - at) / 2 || records.size() >= kWmfMaxRecords)
            return std::nullopt;
        records.push_back({function, b.subspan(at + 6, std::size_t(words) * 2 - 6)});
        at += std::size_t(words) * 2;
    }
}

// The parameter words each kept record needs at least.
int MinimumWords(std::uint16_t function) {
    switch (function) {
    case kSaveDc:
        return 0;
    case kSetBkMode:
    case kSetMapMode:
    case kSetRop2:
    case kSetRelAbs:
    case kSetPolyFillMode:
    case kSetStretchBltMode:
    case kSetTextCharExtra:
    case kRestoreDc:
    case kSelectObject:
    case kSetTextAlign:
    case kDeleteObject:
    case kTextOut:
    case kPolygon:
    case kPolyline:
    case kPolyPolygon:
        return 1;
    case kSetBkColor:
    case kSetTextColor:
    case kSetTextJustification:
    case kSetWindowOrg:
    case kSetWindowExt:
    case kSetViewportOrg:
    case kSetViewportExt:
    case kOffsetWindowOrg:
    case kOffsetViewportOrg:
    case kLineTo:
    case kMoveTo:
    case kSetMapperFlags:
        return 2;
    case kCreateBrushIndirect:
    case kEllipse:
    case kRectangle:
    case kSetPixel:
    case kExtTextOut:
        return 4;
    case kCreatePenIndirect:
        return 5;
    case kRoundRect:
    case kPatBlt:
        return 6;
    case kArc:
    case kPie:
    case kChord:
        return 8;
    case kCreateFontIndirect:
        return 9;
    default:
        return -1; // not kept
    }
}

// Records that create an object in the metafile's object table.
bool CreatesObject(std::uint16_t function) {
    return function == kCreatePenIndirect || function == kCreateFontIndirect ||
           function == kCreateBrushIndirect || function == kCreatePalette ||
           function == kCreatePatternBrush || function == kDibCreatePatternBrush ||
           function == kCreateRegion;
}

// Whether the points, strings and counts a record declares fit in it.
bool ContentFits(const Record& r) {
    const std::size_t n = r.Words();
    switch (r.function) {
    case kPolygon:
    case kPolyline:
        return r.Word(0) >= 0 && 1 + 2 * std::size_t(r.Word(0)) <= n;
    case kPolyPolygon: {
        const int polys = r.Word(0);
        if (polys < 0 || 1 + std::size_t(polys) > n)
            return false;
        std::size_t points = 0;
        for (int i = 0; i < polys; ++i) {
            if (r.Word(1 + std::size_t(i)) < 0)
                return false;
            points += std::size_t(r.Word(1 + std::size_t(i)));
        }
        // The library joins the polygons of a filled record into one outline of
        // points + 2 x polygons, held in 16 bits.
        return 1 + std::size_t(polys) + 2 * points <= n &&
               points + 2 * std::size_t(polys) <= kPolyPolygonMaxOutline;
    }
    case kTextOut:
        return r.Word(0) >= 0 && 1 + (std::size_t(r.Word(0)) + 1) / 2 + 2 <= n;
    case kExtTextOut: {
        const int count = r.Word(2);
        const bool rect = (std::uint16_t(r.Word(3)) & 0x0006) != 0;
        return count >= 0 && 4 + (rect ? 4u : 0u) + (std::size_t(count) + 1) / 2 <= n;
    }
    default:
        return true;
    }
}

Bytes WordBytes(const Record& r, std::size_t from, std::size_t count) {
    const auto first = r.params.begin() + std::ptrdiff_t(2 * from);
    return Bytes(first, first + std::ptrdiff_t(2 * count));
}

// A TextOut record (count, the string padded to words, y, x) with at most kMaxTextChars
// characters.
Bytes CutTextOut(const Record& r) {
    const int count = r.Word(0);
    const int kept = std::min(count, kMaxTextChars);
    const std::size_t stringWords = (std::size_t(count) + 1) / 2;
    Bytes out;
    Put16(out, std::uint16_t(kept));
    Bytes text = WordBytes(r, 1, (std::size_t(kept) + 1) / 2);
    if (kept % 2 != 0)
        text.back() = 0;
    out.insert(out.end(), text.begin(), text.end());
    const Bytes yx = WordBytes(r, 1 + stringWords, 2);
    out.insert(out.end(), yx.begin(), yx.end());
    return out;
}

// An ExtTextOut record (y, x, count, options, the rectangle when the options clip or fill,
// the string padded to words, the advances when there are) with at most kMaxTextChars
// characters. The options keep only the two bits that say a rectangle follows: the library
// reads one whenever any bit is set.
Bytes CutExtTextOut(const Record& r) {
    const int count = r.Word(2);
    const int kept = std::min(count, kMaxTextChars);
    const std::uint16_t options = std::uint16_t(r.Word(3)) & 0x0006;
    const std::size_t rectWords = options != 0 ? 4 : 0;
    const std::size_t stringAt = 4 + rectWords;
    const std::size_t stringWords = (std::size_t(count) + 1) / 2;
    const bool advances = r.Words() >= stringAt + stringWords + std::size_t(count);
    Bytes out = WordBytes(r, 0, 2);
    Put16(out, std::uint16_t(kept));
    Put16(out, options);
    const Bytes rect = WordBytes(r, 4, rectWords);
    out.insert(out.end(), rect.begin(), rect.end());
    Bytes text = WordBytes(r, stringAt, (std::size_t(kept) + 1) / 2);
    if (kept % 2 != 0)
        text.back() = 0;
    out.insert(out.end(), text.begin(), text.end());
    if (advances) {
        const Bytes dx = WordBytes(r, stringAt + stringWords, std::size_t(kept));
        out.insert(out.end(), dx.begin(), dx.end());
    }
    return out;
}

// The bitmap records: where their device-independent bitmap starts (in words) and where
// their destination width and height are.
struct DibLayout {
    std::size_t dibWord;
    std::size_t destWidthWord;
    std::size_t destHeightWord;
};
std::optional<DibLayout> BitmapLayout(std::uint16_t function) {
    switch (function) {
    case kStretchDib:
        return DibLayout{11, 8, 7};
    case kDibStretchBlt:
        return DibLayout{10, 7, 6};
    case kDibBitBlt:
        return DibLayout{8, 5, 4};
    case kSetDibToDev:
        return DibLayout{9, 6, 5};
    default:
        return std::nullopt;
    }
}

// Whether a bitmap record carries a plain bitmap whose pixels fit in it, of a sensible size,
// drawn no larger than twice the picture's extent.
bool IsPlainBitmap(const Record& r, const DibLayout& layout, int maxExtent) {
    const std::size_t at = layout.dibWord * 2;
    if (r.params.size() < at + 40)
        return false;
    const std::span<const std::uint8_t> dib = r.params.subspan(at);
    const std::int64_t width = std::int32_t(Read32(dib, 4));
    const std::int64_t height = std::int32_t(Read32(dib, 8));
    const int bits = Read16(dib, 14);
    const std::uint32_t used = Read32(dib, 32);
    if (Read32(dib, 0) != 40 || Read16(dib, 12) != 1 || Read32(dib, 16) != 0 || width < 1 ||
        width > 4096 || height == 0 || height < -4096 || height > 4096 || used > 256)
        return false;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24)
        return false;
    const std::int64_t colours = bits <= 8 ? (used != 0 ? used : 1u << bits) : used;
    const std::int64_t rowBytes = (width * bits + 31) / 32 * 4;
    const std::int64_t need = 40 + colours * 4 + rowBytes * std::abs(height);
    const int destW = std::abs(int(r.Word(layout.destWidthWord)));
    const int destH = std::abs(int(r.Word(layout.destHeightWord)));
    return need <= std::int64_t(dib.size()) && destW <= 2 * maxExtent && destH <= 2 * maxExtent;
}

// A clean copy of the metafile for libwmf: its headers and the records kept, each checked;
// nothing when a record is malformed or the window and viewport extents are zero.
struct CleanMetafile {
    Bytes bytes;
    bool placeable = false;
    int boxWidth = 0;
    int boxHeight = 0;
    int inch = 0;
};

std::optional<CleanMetafile> Clean(std::span<const std::uint8_t> b) {
    CleanMetafile clean;
    std::size_t at = 0;
    if (b.size() >= 4 && Read32(b, 0) == kPlaceableKey) {
        if (b.size() < kPlaceableBytes)
            return std::nullopt;
        clean.placeable = true;
        clean.boxWidth = int(ReadS16(b, 10)) - int(ReadS16(b, 6));
        clean.boxHeight = int(ReadS16(b, 12)) - int(ReadS16(b, 8));
        clean.inch = Read16(b, 14);
        // The library keeps the box's sides in 16 bits.
        if (clean.boxWidth <= 0 || clean.boxHeight <= 0 || clean.boxWidth > 32767 ||
            clean.boxHeight > 32767 || clean.inch == 0)
            return std::nullopt;
        at = kPlaceableBytes;
    }
    if (!IsStandardHeader(b, at))
        return std::nullopt;
    const int objects = Read16(b, at + 12);
    const std::optional<std::vector<Record>> records = SplitRecords(b, at + kHeaderBytes);
    if (!records)
        return std::nullopt;

    // The smallest and largest extents in logical units, which pens, fonts and bitmaps are
    // kept within.
    int minExtent = clean.placeable ? std::min(clean.boxWidth, clean.boxHeight) : 1024;
    int maxExtent = clean.placeable ? std::max(clean.boxWidth, clean.boxHeight) : 1024;
    for (const Record& r : *records) {
        if ((r.function == kSetWindowExt || r.function == kSetViewportExt) && r.Words() >= 2) {
            for (int k = 0; k < 2; ++k) {
                const int e = std::abs(int(r.Word(std::size_t(k))));
                if (e == 0)
                    return std::nullopt;
                minExtent = std::min(minExtent, e);
                maxExtent = std::max(maxExtent, e);
            }
        }
    }
    minExtent = std::max(minExtent, 1);
    const std::int16_t penLimit = std::int16_t(std::max(1, minExtent / 16));
    const std::int16_t fontLimit = std::int16_t(minExtent);

    Bytes body;
    std::uint32_t maxWords = 3;
    const auto keep = [&](std::uint16_t function, Bytes params) {
        const std::uint32_t words = std::uint32_t(3 + params.size() / 2);
        Put32(body, words);
        Put16(body, function);
        body.insert(body.end(), params.begin(), params.end());
        maxWords = std::max(maxWords, words);
    };
    for (const Record& r : *records) {
        Bytes params(r.params.begin(), r.params.end());
        const auto set = [&params](std::size_t word, std::int16_t v) {
            params[2 * word] = std::uint8_t(std::uint16_t(v) & 0xFF);
            params[2 * word + 1] = std::uint8_t(std::uint16_t(v) >> 8);
        };
        if (const std::optional<DibLayout> layout = BitmapLayout(r.function)) {
            if (IsPlainBitmap(r, *layout, maxExtent))
                keep(r.function, std::move(params));
            continue;
        }
        const int minimum = MinimumWords(r.function);
        if (minimum < 0) {
            // An object still takes its number: a null brush stands in for it.
            if (CreatesObject(r.function))
                keep(kCreateBrushIndirect, Bytes{1, 0, 0, 0, 0, 0, 0, 0});
            continue;
        }
        if (int(r.Words()) < minimum || !ContentFits(r))
            return std::nullopt;
        if ((r.function == kSelectObject || r.function == kDeleteObject) &&
            std::uint16_t(r.Word(0)) >= objects)
            continue;
        // The library reads a pen's width unsigned.
        if (r.function == kCreatePenIndirect)
            set(1, std::int16_t(std::min<int>(std::uint16_t(r.Word(1)), penLimit)));
        if (r.function == kCreateFontIndirect) {
            // A height of 0 (the default font) would have the library divide by it: a
            // twentieth of the picture stands in. Characters at most four times as wide as
            // high.
            std::int16_t height =
                std::clamp<std::int16_t>(r.Word(0), std::int16_t(-fontLimit), fontLimit);
            if (height == 0)
                height = std::int16_t(std::max(1, minExtent / 20));
            const std::int16_t wide = std::int16_t(std::min(4 * std::abs(int(height)), 32767));
            set(0, height);
            set(1, std::clamp<std::int16_t>(r.Word(1), std::int16_t(-wide), wide));
        }
        if (r.function == kTextOut) {
            params = CutTextOut(r);
        } else if (r.function == kExtTextOut) {
            params = CutExtTextOut(r);
        }
        keep(r.function, std::move(params));
    }

    Bytes& out = clean.bytes;
    out.assign(b.begin(), b.begin() + std::ptrdiff_t(at));
    Put16(out, 1);
    Put16(out, 9);
    Put16(out, 0x0300);
    Put32(out, std::uint32_t(9 + body.size() / 2 + 3));
    Put16(out, std::uint16_t(objects));
    Put32(out, maxWords);
    Put16(out, 0);
    out.insert(out.end(), body.begin(), body.end());
    Put32(out, 3);
    Put16(out, kEof);
    return clean;
}

// libwmf's memory, held to a budget. Each block keeps its size in front of it.
struct Budget {
    std::size_t used = 0;
};
constexpr std::size_t kBlockHead = 16;

void* BudgetMalloc(void* context, std::size_t size) {
    Budget& budget = *static_cast<Budget*>(context);
    if (size > kLibraryBudgetBytes - budget.used)
        return nullptr;
    auto* block = static_cast<std::uint8_t*>(std::malloc(size + kBlockHead));
    if (!block)
        return nullptr;
    std::memcpy(block, &size, sizeof size);
    budget.used += size;
    return block + kBlockHead;
}

void BudgetFree(void* context, void* mem) {
    if (!mem)
        return;
    Budget& budget = *static_cast<Budget*>(context);
    auto* block = static_cast<std::uint8_t*>(mem) - kBlockHead;
    std::size_t size = 0;
    std::memcpy(&size, block, sizeof size);
    budget.used -= size;
    std::free(block);
}

void* BudgetRealloc(void* context, void* mem, std::size_t size) {
    if (!mem)
        return BudgetMalloc(context, size);
    std::size_t old = 0;
    std::memcpy(&old, static_cast<std::uint8_t*>(mem) - kBlockHead, sizeof old);
    void* fresh = BudgetMalloc(context, size);
    if (!fresh)
        return nullptr;
    std::memcpy(fresh, mem, std::min(old, size));
    BudgetFree(context, mem);
    return fresh;
}

// One use of the library: destroys the picture drawn and the library's state.
class WmfSession {
public:
    WmfSession() {
        wmfAPI_Options options{};
        options.context = &m_budget;
        options.malloc = &BudgetMalloc;
        options.realloc = &BudgetRealloc;
        options.free = &BudgetFree;
        options.function = &wmf_gd_function;
        const unsigned long flags = WMF_OPT_ALLOC | WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL |
                                    WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
        if (wmf_api_create(&m_api, flags, &options) != wmf_E_None) {
            Destroy();
        }
    }
    ~WmfSession() { Destroy(); }
    WmfSession(const WmfSession&) = delete;
    WmfSession& operator=(const WmfSession&) = delete;

    wmfAPI* Api() const { return m_api; }
    wmf_gd_t* Device() const { return m_api ? WMF_GD_GetData(m_api) : nullptr; }

private:
    void Destroy() {
        if (!m_api)
            return;
        if (wmf_gd_t* device = Device(); device && device->gd_image) {
            gdImageDestroy(static_cast<gdImageStruct*>(device->gd_image));
            device->gd_image = nullptr;
        }
        wmf_mem_close(m_api);
        wmf_api_destroy(m_api);
        m_api = nullptr;
    }

    Budget m_budget;
    wmfAPI* m_api = nullptr;
};

// Asked by the library after each record it plays: non-zero stops it.
int AskDeadline(void* context, float) {
    const WmfDeadline& expired = *static_cast<const WmfDeadline*>(context);
    return expired() ? 1 : 0;
}

bool IsSensibleSide(double pixels) {
    return pixels >= 1.0 && pixels <= kWmfMaxSidePixels;
}

} // namespace

WmfDeadline WmfDeadlineAfter(std::chrono::steady_clock::duration time) {
    const std::chrono::steady_clock::time_point end = std::chrono::steady_clock::now() + time;
    return [end] { return std::chrono::steady_clock::now() >= end; };
}

namespace {

WmfDeadlineMaker& InstalledDeadlineMaker() {
    static WmfDeadlineMaker maker;
    return maker;
}

} // namespace

WmfDeadline MakeWmfDeadline() {
    if (const WmfDeadlineMaker& maker = InstalledDeadlineMaker())
        return maker();
    return WmfDeadlineAfter(kWmfPlayTime);
}

WmfDeadlineMaker SetWmfDeadlineMaker(WmfDeadlineMaker maker) {
    return std::exchange(InstalledDeadlineMaker(), std::move(maker));
}

bool IsMetafileHead(std::span<const std::uint8_t> head) {
    return (head.size() >= 4 && Read32(head, 0) == kPlaceableKey) || IsStandardHeader(head, 0);
}

std::optional<TxPicture> RenderMetafile(std::span<const std::uint8_t> bytes, int maxExp,
                                        const WmfDeadline& expired) {
    if (std::int64_t(bytes.size()) > kWmfMaxFileBytes)
        return std::nullopt;
    std::optional<CleanMetafile> clean = Clean(bytes);
    if (!clean)
        return std::nullopt;

    // The size from the placeable box: its units are 1/inch of an inch.
    double fullW = 0.0;
    double fullH = 0.0;
    if (clean->placeable) {
        fullW = std::round(double(clean->boxWidth) * kWmfDotsPerInch / clean->inch);
        fullH = std::round(double(clean->boxHeight) * kWmfDotsPerInch / clean->inch);
        if (!IsSensibleSide(fullW) || !IsSensibleSide(fullH))
            return std::nullopt;
    }

    WmfSession session;
    wmfAPI* api = session.Api();
    if (!api || wmf_mem_open(api, clean->bytes.data(), long(clean->bytes.size())) != wmf_E_None)
        return std::nullopt;
    wmfD_Rect box{};
    if (wmf_scan(api, 0, &box) != wmf_E_None)
        return std::nullopt;
    if (!clean->placeable) {
        unsigned int w = 0;
        unsigned int h = 0;
        if (wmf_display_size(api, &w, &h, kWmfDotsPerInch, kWmfDotsPerInch) != wmf_E_None)
            return std::nullopt;
        fullW = w;
        fullH = h;
        if (!IsSensibleSide(fullW) || !IsSensibleSide(fullH))
            return std::nullopt;
    }
    if (!(box.BR.x > box.TL.x) || !(box.BR.y > box.TL.y) || !std::isfinite(box.TL.x) ||
        !std::isfinite(box.TL.y) || !std::isfinite(box.BR.x) || !std::isfinite(box.BR.y))
        return std::nullopt;

    TxPicture picture;
    picture.fullWidth = int(fullW);
    picture.fullHeight = int(fullH);
    picture.width = PictureRenderSide(picture.fullWidth, maxExp);
    picture.height = PictureRenderSide(picture.fullHeight, maxExp);

    wmf_gd_t* device = session.Device();
    device->type = wmf_gd_image;
    device->width = unsigned(picture.width);
    device->height = unsigned(picture.height);
    device->bbox = box;
    if (expired)
        wmf_status_function(api, const_cast<WmfDeadline*>(&expired), &AskDeadline);
    if (wmf_play(api, 0, &box) != wmf_E_None || !device->gd_image)
        return std::nullopt;
    const int* pixels = wmf_gd_image_pixels(device->gd_image);
    if (!pixels)
        return std::nullopt;

    // gd's pixels: 7 bits of transparency (0 opaque, 127 clear), then red, green, blue.
    const std::size_t count = std::size_t(picture.width) * std::size_t(picture.height);
    picture.rgba.resize(count * 4);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t p = std::uint32_t(pixels[i]);
        const std::uint32_t clear = (p >> 24) & 0x7F;
        picture.rgba[4 * i] = std::uint8_t(p >> 16);
        picture.rgba[4 * i + 1] = std::uint8_t(p >> 8);
        picture.rgba[4 * i + 2] = std::uint8_t(p);
        picture.rgba[4 * i + 3] = std::uint8_t(255 - (clear * 255 + 63) / 127);
    }
    return picture;
}

} // namespace korvel
