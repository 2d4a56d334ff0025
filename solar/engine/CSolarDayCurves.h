#pragma once

// The evaluation of the Solar Day window (CWndFunc_DayRad::Evaluate): the climate of the
// day, the sky mode (clear, mean cloudiness, random clouds), the Bird model's direct
// normal and diffuse horizontal irradiance at every sample, and from them and the day's
// shading run the curves of the current page with their sums over the samples.
//
// Pages and curves (1-based; function 0 of the window is the time column):
//   page 1, system:    Dir_N, cos_i, Dir_S, Dif_H, Tot_S   (kW/m2; cos_i plain)
//   page 1, no system: Dir_N, cos_Z, Dir_H, Dif_H, Tot_H
//   page 2 (system):   Dir_S, Tot_S, Max 1, Full, Self     (kW/m2, then fractions)
//   page 3 (system):   No Sh, Full, Self                   (system output, kW)
// Only the direct part is weighted by the cosine of incidence and shaded; the diffuse
// part is the horizontal diffuse, added unchanged.

#include <array>

#include "solar/engine/CCloudSequence.h"
#include "solar/engine/CDaySampling.h"
#include "solar/engine/SolarEngineDefs.h"

namespace korvel {

class CAtmPars;
class CBirdModel;
class CClimate;
class CSolarDayShading;

// Sky modes of the Solar Day window (the Solar Year window has the first two).
inline constexpr int SOLSKY_CLEAR = 0;  // "100% clear sky"
inline constexpr int SOLSKY_MEAN = 1;   // "mean cloudiness"
inline constexpr int SOLSKY_RANDOM = 2; // "random clouds"
// Month modes: the day's smoothed climate row or the month's input row.
inline constexpr int SOLMONTH_SPLINE = 1; // "month spline"
inline constexpr int SOLMONTH_CONST = 2;  // "const month"

struct CSolarDaySky {
    int monthMode = SOLMONTH_SPLINE;
    int skyMode = SOLSKY_CLEAR;
    int cloudYear = 0; // 0 .. 29
};

// What the curves are computed from.
struct CSolarDayInputs {
    int page = 1;
    CSolarDaySky sky;
    double latitude = 45.0;
    int day = 80;
    bool hasSystem = false;
    double efficiency = 0.0;
    double area = 0.0; // m2
};

class CSolarDayCurves {
public:
    static constexpr int kMaxCurves = 5;

    CSolarDayCurves() = default;

    // The Bird model takes the day's climate (CClimate::GetDayPars(day - 1) in month mode 1,
    // the month's input row in mode 2); the shading tables come from the day's run with
    // the same sampling. A page without curves (2 or 3 without a system, or outside
    // 1 .. 3) gives no curves.
    void Evaluate(const CSolarDayInputs& in, const CDaySampling& sampling, const CClimate& climate,
                  CBirdModel& bird, const CSolarDayShading& shading);

    // Curves of the page (0 .. 5) and samples.
    int CurveCount() const { return m_nCurves; }
    int Samples() const { return m_nSamples; }
    // Curve c (1 .. CurveCount) at sample j; 0 out of range.
    double Value(int c, int j) const;
    // Sum of curve c over the samples (S_c); 0 out of range.
    double Sum(int c) const;

    // Page 1 table: the daily sums in kWh/m2 (S_c * g_dSolarTimeStepH) of curves 1, 3, 4, 5
    // and the time mean of curve 2 (S_2 / samples).
    double DailySum(int c) const { return Sum(c) * g_dSolarTimeStepH; }
    double MeanOverSamples(int c) const;
    // Page 2 table: T (sum of Tot_S), F (sum of Dir_S * mean full), Sf (sum of Dir_S *
    // mean self) and the losses 100 F / T and 100 Sf / T (0 when T is 0).
    double TotalTotS() const { return m_dT; }
    double FullLossSum() const { return m_dF; }
    double SelfLossSum() const { return m_dSf; }
    double FullLossPercent() const { return SolarPercent(m_dF, m_dT); }
    double SelfLossPercent() const { return SolarPercent(m_dSf, m_dT); }
    // Page 3 table: kWh of curve c (S_c * g_dSolarTimeStepH) and its share of curve 1's in
    // percent (0 when curve 1's is 0).
    double DailyKWh(int c) const { return DailySum(c); }
    double DailyPercent(int c) const { return SolarPercent(DailyKWh(c), DailyKWh(1)); }

    // Climate of the evaluated day and the random-clouds sky.
    double Prob() const { return m_dProb; }
    double Dcs() const { return m_dDcs; }
    // The seed and the achieved clear share of the last random-clouds evaluation (the
    // window keeps them; 1 and 0.5 before any).
    const CCloudSequence& Clouds() const { return m_clouds; }

private:
    int m_nCurves = 0;
    int m_nSamples = 0;
    std::array<std::array<double, kSolarMaxDaySamples>, kMaxCurves> m_y{};
    std::array<double, kMaxCurves> m_sum{};
    double m_dT = 0.0;
    double m_dF = 0.0;
    double m_dSf = 0.0;
    double m_dProb = 0.0;
    double m_dDcs = 0.0;
    CCloudSequence m_clouds;
};

// The climate row of a day: the smoothed daily row (mode 1) or the month's input row.
CAtmPars SolarDayClimate(const CClimate& climate, int monthMode, int day);

} // namespace korvel
