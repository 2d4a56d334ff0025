/*
 * Loads a fixed table of limits, steps and defaults into seven CParD records and passes later
 * reads and writes on to them. The indexed getters check the index first, while the whole-row
 * methods loop over the fixed count.
 */
#include "foundation/CAtmPars.h"

namespace korvel {

namespace {

struct AtmRange {
    double min;
    double max;
    double stepSize;
    double value;
};

// Ranges, step sizes and defaults of the seven climate values, by index.
constexpr AtmRange kAtmRanges[kAtmParCount] = {
    {0.8, 1.05, 0.01, 1.01},  // Pr, bar
    {0.05, 0.4, 0.01, 0.34},  // Oz, cm
    {0.5, 5.0, 0.1, 1.4},     // Wt, cm
    {0.05, 0.5, 0.01, 0.19},  // BT
    {0.05, 0.95, 0.05, 0.25}, // GA
    {0.0, 1.0, 0.01, 0.5},    // Prob
    {0.5, 1.5, 0.01, 1.0},    // Dcs
};

bool InRange(int i) {
    return i >= 0 && i < kAtmParCount;
}

} // namespace

CAtmPars::CAtmPars() {
    SetDefaults();
}

CAtmPars::CAtmPars(const double (&row)[kAtmParCount]) {
    // The ranges must be in place first, because SetValues clamps against them.
    SetDefaults();
    SetValues(row);
}

void CAtmPars::SetDefaults() {
    for (int i = 0; i < kAtmParCount; ++i) {
        const AtmRange& r = kAtmRanges[i];
        m_par[i].Set(r.min, r.max, r.stepSize, r.value);
    }
}

double CAtmPars::GetMin(int i) const {
    return InRange(i) ? m_par[i].min : 0.0;
}

double CAtmPars::GetMax(int i) const {
    return InRange(i) ? m_par[i].max : 0.0;
}

double CAtmPars::GetValue(int i) const {
    return InRange(i) ? m_par[i].value : 0.0;
}

CParD CAtmPars::GetPar(int i) const {
    return InRange(i) ? m_par[i] : CParD();
}

void CAtmPars::GetValues(double (&row)[kAtmParCount]) const {
    for (int i = 0; i < kAtmParCount; ++i) {
        row[i] = m_par[i].value;
    }
}

bool CAtmPars::SetValues(const double (&row)[kAtmParCount]) {
    bool changed = false;
    for (int i = 0; i < kAtmParCount; ++i) {
        // The loop runs on after the first change, so the remaining values are stored too.
        if (m_par[i].SetValue(row[i])) {
            changed = true;
        }
    }
    return changed;
}

double CAtmPars::Clamp(int i, const double& v) const {
    return InRange(i) ? m_par[i].Clamp(v) : v;
}

const CAtmPars& g_AtmDefaults() {
    // Built on the first call and shared by later callers, so it can be used during static
    // initialisation of other source files.
    static const CAtmPars defaults;
    return defaults;
}

} // namespace korvel
