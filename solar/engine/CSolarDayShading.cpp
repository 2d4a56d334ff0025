#include "solar/engine/CSolarDayShading.h"

#include <algorithm>

#include "foundation/SunTime.h"
#include "solar/engine/CCollectorSystem.h"
#include "solar/engine/CShadingEngine.h"

namespace korvel {

void CSolarDayShading::Clear() {
    m_nSamples = 0;
    m_nNext = 0;
    m_meanSelf.fill(0.0);
    m_meanFull.fill(0.0);
    m_maxFull.fill(0.0);
    m_cosInc.fill(0.0);
}

bool CSolarDayShading::Run(CCollectorSystem& system, CShadingEngine& engine, double latitude,
                           const CViewSunTime& view, const CDaySampling& sampling) {
    if (!Start(system, sampling, latitude, view.day))
        return false;
    Continue(system, engine, view, [] { return true; });
    return true;
}

bool CSolarDayShading::Start(const CCollectorSystem& system, const CDaySampling& sampling,
                             double latitude, int day) {
    Clear();
    m_dLatitude = latitude;
    m_nDay = day;
    m_sampling = sampling;
    if (!system.GetScene() || !system.HasSystem() || !sampling.HasSteps())
        return false;
    m_nSamples = std::min(sampling.Samples(), kSolarMaxDaySamples);
    return true;
}

bool CSolarDayShading::Continue(CCollectorSystem& system, CShadingEngine& engine,
                                const CViewSunTime& view, const std::function<bool()>& keepGoing) {
    if (Done())
        return true;
    if (!system.GetScene() || !system.HasSystem()) {
        Clear();
        return true;
    }
    engine.BeginRun(system);
    while (m_nNext < m_nSamples) {
        const int j = m_nNext++;
        const std::size_t uj = static_cast<std::size_t>(j);
        system.SetSunDirection(SunVector(m_dLatitude, m_nDay, m_sampling.ArgTime(j)));
        double maxSelf = 0.0;
        engine.ComputeShading(system, m_meanSelf[uj], m_meanFull[uj], maxSelf, m_maxFull[uj]);
        m_cosInc[uj] = system.GetCosIncidence();
        if (!keepGoing())
            break;
    }
    engine.EndRun();
    system.SetSunDirection(SunVector(m_dLatitude, view.day, view.solarHours));
    return Done();
}

} // namespace korvel
