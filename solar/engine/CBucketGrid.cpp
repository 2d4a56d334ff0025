/*
 * Sorts 2D points into a uniform grid with a counting sort, so that a rectangle query walks a few
 * cells instead of every point. Build measures the extent, settles cell sizes and counts, then
 * fills m_start and m_items, which ForEachIn reads as one run per cell. CellA and CellB serve both
 * filling and querying; since they clamp to the border cells in the same monotone way, a point
 * inside the queried rectangle always lies in a visited cell.
 */
#include "solar/engine/CBucketGrid.h"

#include <algorithm>
#include <cmath>

namespace korvel {

namespace {

int MaxCells(int n) {
    return 4 * n + 16;
}

} // namespace

void CBucketGrid::Reserve(int n) {
    n = std::max(n, 0);
    m_start.reserve(static_cast<std::size_t>(MaxCells(n)) + 1);
    m_items.reserve(static_cast<std::size_t>(n));
    m_cellOf.reserve(static_cast<std::size_t>(n));
}

int CBucketGrid::CellA(double a) const {
    const double t = std::floor((a - m_a0) / m_cellA);
    // The negated test sends NaN to cell 0 as well, and the upper clamp compares doubles, so a
    // huge or infinite query edge is never cast to int.
    if (!(t > 0.0))
        return 0;
    return t >= m_nA - 1 ? m_nA - 1 : static_cast<int>(t);
}

int CBucketGrid::CellB(double b) const {
    const double t = std::floor((b - m_b0) / m_cellB);
    if (!(t > 0.0))
        return 0;
    return t >= m_nB - 1 ? m_nB - 1 : static_cast<int>(t);
}

bool CBucketGrid::Build(const double* a, const double* b, int n, double cellA, double cellB) {
    m_bBuilt = false;
    if (n <= 0 || !std::isfinite(cellA) || !std::isfinite(cellB) || !(cellA > 0.0) ||
        !(cellB > 0.0))
        return false;
    double aLo = a[0], aHi = a[0], bLo = b[0], bHi = b[0];
    for (int i = 0; i < n; ++i) {
        if (!std::isfinite(a[i]) || !std::isfinite(b[i]))
            return false;
        aLo = std::min(aLo, a[i]);
        aHi = std::max(aHi, a[i]);
        bLo = std::min(bLo, b[i]);
        bHi = std::max(bHi, b[i]);
    }
    const double spanA = aHi - aLo;
    const double spanB = bHi - bLo;
    if (!std::isfinite(spanA) || !std::isfinite(spanB))
        return false;
    // Grow the cells until the grid fits its budget.
    const double budget = MaxCells(n);
    // The extra cell holds the point at the far edge: span 9 with cell 3 gives 4 columns, and a
    // zero span still gives one.
    double nA = std::floor(spanA / cellA) + 1.0;
    double nB = std::floor(spanB / cellB) + 1.0;
    // Doubling the cell on the axis with more cells keeps the counts balanced: 10 x 4 over a
    // budget of 24 becomes 5 x 4.
    for (int guard = 0; nA * nB > budget && guard < 200; ++guard) {
        if (nA >= nB) {
            cellA *= 2.0;
            nA = std::floor(spanA / cellA) + 1.0;
        } else {
            cellB *= 2.0;
            nB = std::floor(spanB / cellB) + 1.0;
        }
    }
    if (!(nA * nB <= budget))
        return false;
    m_nA = static_cast<int>(nA);
    m_nB = static_cast<int>(nB);
    m_a0 = aLo;
    m_b0 = bLo;
    m_cellA = cellA;
    m_cellB = cellB;

    const std::size_t cells = static_cast<std::size_t>(m_nA) * static_cast<std::size_t>(m_nB);
    m_start.assign(cells + 1, 0);
    m_cellOf.resize(static_cast<std::size_t>(n));
    m_items.resize(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const std::size_t c = static_cast<std::size_t>(CellB(b[i])) * m_nA + CellA(a[i]);
        m_cellOf[static_cast<std::size_t>(i)] = static_cast<int>(c);
        ++m_start[c + 1];
    }
    // Points in cells 1, 0, 1 give counts 0, 1, 2 and starts 0, 1, 3.
    for (std::size_t c = 0; c < cells; ++c)
        m_start[c + 1] += m_start[c];
    // Fill each cell in point order (a counting sort), using m_items as the cursor space.
    std::vector<int>& cursor = m_cellOf; // reused: cell of i -> its slot
    for (int i = 0; i < n; ++i) {
        const std::size_t c = static_cast<std::size_t>(cursor[static_cast<std::size_t>(i)]);
        cursor[static_cast<std::size_t>(i)] = m_start[c]++;
    }
    // m_start[c] now holds the end of cell c; shift back to starts.
    for (std::size_t c = cells; c > 0; --c)
        m_start[c] = m_start[c - 1];
    m_start[0] = 0;
    for (int i = 0; i < n; ++i)
        m_items[static_cast<std::size_t>(cursor[static_cast<std::size_t>(i)])] = i;
    m_bBuilt = true;
    return true;
}

} // namespace korvel
