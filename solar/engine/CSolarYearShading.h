#pragma once

// The shading run of the Solar Year window (CWndFunc_YearRad, RunShadingYear): for each
// of 12 or 36 sample days, the scene's sun is set to every 10-minute sample of that day
// in turn and the collector shading computed; at the end the sun is set back to the 3D
// view's day and solar hour. Keeps per sample day and sample the mean self shading, the
// mean full shading and the cosine of incidence.

#include <array>
#include <functional>
#include <span>

#include "solar/engine/CDaySampling.h"
#include "solar/engine/SolarEngineDefs.h"

namespace korvel {

class CCollectorSystem;
class CShadingEngine;

class CSolarYearShading {
public:
    // The sample days: the 15th of each month, or the 5th, 15th and 25th.
    static std::span<const int> SampleDays12();
    static std::span<const int> SampleDays36();
    // The table for 36 days when count is 36, else the 12-day table.
    static std::span<const int> SampleDays(int count);

    CSolarYearShading();

    // The tables := 0; for each sample day j (day := (int)(x_j + 0.5) with x_j the sample
    // day) SetupDaySteps, and with steps for each sample s at s * g_dSolarTimeStepH -
    // sampled half span: SetSunDirection(SunVector(latitude, day, t)), ComputeShading and
    // GetCosIncidence. Then SetSunDirection(SunVector(latitude, view.day,
    // view.solarHours)). Without a system nothing moves and the tables stay 0.
    void Run(CCollectorSystem& system, CShadingEngine& engine, double latitude, int dayCount,
             const CViewSunTime& view);
    // dayCount sample days, all tables 0.
    void Clear(int dayCount);

    // The same run in slices, for a window that must keep its event loop going: Start sets
    // up the sample days and clears the tables; every Continue computes the next samples in
    // order (day by day) until keepGoing() answers false after a sample or the year is
    // done, and sets the sun back to the view's before it returns (when it moved it). Result of
    // Continue: whether the year is done. Start and Continue to the end give exactly Run's tables.
    void Start(const CCollectorSystem& system, double latitude, int dayCount);
    bool Continue(CCollectorSystem& system, CShadingEngine& engine, const CViewSunTime& view,
                  const std::function<bool()>& keepGoing);
    bool Done() const { return m_nNextDay >= m_nDays; }
    // Samples still to compute, and all samples of the run.
    int TotalSamples() const;
    int ComputedSamples() const { return m_nComputed; }

    int DayCount() const { return m_nDays; }
    // The latitude of the last run.
    double Latitude() const { return m_dLatitude; }
    // Day of year of sample day j (0 out of range).
    int Day(int j) const;
    // The sampling of sample day j (a day without steps out of range).
    const CDaySampling& Sampling(int j) const;
    // 0 out of range.
    double MeanSelf(int j, int s) const { return At(m_meanSelf, j, s); }
    double MeanFull(int j, int s) const { return At(m_meanFull, j, s); }
    double CosIncidence(int j, int s) const { return At(m_cosInc, j, s); }

private:
    using Table = std::array<std::array<double, kSolarMaxDaySamples>, kSolarMaxYearDays>;
    double At(const Table& t, int j, int s) const;

    int m_nDays = 12;
    double m_dLatitude = 45.0;
    int m_nNextDay = 0; // the sample day and sample Continue goes on with
    int m_nNextSample = 0;
    int m_nComputed = 0;
    std::array<int, kSolarMaxYearDays> m_days{};
    std::array<CDaySampling, kSolarMaxYearDays> m_sampling{};
    Table m_meanSelf{};
    Table m_meanFull{};
    Table m_cosInc{};
};

} // namespace korvel
