#pragma once

#include <cstdint>
#include <vector>

namespace korvel {

// One pixel of an RgbImage, 8 bits a channel.
struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;

    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// A picture of 24-bit pixels for the files the build writes: rows from the top down,
// three bytes a pixel (r, g, b). Drawing outside the picture is ignored.
class RgbImage {
public:
    // A width x height picture filled with one colour; a side below 1 becomes 1.
    RgbImage(int width, int height, Rgb fill = {});

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // The pixel at column x, row y (row 0 is the top); black outside.
    Rgb At(int x, int y) const;
    void Set(int x, int y, Rgb c);
    // The pixels x0 <= x < x1, y0 <= y < y1 (clipped to the picture).
    void FillRect(int x0, int y0, int x1, int y1, Rgb c);
    // A line of the given width in pixels between two points (inclusive ends).
    void DrawLine(int x0, int y0, int x1, int y1, int width, Rgb c);

    bool operator==(const RgbImage&) const = default;

private:
    int m_width;
    int m_height;
    std::vector<std::uint8_t> m_pixels;
};

// c scaled by f (0 black, 1 unchanged, above 1 lighter), each channel clamped to 0..255.
Rgb Shade(Rgb c, double f);
// The mix (1 - t) a + t b, t clamped to 0..1.
Rgb Mix(Rgb a, Rgb b, double t);

} // namespace korvel
