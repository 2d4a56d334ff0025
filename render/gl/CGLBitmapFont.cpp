#include "render/gl/CGLBitmapFont.h"

#include <GL/gl.h>

#include <algorithm>
#include <vector>

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

namespace korvel {

namespace {

int& FontUseCount() {
    static int count = 0;
    return count;
}

// The codes 0x80 to 0x9F of Windows-1252; the others agree with Latin-1.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};

bool IsPrintable(unsigned char code) {
    return code >= 0x20 && code != 0x7F && CGLBitmapFont::CodeToUnicode(code) != 0xFFFD;
}

// One glyph as glBitmap takes it: rows from the bottom up, each row whole bytes with
// the leftmost pixel in the highest bit.
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    float xorig = 0.0f;
    float yorig = 0.0f;
    float advance = 0.0f;
    std::vector<GLubyte> bits;
};

GlyphBitmap RenderGlyph(const QFont& font, const QFontMetrics& fm, unsigned char code) {
    GlyphBitmap g;
    if (!IsPrintable(code)) {
        return g;
    }
    const QChar ch(CGLBitmapFont::CodeToUnicode(code));
    const QString text(ch);
    const QRect box = fm.boundingRect(ch);
    const int advance = fm.horizontalAdvance(ch);
    const int left = std::min(0, box.left());
    const int right = std::max(advance, box.right() + 1);
    g.width = std::max(1, right - left);
    g.height = std::max(1, fm.ascent() + fm.descent());
    g.xorig = static_cast<float>(-left);
    g.yorig = static_cast<float>(fm.descent());
    g.advance = static_cast<float>(advance);

    QImage image(g.width, g.height, QImage::Format_Grayscale8);
    image.fill(0);
    {
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(QPoint(-left, fm.ascent()), text);
    }
    const int rowBytes = (g.width + 7) / 8;
    g.bits.assign(static_cast<std::size_t>(rowBytes) * static_cast<std::size_t>(g.height), 0);
    for (int y = 0; y < g.height; ++y) {
        const uchar* line = image.constScanLine(g.height - 1 - y);
        GLubyte* row = g.bits.data() + static_cast<std::size_t>(y) * rowBytes;
        for (int x = 0; x < g.width; ++x) {
            if (line[x] >= 128) {
                row[x / 8] = static_cast<GLubyte>(row[x / 8] | (0x80 >> (x % 8)));
            }
        }
    }
    return g;
}

} // namespace

char16_t CGLBitmapFont::CodeToUnicode(unsigned char code) {
    if (code >= 0x80 && code <= 0x9F) {
        return kCp1252High[code - 0x80];
    }
    return code;
}

bool CGLBitmapFont::BuildLists(const QFont& font, unsigned first, int count, unsigned base) {
    if (count <= 0) {
        return false;
    }
    QFont bitmapFont(font);
    // One bit a pixel: no grey edges to threshold away.
    bitmapFont.setStyleStrategy(QFont::NoAntialias);
    const QFontMetrics fm(bitmapFont);

    GLint unpackAlignment = 4;
    GLint lsbFirst = GL_FALSE;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &unpackAlignment);
    glGetIntegerv(GL_UNPACK_LSB_FIRST, &lsbFirst);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_LSB_FIRST, GL_FALSE);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);

    // Errors left by earlier calls are not ours.
    for (int k = 0; k < 16 && glGetError() != GL_NO_ERROR; ++k) {
    }
    bool ok = true;
    for (int i = 0; i < count && ok; ++i) {
        const unsigned code = first + static_cast<unsigned>(i);
        const GlyphBitmap g =
            RenderGlyph(bitmapFont, fm, static_cast<unsigned char>(code <= 255 ? code : 0));
        glNewList(base + static_cast<unsigned>(i), GL_COMPILE);
        if (!g.bits.empty()) {
            glBitmap(g.width, g.height, g.xorig, g.yorig, g.advance, 0.0f, g.bits.data());
        }
        glEndList();
        ok = glGetError() == GL_NO_ERROR;
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, unpackAlignment);
    glPixelStorei(GL_UNPACK_LSB_FIRST, lsbFirst);
    return ok;
}

bool CGLBitmapFont::Acquire(const QFont& font) {
    int& uses = FontUseCount();
    if (uses == 0 && !BuildLists(font, kFirstCode, kCodeCount, kListBase)) {
        glDeleteLists(kListBase, kListsReleased);
        return false;
    }
    ++uses;
    return true;
}

void CGLBitmapFont::Release() {
    int& uses = FontUseCount();
    if (uses <= 0) {
        return;
    }
    if (--uses == 0) {
        glDeleteLists(kListBase, kListsReleased);
    }
}

int CGLBitmapFont::UseCount() {
    return FontUseCount();
}

void CGLBitmapFont::DrawText(std::string_view text) {
    if (text.empty()) {
        return;
    }
    glListBase(kListBase);
    glCallLists(static_cast<GLsizei>(text.size()), GL_UNSIGNED_BYTE, text.data());
    glListBase(0);
}

} // namespace korvel
