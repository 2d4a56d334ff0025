#include "render/texture/TxGenerators.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "foundation/CCrtRand.h"

namespace korvel {

namespace {

constexpr TxColor kBackground{255, 255, 255, 0};

TxColor ColorAt(std::span<const TxColor> colors, int i) {
    if (i < 0 || static_cast<std::size_t>(i) >= colors.size()) {
        return TxColor{0, 0, 0, 255};
    }
    return colors[static_cast<std::size_t>(i)];
}

bool Fits(std::span<const std::uint8_t> texels, int w, int h) {
    return w > 0 && h > 0 &&
           texels.size() >= static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4u;
}

// The size of a texture of 2^expX by 2^expY texels into w and h; false for an exponent
// outside 0 - 30 or too few texels for that size.
bool PowerOfTwoFits(std::span<const std::uint8_t> texels, int expX, int expY, int& w, int& h) {
    if (expX < 0 || expX > 30 || expY < 0 || expY > 30) {
        return false;
    }
    w = 1 << expX;
    h = 1 << expY;
    return Fits(texels, w, h);
}

void Put(std::span<std::uint8_t> texels, std::size_t i, std::uint8_t r, std::uint8_t g,
         std::uint8_t b, std::uint8_t a) {
    std::uint8_t* p = texels.data() + 4 * i;
    p[0] = r;
    p[1] = g;
    p[2] = b;
    p[3] = a;
}

void Put(std::span<std::uint8_t> texels, std::size_t i, const TxColor& c, std::uint8_t a) {
    Put(texels, i, c.r, c.g, c.b, a);
}

void FillAll(std::span<std::uint8_t> texels, std::size_t count, const TxColor& c) {
    for (std::size_t i = 0; i < count; ++i) {
        Put(texels, i, c, c.a);
    }
}

// Cells of 2^(exp - cellsExp) texels when there are fewer cells than texels, else 1.
int CellSize(int exp, int cellsExp) {
    return cellsExp < exp ? 1 << (exp - std::max(cellsExp, 0)) : 1;
}

double Quota(std::span<const int> quotas, std::size_t k) {
    return std::clamp(quotas[k], 0, 100) * 0.01;
}

int RoundHalfUp(double v) {
    return static_cast<int>(std::trunc(v + 0.5));
}

} // namespace

// ---- Bands ---------------------------------------------------------------------------

int BandCount(int w, int bandsWanted) {
    int n = bandsWanted;
    if (2 * n >= w) {
        n = w / 2;
    }
    return std::max(n, 1);
}

std::vector<double> BandPositions(std::span<const int> quotas) {
    if (quotas.size() == 3) {
        const double q1 = Quota(quotas, 0);
        const double q2 = Quota(quotas, 1);
        const double q3 = Quota(quotas, 2);
        return {0.0, q1 * q2, q2, q2 + (1.0 - q2) * q3, 1.0};
    }
    if (quotas.size() == 7) {
        const double q1 = Quota(quotas, 0);
        const double q2 = Quota(quotas, 1);
        const double q3 = Quota(quotas, 2);
        const double q4 = Quota(quotas, 3);
        const double q5 = Quota(quotas, 4);
        const double q6 = Quota(quotas, 5);
        const double q7 = Quota(quotas, 6);
        return {0.0,
                q1 * q2 * q4,
                q2 * q4,
                (q2 + (1.0 - q2) * q3) * q4,
                q4,
                q4 + (1.0 - q4) * q5 * q6,
                q4 + (1.0 - q4) * q6,
                q4 + (1.0 - q4) * (q6 + (1.0 - q6) * q7),
                1.0};
    }
    return {0.0, 1.0};
}

std::vector<int> BandBoundaries(int w, const TxBandLayout& layout) {
    const std::vector<double> x = BandPositions(layout.quotas);
    const int n = std::min(BandCount(w, layout.bands), static_cast<int>(x.size()) - 1);
    std::vector<int> b(static_cast<std::size_t>(n) + 1, 0);
    const double extent = x[static_cast<std::size_t>(n)];
    if (extent > 0.0) {
        const double scale = w / extent;
        for (int k = 1; k < n; ++k) {
            b[static_cast<std::size_t>(k)] =
                std::clamp(RoundHalfUp(scale * x[static_cast<std::size_t>(k)]), 0, w);
        }
    }
    b[static_cast<std::size_t>(n)] = w;
    return b;
}

bool MakeBandTexels(std::span<std::uint8_t> texels, int w, int h, const TxBandLayout& layout,
                    std::span<const TxColor> colors, std::uint8_t alpha) {
    if (!Fits(texels, w, h)) {
        return false;
    }
    const std::vector<int> b = BandBoundaries(w, layout);
    const int n = static_cast<int>(b.size()) - 1;
    for (int k = 0; k < n; ++k) {
        const int first = b[static_cast<std::size_t>(k)];
        const int width = b[static_cast<std::size_t>(k) + 1] - first;
        if (width <= 0) {
            continue; // a band without texels
        }
        const TxColor left = ColorAt(colors, k);
        const TxColor right =
            (layout.cyclic && k == n - 1) ? ColorAt(colors, 0) : ColorAt(colors, k + 1);
        for (int t = 0; t < width; ++t) {
            TxColor c = left;
            if (layout.gradient) {
                const auto mix = [&](int l, int r) {
                    return static_cast<std::uint8_t>((l * (width - t) + r * t) / width);
                };
                c = TxColor{mix(left.r, right.r), mix(left.g, right.g), mix(left.b, right.b)};
            }
            Put(texels, static_cast<std::size_t>(first + t), c, alpha);
        }
    }
    // Every further row repeats the first.
    const std::size_t rowBytes = static_cast<std::size_t>(w) * 4u;
    for (int y = 1; y < h; ++y) {
        std::copy_n(texels.begin(), rowBytes,
                    texels.begin() +
                        static_cast<std::ptrdiff_t>(y) * static_cast<std::ptrdiff_t>(rowBytes));
    }
    return true;
}

// ---- Grids and checkerboard ----------------------------------------------------------

TxGridLines GridLines(int s, int intervalsWanted, bool thickEdges) {
    TxGridLines lines;
    int n = intervalsWanted;
    if (4 * n >= s) {
        n = s / 4;
    }
    n = std::max(n, 1);
    lines.intervals = n;
    lines.thickEdge = thickEdges && n == intervalsWanted;
    const double spacing =
        lines.thickEdge ? static_cast<double>(s - 1) / n : static_cast<double>(s) / n;
    for (int i = 1; i < n; ++i) {
        lines.inner.push_back(std::clamp(RoundHalfUp(i * spacing), 0, s - 1));
    }
    return lines;
}

bool MakeGrid1DTexels(std::span<std::uint8_t> texels, int w, int intervals, bool thickEdges,
                      std::span<const TxColor> colors, std::uint8_t alpha) {
    if (!Fits(texels, w, 1)) {
        return false;
    }
    FillAll(texels, static_cast<std::size_t>(w), kBackground);
    const TxGridLines lines = GridLines(w, intervals, thickEdges);
    const TxColor line = ColorAt(colors, 0);
    const TxColor edge = ColorAt(colors, 1);
    Put(texels, 0, edge, alpha);
    if (lines.thickEdge) {
        Put(texels, static_cast<std::size_t>(w) - 1, edge, alpha);
    }
    for (int x : lines.inner) {
        Put(texels, static_cast<std::size_t>(x), line, alpha);
    }
    return true;
}

bool MakeGrid2DTexels(std::span<std::uint8_t> texels, int w, int h, int intervalsX, int intervalsY,
                      bool thickEdges, std::span<const TxColor> colors, std::uint8_t alpha) {
    if (!Fits(texels, w, h)) {
        return false;
    }
    const auto at = [w](int x, int y) {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
               static_cast<std::size_t>(x);
    };
    const auto column = [&](int x, const TxColor& c) {
        for (int y = 0; y < h; ++y) {
            Put(texels, at(x, y), c, alpha);
        }
    };
    const auto row = [&](int y, const TxColor& c) {
        for (int x = 0; x < w; ++x) {
            Put(texels, at(x, y), c, alpha);
        }
    };
    FillAll(texels, static_cast<std::size_t>(w) * static_cast<std::size_t>(h), kBackground);
    const TxGridLines lx = GridLines(w, intervalsX, thickEdges);
    const TxGridLines ly = GridLines(h, intervalsY, thickEdges);
    const TxColor line = ColorAt(colors, 0);
    const TxColor edge = ColorAt(colors, 1);
    column(0, edge);
    if (lx.thickEdge) {
        column(w - 1, edge);
    }
    row(0, edge);
    if (ly.thickEdge) {
        row(h - 1, edge);
    }
    for (int x : lx.inner) {
        column(x, line);
    }
    for (int y : ly.inner) {
        row(y, line);
    }
    return true;
}

bool MakeCheckerTexels(std::span<std::uint8_t> texels, int expX, int expY, int expColumns,
                       int expRows, std::span<const TxColor> colors, std::uint8_t alpha) {
    int w = 0;
    int h = 0;
    if (!PowerOfTwoFits(texels, expX, expY, w, h)) {
        return false;
    }
    const int cw = CellSize(expX, expColumns);
    const int ch = CellSize(expY, expRows);
    const TxColor c1 = ColorAt(colors, 0);
    const TxColor c2 = ColorAt(colors, 1);
    std::size_t i = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x, ++i) {
            Put(texels, i, ((x / cw + y / ch) % 2 == 0) ? c1 : c2, alpha);
        }
    }
    return true;
}

// ---- Bricks and random dots ----------------------------------------------------------

bool MakeBrickTexels(std::span<std::uint8_t> texels, int expX, int expY, int expBricks, int expRows,
                     int transparentPercent, std::span<const TxColor> colors, std::uint8_t alpha) {
    int w = 0;
    int h = 0;
    if (!PowerOfTwoFits(texels, expX, expY, w, h)) {
        return false;
    }
    const int bw = CellSize(expX, expBricks);
    const int bh = CellSize(expY, expRows);
    const int threshold = std::clamp(transparentPercent, 0, 100) * CCrtRand::kMax / 100;
    const TxColor brick = ColorAt(colors, 0);
    const TxColor mortar = ColorAt(colors, 1);
    CCrtRand rand(1);
    std::size_t i = 0;
    for (int y = 0; y < h; ++y) {
        const int offset = ((y / bh) % 2 == 1) ? bw / 2 : 0;
        for (int x = 0; x < w; ++x, ++i) {
            if (y % bh == 0 || (x + offset) % bw == 0) {
                Put(texels, i, mortar, alpha);
            } else if (threshold == 0) {
                Put(texels, i, brick, alpha);
            } else if (threshold == CCrtRand::kMax || rand.Next() < threshold) {
                Put(texels, i, kBackground, kBackground.a);
            } else {
                Put(texels, i, brick, alpha);
            }
        }
    }
    return true;
}

TxDotThresholds DotThresholds(const TxDotLayout& layout) {
    TxDotThresholds th;
    const int q1 = std::clamp(layout.quotas[0], 0, 10);
    const int q2 = std::clamp(layout.quotas[1], 0, 10);
    const int q3 = std::clamp(layout.quotas[2], 0, 10);
    const int q = q1 + q2 + q3;
    if (q == 0) {
        return th; // no dot colour: no dots
    }
    th.t = std::clamp(layout.percent, 0, 100) * CCrtRand::kMax / 100;
    th.t1 = q1 * th.t / q;
    // Without C3 dots, C2 takes what the truncations leave, so that no C3 dot slips in;
    // without C2 dots as well, t1 is already all of t.
    th.t2 = q3 == 0 ? th.t - th.t1 : q2 * th.t / q;
    return th;
}

bool MakeRandomDotTexels(std::span<std::uint8_t> texels, int count, const TxDotLayout& layout,
                         std::span<const TxColor> colors, std::uint8_t alpha) {
    if (!Fits(texels, count, 1)) {
        return false;
    }
    const std::size_t n = static_cast<std::size_t>(count);
    const TxDotThresholds th = DotThresholds(layout);
    if (th.t == 0) {
        FillAll(texels, n, kBackground);
        return true;
    }
    // First pass: the class of every texel, kept in its alpha byte (3: free).
    constexpr std::uint8_t kFree = 3;
    CCrtRand rand(static_cast<std::uint32_t>(layout.start));
    for (std::size_t i = 0; i < n; ++i) {
        const int r = rand.Next();
        std::uint8_t cls = kFree;
        if (r < th.t) {
            cls = r < th.t1 ? 0 : (r >= th.t1 + th.t2 ? 2 : 1);
        }
        texels[4 * i + 3] = cls;
    }
    // Second pass: the same sequence again gives each dot its deviation.
    std::array<int, 3> dev{};
    for (std::size_t k = 0; k < 3; ++k) {
        dev[k] = std::clamp(layout.deviations[k], 0, 100) * 255 / 100;
    }
    rand.Seed(static_cast<std::uint32_t>(layout.start));
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint8_t cls = texels[4 * i + 3];
        if (cls == kFree) {
            Put(texels, i, kBackground, kBackground.a);
            continue;
        }
        const TxColor mean = ColorAt(colors, cls);
        const int d = dev[cls];
        const auto channel = [&](int m) {
            const int r = rand.Next();
            return static_cast<std::uint8_t>(
                std::clamp(m + (2 * r - CCrtRand::kMax) * d / CCrtRand::kMax, 0, 255));
        };
        const std::uint8_t red = channel(mean.r);
        const std::uint8_t green = channel(mean.g);
        const std::uint8_t blue = channel(mean.b);
        Put(texels, i, red, green, blue, alpha);
    }
    return true;
}

} // namespace korvel
