#pragma once

// The shading run of the Solar Day window (CWndFunc_DayRad, RunShadingDay): the scene's
// sun is set to every 10-minute sample of the day in turn, the collector shading is
// computed, and at the end the sun is set back to the 3D view's day and solar hour. Keeps
// per sample the mean self shading, the mean and the largest full shading and the cosine
// of incidence (the largest self shading is not kept).

#include <array>
#include <functional>

#include "solar/engine/CDaySampling.h"
#include "solar/engine/SolarEngineDefs.h"

namespace korvel {

class CCollectorSystem;
class CShadingEngine;

class CSolarDayShading {
public:
    CSolarDayShading() = default;

    // For each sample j at t_j = sampling.ArgTime(j) (the window's arguments):
    // SetSunDirection(SunVector(latitude, view.day, t_j)), ComputeShading and
    // GetCosIncidence; then SetSunDirection(SunVector(latitude, view.day,
    // view.solarHours)). Needs a system and a day with steps; otherwise the tables are
    // only cleared and the sun is not moved. Result: whether the run took place.
    bool Run(CCollectorSystem& system, CShadingEngine& engine, double latitude,
             const CViewSunTime& view, const CDaySampling& sampling);
    void Clear();

    // The same run in slices, for a window that must keep its event loop going: Start
    // clears the tables, takes the latitude, the day and the sampling of the run, and tells
    // whether a run is needed (system and steps); every Continue computes the next samples
    // in order, for the run's own day and latitude whatever the view shows meanwhile, until
    // keepGoing() answers false after a sample or the day is done, and sets the sun back to
    // the day and solar hour the view shows now before it returns, so the scene never shows
    // a sample's sun between two slices. Result of Continue: whether the day is done. Start
    // and Continue to the end give exactly Run's tables.
    bool Start(const CCollectorSystem& system, const CDaySampling& sampling, double latitude,
               int day);
    bool Continue(CCollectorSystem& system, CShadingEngine& engine, const CViewSunTime& view,
                  const std::function<bool()>& keepGoing);
    bool Done() const { return m_nNext >= m_nSamples; }
    // Samples computed so far.
    int Computed() const { return m_nNext; }

    // The latitude and the day the run computes for (those of its Start).
    double Latitude() const { return m_dLatitude; }
    int Day() const { return m_nDay; }
    // Samples of the last run (0 after Clear).
    int Samples() const { return m_nSamples; }
    // 0 for j out of range.
    double MeanSelf(int j) const { return At(m_meanSelf, j); }
    double MeanFull(int j) const { return At(m_meanFull, j); }
    double MaxFull(int j) const { return At(m_maxFull, j); }
    double CosIncidence(int j) const { return At(m_cosInc, j); }

private:
    using Table = std::array<double, kSolarMaxDaySamples>;
    double At(const Table& t, int j) const {
        return (j >= 0 && j < m_nSamples) ? t[static_cast<std::size_t>(j)] : 0.0;
    }

    int m_nSamples = 0;
    int m_nNext = 0;
    double m_dLatitude = 0.0;
    int m_nDay = 0;
    CDaySampling m_sampling;
    Table m_meanSelf{};
    Table m_meanFull{};
    Table m_maxFull{};
    Table m_cosInc{};
};

} // namespace korvel
