#include "solar/engine/CSolarYearShading.h"

#include <algorithm>

#include "foundation/SunTime.h"
#include "solar/engine/CCollectorSystem.h"
#include "solar/engine/CShadingEngine.h"

namespace korvel {

namespace {

constexpr std::array<int, 12> kDays12 = {15, 46, 74, 105, 135, 166, 196, 227, 258, 288, 319, 349};
constexpr std::array<int, 36> kDays36 = {
    5,   15,  25,  36,  46,  56,  64,  74,  84,  95,  105, 115, 125, 135, 145, 156, 166, 176,
    186, 196, 206, 217, 227, 237, 248, 258, 268, 278, 288, 298, 309, 319, 329, 339, 349, 359};

} // namespace

std::span<const int> CSolarYearShading::SampleDays12() {
    return kDays12;
}

std::span<const int> CSolarYearShading::SampleDays36() {
    return kDays36;
}

std::span<const int> CSolarYearShading::SampleDays(int count) {
    return count == 36 ? SampleDays36() : SampleDays12();
}

CSolarYearShading::CSolarYearShading() {
    Clear(12);
}

void CSolarYearShading::Clear(int dayCount) {
    const std::span<const int> days = SampleDays(dayCount);
    m_nDays = static_cast<int>(days.size());
    m_days.fill(0);
    std::copy(days.begin(), days.end(), m_days.begin());
    m_sampling.fill(CDaySampling{});
    for (auto* t : {&m_meanSelf, &m_meanFull, &m_cosInc})
        for (auto& row : *t)
            row.fill(0.0);
}

int CSolarYearShading::Day(int j) const {
    return (j >= 0 && j < m_nDays) ? m_days[static_cast<std::size_t>(j)] : 0;
}

const CDaySampling& CSolarYearShading::Sampling(int j) const {
    static const CDaySampling none;
    return (j >= 0 && j < m_nDays) ? m_sampling[static_cast<std::size_t>(j)] : none;
}

double CSolarYearShading::At(const Table& t, int j, int s) const {
    if (j < 0 || j >= m_nDays || s < 0 || s >= m_sampling[static_cast<std::size_t>(j)].Samples())
        return 0.0;
    return t[static_cast<std::size_t>(j)][static_cast<std::size_t>(s)];
}

void CSolarYearShading::Run(CCollectorSystem& system, CShadingEngine& engine, double latitude,
                            int dayCount, const CViewSunTime& view) {
    Clear(dayCount);
    m_dLatitude = latitude;
    for (int j = 0; j < m_nDays; ++j) {
        const int day = static_cast<int>(m_days[static_cast<std::size_t>(j)] + 0.5);
        m_sampling[static_cast<std::size_t>(j)] = CDaySampling::Setup(latitude, day);
    }
    // Without a system the sun does not move and every value is 0.
    if (!system.GetScene() || !system.HasSystem())
        return;
    engine.BeginRun(system);
    for (int j = 0; j < m_nDays; ++j) {
        const CDaySampling& sampling = m_sampling[static_cast<std::size_t>(j)];
        if (!sampling.HasSteps())
            continue;
        const int day = m_days[static_cast<std::size_t>(j)];
        auto& self = m_meanSelf[static_cast<std::size_t>(j)];
        auto& full = m_meanFull[static_cast<std::size_t>(j)];
        auto& cosi = m_cosInc[static_cast<std::size_t>(j)];
        const int samples = std::min(sampling.Samples(), kSolarMaxDaySamples);
        for (int s = 0; s < samples; ++s) {
            const std::size_t us = static_cast<std::size_t>(s);
            system.SetSunDirection(SunVector(latitude, day, sampling.StepTime(s)));
            double maxSelf = 0.0;
            double maxFull = 0.0;
            engine.ComputeShading(system, self[us], full[us], maxSelf, maxFull);
            cosi[us] = system.GetCosIncidence();
        }
    }
    engine.EndRun();
    system.SetSunDirection(SunVector(latitude, view.day, view.solarHours));
}

} // namespace korvel
