#include "solar/engine/CSolarDayShading.h"

#include <algorithm>

#include "foundation/SunTime.h"
#include "solar/engine/CCollectorSystem.h"
#include "solar/engine/CShadingEngine.h"

namespace korvel {

void CSolarDayShading::Clear() {
    m_nSamples = 0;
    m_meanSelf.fill(0.0);
    m_meanFull.fill(0.0);
    m_maxFull.fill(0.0);
    m_cosInc.fill(0.0);
}

bool CSolarDayShading::Run(CCollectorSystem& system, CShadingEngine& engine, double latitude,
                           const CViewSunTime& view, const CDaySampling& sampling) {
    Clear();
    if (!system.GetScene() || !system.HasSystem() || !sampling.HasSteps())
        return false;
    m_nSamples = std::min(sampling.Samples(), kSolarMaxDaySamples);
    engine.BeginRun(system);
    for (int j = 0; j < m_nSamples; ++j) {
        const std::size_t uj = static_cast<std::size_t>(j);
        system.SetSunDirection(SunVector(latitude, view.day, sampling.ArgTime(j)));
        double maxSelf = 0.0;
        engine.ComputeShading(system, m_meanSelf[uj], m_meanFull[uj], maxSelf, m_maxFull[uj]);
        m_cosInc[uj] = system.GetCosIncidence();
    }
    engine.EndRun();
    system.SetSunDirection(SunVector(latitude, view.day, view.solarHours));
    return true;
}

} // namespace korvel
