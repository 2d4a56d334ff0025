#pragma once

#include <string_view>

class QFont;

namespace korvel {

// Bitmap text in OpenGL: one display list a character code, each drawing its glyph with
// glBitmap at the raster position and moving the position on by its advance. Codes are
// those of the program's texts (Windows-1252). The lists of the 3D views start at 1000
// and are shared by every view: the first view builds them, the last one deletes them.
class CGLBitmapFont {
public:
    static constexpr unsigned kListBase = 1000;
    static constexpr unsigned kFirstCode = 0;
    static constexpr int kCodeCount = 255;
    // Lists given back by the last view (one more than were built).
    static constexpr int kListsReleased = 256;

    // Builds count lists from base on for the codes first, first + 1, ... with the
    // font's glyphs, each rendered into a 1-bit bitmap. The context must be current.
    // False when OpenGL gives no lists there.
    static bool BuildLists(const QFont& font, unsigned first, int count, unsigned base);

    // A view takes the shared lists (the first one builds them with the font) and gives
    // them back; the last one deletes them. Its context must be current.
    static bool Acquire(const QFont& font);
    static void Release();
    static int UseCount();

    // Draws text at the current raster position with the shared lists.
    static void DrawText(std::string_view text);

    // The character of a Windows-1252 code (U+FFFD for the five codes it leaves empty).
    static char16_t CodeToUnicode(unsigned char code);
};

} // namespace korvel
