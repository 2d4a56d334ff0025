#pragma once

#include "foundation/CAtmPars.h"

namespace korvel {

// Twelve monthly rows of climate values as entered, and the rows derived from
// them: corrected months, 365 smooth daily rows and the monthly means of those.
// A plain value: copying copies all four tables.
class CClimate {
public:
    static constexpr int kMonths = 12;
    static constexpr int kDays = 365;

    CClimate();

    void Reset();
    void CopyFrom(const CClimate& other) { *this = other; }

    // m = month index 0..11, d = DOY - 1 = 0..364, p = parameter index 0..6.
    // Out-of-range indexes give the defaults (sets) or 0.0 (values).
    CAtmPars GetMonthPars(int m) const;
    CAtmPars GetDayPars(int d) const;
    double GetMonthly(int m, int p) const;
    double GetCorrected(int m, int p) const;
    double GetDaily(int d, int p) const;
    double GetMonthMean(int m, int p) const;

    // Pr, Oz, Wt, BT and GA of pars into all twelve months; recomputes on a change.
    bool SetAllMonths(const CAtmPars& pars);
    bool SetMonthly(int m, int p, const double& value);
    bool StepMonthly(int m, int p, int sign);
    void Recompute();

    friend bool operator==(const CClimate&, const CClimate&) = default;

private:
    double m_monthly[kMonths][kAtmParCount];
    double m_corrected[kMonths][kAtmParCount];
    double m_daily[kDays][kAtmParCount];
    double m_monthMean[kMonths][kAtmParCount];
};

// Month index modulo 12 into 0..11 (for -1..12 used by the smoothing).
int WrapMonth(int m);

} // namespace korvel
