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
    m_nNextDay = m_nDays;
    m_nNextSample = 0;
    m_nComputed = 0;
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
    Start(system, latitude, dayCount);
    Continue(system, engine, view, [] { return true; });
}

void CSolarYearShading::Start(const CCollectorSystem& system, double latitude, int dayCount) {
    Clear(dayCount);
    m_dLatitude = latitude;
    for (int j = 0; j < m_nDays; ++j) {
        const int day = static_cast<int>(m_days[static_cast<std::size_t>(j)] + 0.5);
        m_sampling[static_cast<std::size_t>(j)] = CDaySampling::Setup(latitude, day);
    }
    // Without a system the sun does not move and every value is 0.
    m_nNextDay = (system.GetScene() && system.HasSystem()) ? 0 : m_nDays;
    m_nNextSample = 0;
}

int CSolarYearShading::TotalSamples() const {
    int n = 0;
    for (int j = 0; j < m_nDays; ++j) {
        const CDaySampling& sampling = m_sampling[static_cast<std::size_t>(j)];
        if (sampling.HasSteps())
            n += std::min(sampling.Samples(), kSolarMaxDaySamples);
    }
    return n;
}

bool CSolarYearShading::Continue(CCollectorSystem& system, CShadingEngine& engine,
                                 const CViewSunTime& view, const std::function<bool()>& keepGoing) {
    if (Done())
        return true;
    if (!system.GetScene() || !system.HasSystem()) {
        Clear(m_nDays);
        return true;
    }
    const double latitude = m_dLatitude;
    const int computedBefore = m_nComputed;
    engine.BeginRun(system);
    bool go = true;
    while (go && m_nNextDay < m_nDays) {
        const int j = m_nNextDay;
        const CDaySampling& sampling = m_sampling[static_cast<std::size_t>(j)];
        const int samples =
            sampling.HasSteps() ? std::min(sampling.Samples(), kSolarMaxDaySamples) : 0;
        const int day = m_days[static_cast<std::size_t>(j)];
        auto& self = m_meanSelf[static_cast<std::size_t>(j)];
        auto& full = m_meanFull[static_cast<std::size_t>(j)];
        auto& cosi = m_cosInc[static_cast<std::size_t>(j)];
        while (m_nNextSample < samples) {
            const int s = m_nNextSample++;
            const std::size_t us = static_cast<std::size_t>(s);
            system.SetSunDirection(SunVector(latitude, day, sampling.StepTime(s)));
            double maxSelf = 0.0;
            double maxFull = 0.0;
            engine.ComputeShading(system, self[us], full[us], maxSelf, maxFull);
            cosi[us] = system.GetCosIncidence();
            ++m_nComputed;
            if (!keepGoing()) {
                go = false;
                break;
            }
        }
        if (m_nNextSample >= samples) {
            ++m_nNextDay;
            m_nNextSample = 0;
        }
    }
    engine.EndRun();
    // A year without any sample (no day light at all, or a latitude that is not a number)
    // leaves the sun where it is: there is nothing to set back.
    if (m_nComputed > computedBefore)
        system.SetSunDirection(SunVector(latitude, view.day, view.solarHours));
    return Done();
}

} // namespace korvel
