#include "solar/engine/CSolarDayCurves.h"

#include <algorithm>

#include "foundation/CAtmPars.h"
#include "foundation/CBirdModel.h"
#include "foundation/CClimate.h"
#include "foundation/SunTime.h"
#include "solar/engine/CSolarDayShading.h"

namespace korvel {

CAtmPars SolarDayClimate(const CClimate& climate, int monthMode, int day) {
    return monthMode == SOLMONTH_CONST ? climate.GetMonthPars(MonthIndexOfDoy(day))
                                       : climate.GetDayPars(day - 1);
}

double CSolarDayCurves::Value(int c, int j) const {
    if (c < 1 || c > m_nCurves || j < 0 || j >= m_nSamples)
        return 0.0;
    return m_y[static_cast<std::size_t>(c - 1)][static_cast<std::size_t>(j)];
}

double CSolarDayCurves::Sum(int c) const {
    return (c >= 1 && c <= m_nCurves) ? m_sum[static_cast<std::size_t>(c - 1)] : 0.0;
}

double CSolarDayCurves::MeanOverSamples(int c) const {
    return m_nSamples > 0 ? Sum(c) / m_nSamples : 0.0;
}

void CSolarDayCurves::Evaluate(const CSolarDayInputs& in, const CDaySampling& sampling,
                               const CClimate& climate, CBirdModel& bird,
                               const CSolarDayShading& shading) {
    for (auto& y : m_y)
        y.fill(0.0);
    m_sum.fill(0.0);
    m_dT = m_dF = m_dSf = 0.0;
    m_nSamples = std::min(sampling.Samples(), kSolarMaxDaySamples);
    switch (in.page) {
    case 1:
        m_nCurves = 5;
        break;
    case 2:
        m_nCurves = in.hasSystem ? 5 : 0;
        break;
    case 3:
        m_nCurves = in.hasSystem ? 3 : 0;
        break;
    default:
        m_nCurves = 0;
        break;
    }

    // Climate and cloud factors.
    bird.SetPars(SolarDayClimate(climate, in.sky.monthMode, in.day));
    m_dProb = bird.GetProb();
    m_dDcs = bird.GetDcs();
    std::array<double, kSolarMaxDaySamples> direct{};
    double diffuse = 1.0;
    switch (in.sky.skyMode) {
    case SOLSKY_MEAN:
        direct.fill(m_dProb);
        diffuse = m_dDcs;
        break;
    case SOLSKY_RANDOM:
        m_clouds = CCloudSequence::Find(m_dProb, in.sky.cloudYear, in.day, m_nSamples);
        m_clouds.Factors(m_dProb, m_nSamples, direct.data());
        diffuse = m_dDcs;
        break;
    default:
        direct.fill(1.0);
        break;
    }
    if (m_nCurves == 0)
        return;

    const double eff = in.efficiency;
    const double area = in.area;
    for (int j = 0; j < m_nSamples; ++j) {
        const std::size_t uj = static_cast<std::size_t>(j);
        const double t = sampling.ArgTime(j);
        const double A = bird.DirNAtTime(in.latitude, in.day, t) * direct[uj];
        const double B = bird.DifHAtTime(in.latitude, in.day, t) * diffuse;
        const double cosi = shading.CosIncidence(j);
        double y[kMaxCurves] = {};
        if (in.page == 1) {
            y[0] = A;
            y[1] = in.hasSystem ? cosi : std::max(0.0, SinAltitude(in.latitude, in.day, t));
            y[2] = y[1] * y[0];
            y[3] = B;
            y[4] = y[3] + y[2];
        } else if (in.page == 2) {
            y[0] = A * cosi;
            y[1] = y[0] + B;
            y[2] = shading.MaxFull(j);
            y[3] = shading.MeanFull(j);
            y[4] = shading.MeanSelf(j);
            m_dT += y[1];
            m_dF += y[0] * shading.MeanFull(j);
            m_dSf += y[0] * shading.MeanSelf(j);
        } else {
            const double D = A * cosi;
            y[0] = (B + D) * eff * area;
            y[1] = (D * (1 - shading.MeanFull(j)) + B) * eff * area;
            y[2] = (D * (1 - shading.MeanSelf(j)) + B) * eff * area;
        }
        for (int c = 0; c < m_nCurves; ++c) {
            m_y[static_cast<std::size_t>(c)][uj] = y[c];
            m_sum[static_cast<std::size_t>(c)] += y[c];
        }
    }
}

} // namespace korvel
