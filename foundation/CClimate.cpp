/*
 * Holds a monthly table as input and derives from it corrected months, a smooth value for each day
 * and the monthly means of those days. The setters clamp to the range of the shared defaults,
 * write only real changes and then call Recompute, which rebuilds all derived tables. Any new code
 * that writes the monthly table must do the same, or the tables drift apart. The getters check
 * their indexes and never compute.
 */
#include "foundation/CClimate.h"

#include <cmath>

#include "foundation/SunTime.h"

namespace korvel {

namespace {

bool MonthOk(int m) {
    return m >= 0 && m < CClimate::kMonths;
}
bool DayOk(int d) {
    return d >= 0 && d < CClimate::kDays;
}
bool ParOk(int p) {
    return p >= 0 && p < kAtmParCount;
}

} // namespace

int WrapMonth(int m) {
    const int r = m % 12;
    // The remainder keeps the sign of m, so -1 gives -1 and is raised to 11, while 12 gives 0.
    return r < 0 ? r + 12 : r;
}

CClimate::CClimate() {
    Reset();
}

void CClimate::Reset() {
    double row[kAtmParCount];
    // Equal months need no smoothing, so the same row can go straight into all four tables without
    // Recompute.
    g_AtmDefaults().GetValues(row);
    for (int p = 0; p < kAtmParCount; ++p) {
        for (int m = 0; m < kMonths; ++m) {
            m_monthly[m][p] = row[p];
            m_corrected[m][p] = row[p];
            m_monthMean[m][p] = row[p];
        }
        for (int d = 0; d < kDays; ++d) {
            m_daily[d][p] = row[p];
        }
    }
}

CAtmPars CClimate::GetMonthPars(int m) const {
    return MonthOk(m) ? CAtmPars(m_monthly[m]) : CAtmPars();
}

CAtmPars CClimate::GetDayPars(int d) const {
    return DayOk(d) ? CAtmPars(m_daily[d]) : CAtmPars();
}

double CClimate::GetMonthly(int m, int p) const {
    return MonthOk(m) && ParOk(p) ? m_monthly[m][p] : 0.0;
}

double CClimate::GetCorrected(int m, int p) const {
    return MonthOk(m) && ParOk(p) ? m_corrected[m][p] : 0.0;
}

double CClimate::GetDaily(int d, int p) const {
    return DayOk(d) && ParOk(p) ? m_daily[d][p] : 0.0;
}

double CClimate::GetMonthMean(int m, int p) const {
    return MonthOk(m) && ParOk(p) ? m_monthMean[m][p] : 0.0;
}

bool CClimate::SetAllMonths(const CAtmPars& pars) {
    bool changed = false;
    for (int p = ATM_PR; p <= ATM_GA; ++p) {
        const double v = g_AtmDefaults().Clamp(p, pars.GetValue(p));
        // A parameter that is not finite is skipped and keeps its old months; the others are still
        // applied.
        if (!std::isfinite(v)) {
            continue;
        }
        for (int m = 0; m < kMonths; ++m) {
            if (m_monthly[m][p] != v) {
                m_monthly[m][p] = v;
                changed = true;
            }
        }
    }
    if (changed) {
        Recompute();
    }
    return changed;
}

bool CClimate::SetMonthly(int m, int p, const double& value) {
    if (!MonthOk(m) || !ParOk(p) || !std::isfinite(value)) {
        return false;
    }
    const double v = g_AtmDefaults().Clamp(p, value);
    // The comparison follows the clamp, so a value beyond a limit reports no change when the month
    // is already at that limit.
    if (v == m_monthly[m][p]) {
        return false;
    }
    m_monthly[m][p] = v;
    Recompute();
    return true;
}

bool CClimate::StepMonthly(int m, int p, int sign) {
    if (!MonthOk(m) || !ParOk(p)) {
        return false;
    }
    // Works on a copy of the default record, which supplies the range and step grid; SetMonthly
    // then stores the result and recomputes.
    CParD par = g_AtmDefaults().GetPar(p);
    par.SetValue(m_monthly[m][p]);
    if (!par.Step(sign)) {
        return false;
    }
    return SetMonthly(m, p, par.value);
}

// Each month's value is corrected so that a quadratic profile through the month
// (the corrected value at its middle, day 15.5, and the mean of the month and its
// neighbour half a day beyond its first and last days) keeps the month's average
// close to the input.
void CClimate::Recompute() {
    for (int p = 0; p < kAtmParCount; ++p) {
        const double lo = g_AtmDefaults().GetMin(p);
        const double hi = g_AtmDefaults().GetMax(p);
        // Row of the current month's first day in the daily table.
        int d0 = 0;
        for (int m = 0; m < kMonths; ++m) {
            const int days = DaysInMonth(m + 1);
            const double dd = days;
            const double x = m_monthly[m][p];
            const double xp = m_monthly[WrapMonth(m - 1)][p];
            const double xn = m_monthly[WrapMonth(m + 1)][p];
            // The squared weight below averages about 1/3 over each half, so the month's mean is
            // about 2/3 c plus 1/3 of the edge values; solving for a mean of x gives these
            // factors. With x = 2 and both neighbours 1, c = 2.5 - 0.25 = 2.25.
            const double c = 1.25 * x - 0.25 * (15.0 / dd * xp + (dd - 15.0) / dd * xn);
            m_corrected[m][p] = c;
            // A corrected value outside the parameter's range would put days out of range too, so
            // such a month stays flat at x. The corrected table keeps c even then.
            if (lo <= c && c <= hi) {
                const double bp = (x + xp) / 2.0;
                const double bn = (x + xn) / 2.0;
                double sum = 0.0;
                for (int k = 1; k <= days; ++k) {
                    double w;
                    double b;
                    // The weight is 0 at day 15.5 and 1 half a day outside the month, where two
                    // neighbouring smoothed months meet at the same mean. In a 31-day month, day 1
                    // gets 14.5 / 15 and day 31 gets 15.5 / 16.
                    if (k < 16) {
                        w = (15.5 - k) / 15.0;
                        b = bp;
                    } else {
                        w = (k - 15.5) / (dd - 15.0);
                        b = bn;
                    }
                    const double v = c + (b - c) * w * w;
                    m_daily[d0 + k - 1][p] = v;
                    sum += v;
                }
                m_monthMean[m][p] = sum / dd;
            } else {
                for (int k = 1; k <= days; ++k) {
                    m_daily[d0 + k - 1][p] = x;
                }
                m_monthMean[m][p] = x;
            }
            d0 += days;
        }
    }
}

} // namespace korvel
