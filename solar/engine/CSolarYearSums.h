#pragma once

// The daily and yearly sums of the Solar Year window (CWndFunc_YearRad, its
// ComputeDailyAndYearlySums and the curves of its Recalc): per sample day and sky pass
// (0 clear sky, 1 mean cloudiness) the daily irradiation in kWh/m2 of eight quantities,
// the time means of cos Z and cos i, and the yearly sums, each sample day weighted by a
// share of its month. The yearly sums always use the mean-cloudiness pass; the annual
// energy yield Y(Tot_S) - Y(full loss) is in kWh/kWp.
//
// Pages and curves over the sample days (1-based):
//   page 1, system:    Dir_N, Dir_S, Dif_H, Tot_S   (kWh/m2)
//   page 1, no system: Dir_N, Dir_H, Dif_H, Tot_H
//   page 2 (system):   Full, %   Self, %            (daily losses of Dir_S, % of Tot_S)
//   page 3 (system):   No Sh, Full, Self            (daily system output, kWh)

#include <array>

#include "solar/engine/SolarEngineDefs.h"

namespace korvel {

class CBirdModel;
class CClimate;
class CSolarYearShading;

// The eight daily quantities, in table order.
enum SolarYearQuantity : int {
    SOLQ_DIR_N = 0,
    SOLQ_DIR_H = 1,
    SOLQ_DIF_H = 2,
    SOLQ_TOT_H = 3,
    SOLQ_DIR_S = 4,
    SOLQ_TOT_S = 5,
    SOLQ_SELF_LOSS = 6,
    SOLQ_FULL_LOSS = 7,
};
inline constexpr int kSolarYearQuantities = 8;

class CSolarYearSums {
public:
    // Tot_S of every day and pass before the sums: days without sun give 0 % losses.
    static constexpr double kTotSFloor = 1e-9;

    CSolarYearSums();

    // ComputeDailyAndYearlySums for the sample days and shading tables of a year run, with
    // the climate of each day (CClimate::GetDayPars(day - 1) in month mode 1, the month's
    // input row in mode 2) in the Bird model.
    void Compute(const CSolarYearShading& shading, double latitude, int monthMode,
                 const CClimate& climate, CBirdModel& bird);

    int DayCount() const { return m_nDays; }
    // Daily sum of quantity q on sample day j in pass p (kWh/m2); 0 out of range.
    double Daily(int q, int j, int pass) const;
    double MeanCosZ(int j) const;
    double MeanCosI(int j) const;
    // Yearly sum of quantity q (mean cloudiness), kWh/m2.
    double Yearly(int q) const;
    // Weight of sample day j in the yearly sums: its month's days / (day count / 12).
    double Weight(int j) const;

    // Y(Tot_S) - Y(full loss), kWh/kWp.
    double AnnualYield() const { return Yearly(SOLQ_TOT_S) - Yearly(SOLQ_FULL_LOSS); }
    // Page 2 table: 100 Y(loss) / Y(Tot_S).
    double YearlyFullLossPercent() const {
        return SolarPercent(Yearly(SOLQ_FULL_LOSS), Yearly(SOLQ_TOT_S));
    }
    double YearlySelfLossPercent() const {
        return SolarPercent(Yearly(SOLQ_SELF_LOSS), Yearly(SOLQ_TOT_S));
    }
    // Page 3 table: K_1 = efficiency * area * Y(Tot_S), K_2 = (Y(Tot_S) - Y(full loss)) *
    // area * efficiency, K_3 the same with the self loss (kWh); c outside 1 .. 3 gives 0.
    double YearlyKWh(int c, double area, double efficiency) const;
    double YearlyPercent(int c, double area, double efficiency) const {
        return SolarPercent(YearlyKWh(c, area, efficiency), YearlyKWh(1, area, efficiency));
    }

    // Curves of a page: count, and curve c (1-based) on sample day j from the pass of the
    // sky mode (0 clear, 1 mean cloudiness). Pages 2 and 3 need a system.
    static int CurveCount(int page, bool hasSystem);
    double Curve(int page, int c, int j, int skyMode, bool hasSystem, double area,
                 double efficiency) const;

private:
    int m_nDays = 0;
    std::array<std::array<std::array<double, 2>, kSolarMaxYearDays>, kSolarYearQuantities>
        m_daily{};
    std::array<double, kSolarMaxYearDays> m_meanCosZ{};
    std::array<double, kSolarMaxYearDays> m_meanCosI{};
    std::array<double, kSolarMaxYearDays> m_weight{};
    std::array<double, kSolarYearQuantities> m_yearly{};
};

} // namespace korvel
