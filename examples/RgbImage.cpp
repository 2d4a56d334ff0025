/*
 * Keeps a picture as one row-major byte array and draws into it with solid, unblended pixels.
 * Lines are built from filled squares and rectangles from single-pixel writes, so clipping happens
 * in those lower steps. The colour helpers calculate in double and return to bytes through one
 * rounding and clamping function.
 */
#include "examples/RgbImage.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace korvel {

namespace {

// Clamping comes before the cast, since 300 would otherwise wrap to 44.
std::uint8_t Channel(double v) {
    return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

} // namespace

// The sides are initialised before the pixel vector, which takes its size from the corrected
// values.
RgbImage::RgbImage(int width, int height, Rgb fill)
    : m_width(std::max(width, 1)), m_height(std::max(height, 1)),
      m_pixels(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height) * 3) {
    FillRect(0, 0, m_width, m_height, fill);
}

Rgb RgbImage::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) {
        return {};
    }
    const std::size_t i = (static_cast<std::size_t>(y) * m_width + x) * 3;
    return {m_pixels[i], m_pixels[i + 1], m_pixels[i + 2]};
}

void RgbImage::Set(int x, int y, Rgb c) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) {
        return;
    }
    const std::size_t i = (static_cast<std::size_t>(y) * m_width + x) * 3;
    m_pixels[i] = c.r;
    m_pixels[i + 1] = c.g;
    m_pixels[i + 2] = c.b;
}

void RgbImage::FillRect(int x0, int y0, int x1, int y1, Rgb c) {
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, m_width);
    y1 = std::min(y1, m_height);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            Set(x, y, c);
        }
    }
}

void RgbImage::DrawLine(int x0, int y0, int x1, int y1, int width, Rgb c) {
    // One step per pixel of the longer axis leaves no gaps: (0,0) to (4,2) passes through (1,1),
    // (2,1) and (3,2).
    const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
    // The division truncates toward zero, so width 4 covers offsets -1 to 2, with the extra pixel
    // to the right and below.
    const int lo = -(std::max(width, 1) - 1) / 2;
    const int hi = lo + std::max(width, 1);
    for (int s = 0; s <= steps; ++s) {
        const double t = steps == 0 ? 0.0 : static_cast<double>(s) / steps;
        const int x = static_cast<int>(std::lround(x0 + t * (x1 - x0)));
        const int y = static_cast<int>(std::lround(y0 + t * (y1 - y0)));
        FillRect(x + lo, y + lo, x + hi, y + hi, c);
    }
}

Rgb Shade(Rgb c, double f) {
    return {Channel(c.r * f), Channel(c.g * f), Channel(c.b * f)};
}

Rgb Mix(Rgb a, Rgb b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    return {Channel(a.r + t * (b.r - a.r)), Channel(a.g + t * (b.g - a.g)),
            Channel(a.b + t * (b.b - a.b))};
}

} // namespace korvel
