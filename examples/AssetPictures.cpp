/*
 * Draws square pictures pixel by pixel in memory: three text panels and six surface textures.
 * Randomness comes only from Hash, a pure function of position and seed, so there is no generator
 * state and the painters may run in any order. PeriodicNoise blends hashed lattice values, and the
 * texture painters use both to vary their base colours. The panels take another path:
 * DiagnosticPanel paints background, marks and frame, then DrawCentredLines sets the words with
 * glyphs from kFont. The two functions at the end pair each picture with its file name.
 */
#include "examples/AssetPictures.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string_view>

namespace korvel {

namespace {

// The textures repeat without a seam only because 128 is a multiple of their cell sizes (4, 8, 16
// and 32 pixels).
constexpr int N = kAssetPictureSize;

// ---- Deterministic noise ----------------------------------------------------------------

// A hash of three integers into [0, 1): the same pictures on every machine and build.
double Hash(int x, int y, std::uint32_t seed) {
    // The arithmetic is unsigned on purpose: it wraps modulo 2^32, where signed overflow would be
    // undefined. Changing a constant or a shift changes the textures drawn from it.
    std::uint32_t h = seed * 0x9E3779B9u;
    h ^= static_cast<std::uint32_t>(x) * 0x85EBCA6Bu;
    h = (h ^ (h >> 15)) * 0x2C1B3C6Du;
    h ^= static_cast<std::uint32_t>(y) * 0xC2B2AE35u;
    h = (h ^ (h >> 13)) * 0x297A2D39u;
    h ^= h >> 16;
    // The divisor is 2^32, so the largest h still gives a value below 1. Grass relies on this:
    // Hash * N truncates to at most N - 1.
    return static_cast<double>(h) / 4294967296.0;
}

// Smooth value noise in [0, 1) on a lattice of cells `cell` pixels wide that repeats every
// N pixels, so that the picture tiles without seams.
double PeriodicNoise(int x, int y, int cell, std::uint32_t seed) {
    // The cell size must divide N, as 32 does with 4 cells; otherwise the last cell is cut short
    // and the edges no longer match. A cell wider than N would give 0 cells and a modulo by zero
    // below.
    const int cells = N / cell;
    const double fx = static_cast<double>(x) / cell;
    const double fy = static_cast<double>(y) / cell;
    const int ix = static_cast<int>(std::floor(fx));
    const int iy = static_cast<int>(std::floor(fy));
    const double tx = fx - ix;
    const double ty = fy - iy;
    const auto at = [&](int i, int j) {
        // Wraps lattice indices, so with 4 cells the corner i = 4 reads the value of i = 0, which
        // closes the seam. Adding cells before the second modulo brings a negative remainder into
        // range.
        return Hash(((i % cells) + cells) % cells, ((j % cells) + cells) % cells, seed);
    };
    // Smoothstep weights have zero slope at 0 and 1, so the lattice lines do not show as creases;
    // tx = 0.25 becomes 0.15625.
    const double sx = tx * tx * (3.0 - 2.0 * tx);
    const double sy = ty * ty * (3.0 - 2.0 * ty);
    const double top = at(ix, iy) + sx * (at(ix + 1, iy) - at(ix, iy));
    const double bottom = at(ix, iy + 1) + sx * (at(ix + 1, iy + 1) - at(ix, iy + 1));
    return top + sy * (bottom - top);
}

// ---- A small capital font for the diagnostic texts --------------------------------------

struct Glyph {
    char c;
    std::array<std::string_view, 7> rows;
};

// Holds just the 15 letters that the panel texts use. A new text with another letter needs its
// glyph here and a larger array size, or DrawText leaves a blank in its place.
constexpr std::array<Glyph, 15> kFont{{
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'F', {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}},
    {'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'I', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "#####"}},
    {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
    {'N', {"#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
    {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
}};

constexpr int kGlyphW = 5;
constexpr int kGlyphH = 7;
constexpr int kScale = 3;
// One blank column follows each letter: (5 + 1) * 3 = 18 pixels from letter to letter. Lines get
// two blank rows, so they lie 27 pixels apart.
constexpr int kAdvance = (kGlyphW + 1) * kScale;
constexpr int kLineHeight = (kGlyphH + 2) * kScale;

const Glyph* FindGlyph(char c) {
    for (const Glyph& g : kFont) {
        if (g.c == c) {
            return &g;
        }
    }
    return nullptr;
}

void DrawText(RgbImage& img, std::string_view text, int x0, int y0, Rgb c) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const Glyph* g = FindGlyph(text[i]);
        if (!g) {
            continue;
        }
        // The position comes from the index in the text, not from a running pen, so a character
        // without a glyph still takes its full width.
        const int gx = x0 + static_cast<int>(i) * kAdvance;
        for (int row = 0; row < kGlyphH; ++row) {
            for (int col = 0; col < kGlyphW; ++col) {
                if (g->rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] == '#') {
                    // Each '#' becomes a block of 3 x 3 pixels whose right and lower bounds are
                    // the start of the next block, so strokes have no gaps.
                    img.FillRect(gx + col * kScale, y0 + row * kScale, gx + (col + 1) * kScale,
                                 y0 + (row + 1) * kScale, c);
                }
            }
        }
    }
}

// Lines of text centred in the picture, dark on a light halo so that they stay legible
// over the frame's cross.
void DrawCentredLines(RgbImage& img, std::initializer_list<std::string_view> lines, Rgb ink) {
    // The gap below the last line does not count towards the height: three lines take 3 * 27 - 6 =
    // 75 pixels, so the first starts at y = 26.
    const int total = static_cast<int>(lines.size()) * kLineHeight - 2 * kScale;
    int y = (img.Height() - total) / 2;
    for (std::string_view line : lines) {
        // Leaves out the blank column after the last letter: "LOADED" is 6 * 18 - 3 = 105 pixels
        // wide and starts at x = 11.
        const int width = static_cast<int>(line.size()) * kAdvance - kScale;
        const int x = (img.Width() - width) / 2;
        // The halo is the same line drawn in white at 25 offsets, and the ink must follow it or it
        // would be covered. The halo reaches 2 pixels out, less than the 6 between lines, so it
        // does not touch the ink of the line above.
        for (int dy = -2; dy <= 2; ++dy) {
            for (int dx = -2; dx <= 2; ++dx) {
                DrawText(img, line, x + dx, y + dy, {255, 255, 255});
            }
        }
        DrawText(img, line, x, y, ink);
        y += kLineHeight;
    }
}

RgbImage DiagnosticPanel(Rgb background, Rgb frame, bool crossed,
                         std::initializer_list<std::string_view> lines) {
    RgbImage img(N, N, background);
    constexpr int kBorder = 6;
    // The order of painting matters: the cross or dashes come first, the solid border next and the
    // text last, so that the words stay on top.
    if (crossed) {
        img.DrawLine(kBorder, kBorder, N - 1 - kBorder, N - 1 - kBorder, 5,
                     Mix(frame, background, 0.35));
        img.DrawLine(N - 1 - kBorder, kBorder, kBorder, N - 1 - kBorder, 5,
                     Mix(frame, background, 0.35));
    } else {
        // A dashed inner outline: an empty place where a picture would be.
        for (int k = 12; k < N - 12; k += 12) {
            // Dashes of 6 pixels with gaps of 6 start at k = 12, 24 and so on to 108; the last
            // ends at 114, which is N - 14, the outer edge of the outline on the far sides.
            img.FillRect(k, 14, k + 6, 16, frame);
            img.FillRect(k, N - 16, k + 6, N - 14, frame);
            img.FillRect(14, k, 16, k + 6, frame);
            img.FillRect(N - 16, k, N - 14, k + 6, frame);
        }
    }
    img.FillRect(0, 0, N, kBorder, frame);
    img.FillRect(0, N - kBorder, N, N, frame);
    img.FillRect(0, 0, kBorder, N, frame);
    img.FillRect(N - kBorder, 0, N, N, frame);
    DrawCentredLines(img, lines, {20, 20, 20});
    return img;
}

// ---- Textures ---------------------------------------------------------------------------

// Running bond: bricks 30 x 14 pixels in cells of 32 x 16, every other course shifted
// by half a brick.
RgbImage Bricks() {
    constexpr Rgb kBrick{160, 72, 48};
    constexpr Rgb kMortar{196, 190, 178};
    RgbImage img(N, N);
    for (int y = 0; y < N; ++y) {
        const int course = y / 16;
        const int v = y % 16;
        for (int x = 0; x < N; ++x) {
            // Shifting with wrap-around keeps a brick whole across the picture's edge: in an odd
            // course x = 120 gives sx = 8, so the pixel belongs to brick 0, as does x = 0 with sx
            // = 16.
            const int sx = (x + (course % 2) * 16) % N;
            const int brick = sx / 32;
            const int u = sx % 32;
            const double grain = 0.92 + 0.16 * Hash(x, y, 7);
            if (u >= 30 || v >= 14) {
                img.Set(x, y, Shade(kMortar, grain));
                continue;
            }
            // Hashed by brick and course rather than by pixel, so the whole brick gets one tone
            // between 0.82 and 1.12.
            double f = 0.82 + 0.30 * Hash(brick, course, 11);
            f *= 0.9 + 0.2 * PeriodicNoise(x, y, 8, 12);
            if (v == 13 || u == 29) {
                f *= 0.8; // the lower and right edges lie in shadow
            }
            img.Set(x, y, Shade(kBrick, f * grain));
        }
    }
    return img;
}

// Roof tiles: rounded tiles 16 pixels wide in courses of 16, lighter where they bulge and
// darker toward the overlap with the course below.
RgbImage RoofTiles() {
    constexpr Rgb kTile{176, 76, 44};
    RgbImage img(N, N);
    for (int y = 0; y < N; ++y) {
        const int course = y / 16;
        const int v = y % 16;
        for (int x = 0; x < N; ++x) {
            const int sx = (x + (course % 2) * 8) % N;
            const int tile = sx / 16;
            // The half pixel samples at pixel centres, which makes the bulge symmetric across the
            // tile and keeps it above zero in the outermost columns.
            const double u = (sx % 16 + 0.5) / 16.0;
            const double bulge = std::sin(u * std::numbers::pi);
            // The rounded lower end of each tile over the course below.
            const double end = 12.0 + 3.5 * bulge;
            double f = 0.55 + 0.45 * bulge;
            f *= 1.05 - 0.35 * v / 16.0;
            // In the outermost columns end is about 12.3, so rows 13 to 15 darken; in the middle
            // it is about 15.5, above the largest v of 15, so none do. That draws the rounded end.
            if (v > end) {
                f *= 0.55;
            }
            f *= 0.88 + 0.24 * Hash(tile, course, 21);
            f *= 0.94 + 0.12 * Hash(x, y, 22);
            img.Set(x, y, Shade(kTile, f));
        }
    }
    return img;
}

// Planks 32 pixels wide with a wavy grain, a dark seam between planks and one butt joint
// in each plank.
RgbImage Wood() {
    constexpr Rgb kLight{196, 150, 98};
    constexpr Rgb kDark{128, 84, 46};
    RgbImage img(N, N);
    for (int y = 0; y < N; ++y) {
        for (int x = 0; x < N; ++x) {
            const int plank = x / 32;
            const int u = x % 32;
            // The sine runs through two whole periods in 128 rows, so the grain meets itself at
            // the top and bottom edges. The phase and the noise seed depend on the plank, so
            // neighbours differ.
            const double wave =
                2.5 * std::sin(2.0 * std::numbers::pi * (y / 128.0 * 2 + plank * 0.3)) +
                6.0 * PeriodicNoise(x, y, 32, 31 + plank);
            const double grain = 0.5 + 0.5 * std::sin(2.0 * std::numbers::pi * (u + wave) / 6.0);
            // Squaring the grain keeps more of the surface near the low end of the mix weight,
            // which runs from 0.25 to 0.75, and leaves the dark lines narrow.
            Rgb c = Mix(kLight, kDark, 0.25 + 0.5 * grain * grain);
            c = Shade(c, 0.9 + 0.2 * Hash(plank, 0, 32));
            // Scatters the joints over the height: planks 0 to 3 have theirs in rows 20, 73, 126
            // and 51.
            const int joint = (plank * 53 + 20) % N;
            if (u == 0 || u == 31 || y == joint) {
                c = Shade(c, 0.55);
            }
            img.Set(x, y, Shade(c, 0.95 + 0.1 * Hash(x, y, 33)));
        }
    }
    return img;
}

// Grass: mottled green with short light and dark blades.
RgbImage Grass() {
    constexpr Rgb kGreen{72, 128, 44};
    constexpr Rgb kDry{140, 150, 70};
    RgbImage img(N, N);
    for (int y = 0; y < N; ++y) {
        for (int x = 0; x < N; ++x) {
            const double patch = PeriodicNoise(x, y, 32, 41);
            const double fine = PeriodicNoise(x, y, 4, 42);
            // Squaring keeps dry spots rare: a patch value of 0.5 gives a weight of only 0.15, and
            // the weight stays below 0.6.
            Rgb c = Mix(kGreen, kDry, 0.6 * patch * patch);
            img.Set(x, y, Shade(c, 0.8 + 0.35 * fine));
        }
    }
    // The second argument of Hash picks the property of blade k (column, row, length, lean, tone),
    // so one seed serves all five. Lengths come out as 3 to 6 pixels.
    for (int k = 0; k < 700; ++k) {
        const int x = static_cast<int>(Hash(k, 0, 43) * N);
        const int y = static_cast<int>(Hash(k, 1, 43) * N);
        const int len = 3 + static_cast<int>(Hash(k, 2, 43) * 4);
        const int lean = Hash(k, 3, 43) < 0.5 ? -1 : 1;
        const double f = Hash(k, 4, 43) < 0.5 ? 0.7 : 1.25;
        for (int i = 0; i < len; ++i) {
            // Integer division keeps the first three pixels of a blade upright and moves the rest
            // one column to the side. Blades that leave the picture come back on the opposite
            // edge, which keeps the tile seamless; adding N corrects negative remainders.
            const int px = ((x + (i * lean) / 3) % N + N) % N;
            const int py = ((y - i) % N + N) % N;
            // Shades what is already there, so blades that cross build up their effect.
            img.Set(px, py, Shade(img.At(px, py), f));
        }
    }
    return img;
}

// Square paving stones of 32 pixels with dark joints.
RgbImage Paving() {
    constexpr Rgb kStone{150, 148, 140};
    constexpr Rgb kJoint{70, 68, 64};
    RgbImage img(N, N);
    for (int y = 0; y < N; ++y) {
        for (int x = 0; x < N; ++x) {
            const int u = x % 32;
            const int v = y % 32;
            // The joint lies only on the upper and left sides of a cell; the other two sides are
            // closed by the next cell, or by the next repeat of the picture.
            if (u < 2 || v < 2) {
                img.Set(x, y, Shade(kJoint, 0.9 + 0.2 * Hash(x, y, 51)));
                continue;
            }
            double f = 0.85 + 0.25 * Hash(x / 32, y / 32, 52);
            f *= 0.85 + 0.3 * PeriodicNoise(x, y, 8, 53);
            if (u == 2 || v == 2) {
                f *= 1.12; // a light bevel on the upper and left edges
            }
            img.Set(x, y, Shade(kStone, f));
        }
    }
    return img;
}

// Solar cells: dark blue squares of 32 pixels with two bus bars each, fine contact
// fingers and a light gap between cells.
RgbImage SolarCells() {
    constexpr Rgb kCell{24, 42, 96};
    constexpr Rgb kBar{200, 204, 214};
    constexpr Rgb kGap{226, 228, 236};
    RgbImage img(N, N);
    for (int y = 0; y < N; ++y) {
        for (int x = 0; x < N; ++x) {
            const int u = x % 32;
            const int v = y % 32;
            Rgb c = Shade(kCell, 0.9 + 0.2 * PeriodicNoise(x, y, 16, 61));
            // The order of the tests decides what shows at crossings: the gap covers the bus bars,
            // and the bars cover the fingers, which run along columns 2, 6 and so on to 30.
            if (u == 0 || v == 0) {
                c = kGap;
            } else if (v == 11 || v == 22) {
                c = kBar;
            } else if (u % 4 == 2) {
                c = Mix(c, kBar, 0.25);
            }
            img.Set(x, y, c);
        }
    }
    return img;
}

} // namespace

std::vector<NamedPicture> DiagnosticBitmaps() {
    std::vector<NamedPicture> pictures;
    // The file names are the shared constants of the header, so code that looks for these bitmaps
    // can use the same names.
    pictures.push_back({kPathIsEmptyBitmap, DiagnosticPanel({214, 222, 236}, {70, 90, 140}, false,
                                                            {"PATH", "IS", "EMPTY"})});
    pictures.push_back({kFileNotFoundBitmap, DiagnosticPanel({250, 236, 200}, {200, 30, 30}, true,
                                                             {"FILE", "NOT", "FOUND"})});
    pictures.push_back({kFileNotLoadedBitmap, DiagnosticPanel({250, 224, 190}, {220, 120, 0}, true,
                                                              {"FILE", "NOT", "LOADED"})});
    return pictures;
}

std::vector<NamedPicture> StandardTexturePictures() {
    std::vector<NamedPicture> pictures;
    pictures.push_back({"tx_bricks.bmp", Bricks()});
    pictures.push_back({"tx_tiles.bmp", RoofTiles()});
    pictures.push_back({"tx_wood.bmp", Wood()});
    pictures.push_back({"tx_grass.bmp", Grass()});
    pictures.push_back({"tx_paving.bmp", Paving()});
    pictures.push_back({"tx_solar.bmp", SolarCells()});
    return pictures;
}

} // namespace korvel
