#pragma once

// A uniform grid of 2D points for the culling of the shading engine: each point lies in
// exactly one cell, and a rectangle query visits every point of the cells it overlaps,
// each at most once. Queries are conservative (they may visit points outside the
// rectangle); callers apply their exact tests to what is visited. All storage is
// reserved beforehand, so building and querying allocate nothing.

#include <cstdint>
#include <vector>

namespace korvel {

class CBucketGrid {
public:
    // Room for up to n points (and up to 4 n + 16 cells).
    void Reserve(int n);

    // Buckets the n points (a[i], b[i]) in cells of at least cellA x cellB (cells grow
    // so that there are at most 4 n + 16). False, with nothing built, when a coordinate
    // or a cell size is not finite or the cells cannot be indexed; callers then visit
    // every point themselves.
    bool Build(const double* a, const double* b, int n, double cellA, double cellB);

    bool IsBuilt() const { return m_bBuilt; }

    // Calls f(i) for every point i in the cells that overlap [aLo, aHi] x [bLo, bHi].
    template <class F> void ForEachIn(double aLo, double aHi, double bLo, double bHi, F&& f) const {
        if (!m_bBuilt || !(aHi >= aLo) || !(bHi >= bLo))
            return;
        const int i0 = CellA(aLo);
        const int i1 = CellA(aHi);
        const int j0 = CellB(bLo);
        const int j1 = CellB(bHi);
        for (int j = j0; j <= j1; ++j) {
            for (int i = i0; i <= i1; ++i) {
                const std::size_t c = static_cast<std::size_t>(j) * m_nA + i;
                for (int k = m_start[c]; k < m_start[c + 1]; ++k)
                    f(m_items[static_cast<std::size_t>(k)]);
            }
        }
    }

private:
    int CellA(double a) const;
    int CellB(double b) const;

    bool m_bBuilt = false;
    int m_nA = 0;
    int m_nB = 0;
    double m_a0 = 0.0;
    double m_b0 = 0.0;
    double m_cellA = 1.0;
    double m_cellB = 1.0;
    std::vector<int> m_start; // cell c holds m_items[m_start[c] .. m_start[c + 1] - 1]
    std::vector<int> m_items;
    std::vector<int> m_cellOf;
};

} // namespace korvel
