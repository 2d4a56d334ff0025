#pragma once

// Writes small Windows metafiles for tests, fuzzing seeds and benchmarks: a placeable header
// (or none), the standard header, records added one by one and the end record. Fields are
// little-endian; sizes are counted in 16-bit words as the format does.

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace korvel::test {

class WmfBuilder {
public:
    using Bytes = std::vector<std::uint8_t>;

    // Record functions used here.
    static constexpr std::uint16_t kSetBkMode = 0x0102;
    static constexpr std::uint16_t kSetMapMode = 0x0103;
    static constexpr std::uint16_t kSelectObject = 0x012D;
    static constexpr std::uint16_t kDeleteObject = 0x01F0;
    static constexpr std::uint16_t kSetWindowOrg = 0x020B;
    static constexpr std::uint16_t kSetWindowExt = 0x020C;
    static constexpr std::uint16_t kCreatePen = 0x02FA;
    static constexpr std::uint16_t kCreateFont = 0x02FB;
    static constexpr std::uint16_t kCreateBrush = 0x02FC;
    static constexpr std::uint16_t kPolygon = 0x0324;
    static constexpr std::uint16_t kEllipse = 0x0418;
    static constexpr std::uint16_t kFloodFill = 0x0419;
    static constexpr std::uint16_t kRectangle = 0x041B;
    static constexpr std::uint16_t kTextOut = 0x0521;
    static constexpr std::uint16_t kPolyPolygon = 0x0538;
    static constexpr std::uint16_t kExtTextOut = 0x0A32;
    static constexpr std::uint16_t kStretchDib = 0x0F43;

    // A placeable metafile whose bounding box is (left, top)-(right, bottom) in units of which
    // `inch` make an inch; a standard one when placeable is false.
    explicit WmfBuilder(bool placeable = true, std::int16_t left = 0, std::int16_t top = 0,
                        std::int16_t right = 1000, std::int16_t bottom = 1000,
                        std::uint16_t inch = 1000)
        : m_placeable(placeable), m_box{left, top, right, bottom}, m_inch(inch) {}

    // A record of the function and parameter words; its size is counted.
    WmfBuilder& Record(std::uint16_t function, std::initializer_list<std::int32_t> words) {
        return Record(function, std::vector<std::int32_t>(words));
    }
    WmfBuilder& Record(std::uint16_t function, const std::vector<std::int32_t>& words) {
        Bytes b;
        Put32(b, std::uint32_t(3 + words.size()));
        Put16(b, function);
        for (std::int32_t w : words)
            Put16(b, std::uint16_t(w));
        return Raw(b, std::uint32_t(3 + words.size()));
    }
    // Bytes of a record written as they are (a lying size, say); maxWords counts for the
    // header's largest record.
    WmfBuilder& Raw(const Bytes& record, std::uint32_t maxWords = 0) {
        m_records.insert(m_records.end(), record.begin(), record.end());
        m_maxRecord = std::max(m_maxRecord, maxWords);
        return *this;
    }

    // A solid brush (or a null pen, style 5) of colour r, g, b, selected at once.
    WmfBuilder& SolidBrush(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
        Record(kCreateBrush, {0, r | (g << 8), b, 0});
        return Select();
    }
    WmfBuilder& NullPen() {
        Record(kCreatePen, {5, 0, 0, 0, 0});
        return Select();
    }
    WmfBuilder& Pen(int width, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
        Record(kCreatePen, {0, width, 0, r | (g << 8), b});
        return Select();
    }
    WmfBuilder& WindowExt(int x, int y) { return Record(kSetWindowExt, {y, x}); }
    WmfBuilder& WindowOrg(int x, int y) { return Record(kSetWindowOrg, {y, x}); }
    WmfBuilder& Rectangle(int left, int top, int right, int bottom) {
        return Record(kRectangle, {bottom, right, top, left});
    }
    WmfBuilder& Ellipse(int left, int top, int right, int bottom) {
        return Record(kEllipse, {bottom, right, top, left});
    }
    WmfBuilder& Polygon(const std::vector<std::pair<int, int>>& points) {
        std::vector<std::int32_t> words{std::int32_t(points.size())};
        for (const auto& [x, y] : points) {
            words.push_back(x);
            words.push_back(y);
        }
        return Record(kPolygon, words);
    }
    // One record of several polygons.
    WmfBuilder& PolyPolygon(const std::vector<std::vector<std::pair<int, int>>>& polygons) {
        std::vector<std::int32_t> words{std::int32_t(polygons.size())};
        for (const auto& polygon : polygons)
            words.push_back(std::int32_t(polygon.size()));
        for (const auto& polygon : polygons)
            for (const auto& [x, y] : polygon) {
                words.push_back(x);
                words.push_back(y);
            }
        return Record(kPolyPolygon, words);
    }
    // ExtTextOut with the options word given and no rectangle; with the advance of each
    // character in logical units when advances are given.
    WmfBuilder& ExtText(int x, int y, std::string_view text, int options,
                        const std::vector<std::int32_t>& advances = {}) {
        std::vector<std::int32_t> words{y, x, std::int32_t(text.size()), options};
        AddString(words, text);
        words.insert(words.end(), advances.begin(), advances.end());
        return Record(kExtTextOut, words);
    }
    WmfBuilder& Text(int x, int y, std::string_view text) {
        std::vector<std::int32_t> words{std::int32_t(text.size())};
        AddString(words, text);
        words.push_back(y);
        words.push_back(x);
        return Record(kTextOut, words);
    }
    // A font of the height in logical units, face name "Helvetica", selected at once.
    WmfBuilder& Font(int height) {
        std::vector<std::int32_t> words{height, 0, 0, 0, 400, 0, 0, 0, 0};
        const std::string_view face = "Helvetica";
        for (std::size_t i = 0; i < 32; i += 2) {
            const int lo = i < face.size() ? face[i] : 0;
            const int hi = i + 1 < face.size() ? face[i + 1] : 0;
            words.push_back(lo | (hi << 8));
        }
        Record(kCreateFont, words);
        return Select();
    }
    // A bitmap of w x h pixels of 24 bits, all of colour r, g, b, stretched into the rectangle.
    WmfBuilder& Bitmap(int x, int y, int dw, int dh, int w, int h, std::uint8_t r, std::uint8_t g,
                       std::uint8_t b) {
        Bytes dib;
        Put32(dib, 40);
        Put32(dib, std::uint32_t(w));
        Put32(dib, std::uint32_t(h));
        Put16(dib, 1);
        Put16(dib, 24);
        for (int k = 0; k < 6; ++k)
            Put32(dib, 0);
        const int row = (w * 3 + 3) / 4 * 4;
        for (int yy = 0; yy < h; ++yy)
            for (int xx = 0; xx < row; ++xx)
                dib.push_back(xx < w * 3 ? (xx % 3 == 0 ? b : xx % 3 == 1 ? g : r) : 0);
        if (dib.size() % 2)
            dib.push_back(0);
        // SRCCOPY, DIB_RGB_COLORS, source and destination rectangles (y before x).
        std::vector<std::int32_t> words{0x0020, 0x00CC, 0, h, w, 0, 0, dh, dw, y, x};
        for (std::size_t i = 0; i < dib.size(); i += 2)
            words.push_back(dib[i] | (dib[i + 1] << 8));
        return Record(kStretchDib, words);
    }

    // The whole file; the end record is added.
    Bytes Build() const {
        Bytes out;
        if (m_placeable) {
            Bytes p;
            Put32(p, 0x9AC6CDD7u);
            Put16(p, 0);
            for (std::int16_t v : m_box)
                Put16(p, std::uint16_t(v));
            Put16(p, m_inch);
            Put32(p, 0);
            std::uint16_t sum = 0;
            for (std::size_t i = 0; i < p.size(); i += 2)
                sum ^= std::uint16_t(p[i] | (p[i + 1] << 8));
            Put16(p, sum);
            out = p;
        }
        const std::size_t words = 9 + m_records.size() / 2 + 3;
        Put16(out, 1);
        Put16(out, 9);
        Put16(out, 0x0300);
        Put32(out, std::uint32_t(words));
        Put16(out, std::uint16_t(m_objects));
        Put32(out, std::max<std::uint32_t>(m_maxRecord, 3));
        Put16(out, 0);
        out.insert(out.end(), m_records.begin(), m_records.end());
        Put32(out, 3);
        Put16(out, 0);
        return out;
    }

    static void Put16(Bytes& b, std::uint16_t v) {
        b.push_back(std::uint8_t(v & 0xFF));
        b.push_back(std::uint8_t(v >> 8));
    }
    static void Put32(Bytes& b, std::uint32_t v) {
        for (int k = 0; k < 4; ++k)
            b.push_back(std::uint8_t(v >> (8 * k)));
    }

private:
    // The characters two to a word, the last word padded.
    static void AddString(std::vector<std::int32_t>& words, std::string_view text) {
        for (std::size_t i = 0; i < text.size(); i += 2)
            words.push_back(std::uint8_t(text[i]) |
                            (i + 1 < text.size() ? std::uint8_t(text[i + 1]) << 8 : 0));
    }
    WmfBuilder& Select() {
        Record(kSelectObject, {m_objects});
        ++m_objects;
        return *this;
    }

    bool m_placeable;
    std::int16_t m_box[4];
    std::uint16_t m_inch;
    Bytes m_records;
    std::uint32_t m_maxRecord = 0;
    int m_objects = 0;
};

} // namespace korvel::test
