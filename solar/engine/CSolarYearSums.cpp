#include "solar/engine/CSolarYearSums.h"

#include <algorithm>

#include "foundation/CBirdModel.h"
#include "foundation/CClimate.h"
#include "foundation/SunTime.h"
#include "solar/engine/CSolarDayCurves.h"
#include "solar/engine/CSolarYearShading.h"

namespace korvel {

CSolarYearSums::CSolarYearSums() {
    for (auto& q : m_daily)
        for (auto& d : q)
            d = {0.0, 0.0};
}

void CSolarYearSums::Compute(const CSolarYearShading& shading, double latitude, int monthMode,
                             const CClimate& climate, CBirdModel& bird) {
    m_nDays = shading.DayCount();
    for (auto& q : m_daily)
        for (auto& d : q)
            d = {0.0, 0.0};
    for (auto& d : m_daily[SOLQ_TOT_S])
        d = {kTotSFloor, kTotSFloor};
    m_meanCosZ.fill(0.0);
    m_meanCosI.fill(0.0);
    m_weight.fill(0.0);
    m_yearly.fill(0.0);

    for (int j = 0; j < m_nDays; ++j) {
        const std::size_t uj = static_cast<std::size_t>(j);
        const int day = static_cast<int>(shading.Day(j) + 0.5);
        m_weight[uj] = static_cast<double>(DaysInMonth(MonthIndexOfDoy(day) + 1)) /
                       static_cast<double>(m_nDays / 12);
        const CDaySampling sampling = CDaySampling::Setup(latitude, day);
        if (!sampling.HasSteps())
            continue;
        bird.SetPars(SolarDayClimate(climate, monthMode, day));
        const int samples = std::min(sampling.Samples(), kSolarMaxDaySamples);
        for (int p = 0; p < 2; ++p) {
            const double directFactor = p == 0 ? 1.0 : bird.GetProb();
            const double diffuseFactor = p == 0 ? 1.0 : bird.GetDcs();
            double sCz = 0.0, sCi = 0.0, sDN = 0.0, sDH = 0.0, sDF = 0.0, sTotH = 0.0;
            double sDS = 0.0, sTotS = 0.0, sSelf = 0.0, sFull = 0.0;
            for (int s = 0; s < samples; ++s) {
                const double t = s * g_dSolarTimeStepH - sampling.SampledHalfSpan();
                const double cz = std::max(0.0, SinAltitude(latitude, day, t));
                const double cosi = shading.CosIncidence(j, s);
                const double DN = bird.DirNAtTime(latitude, day, t) * directFactor;
                const double DH = DN * cz;
                const double DF = bird.DifHAtTime(latitude, day, t) * diffuseFactor;
                const double DS = DN * cosi;
                sCz += cz;
                sCi += cosi;
                sDN += DN;
                sDH += DH;
                sDF += DF;
                sTotH += DF + DH;
                sDS += DS;
                sTotS += DS + DF;
                sSelf += DS * shading.MeanSelf(j, s);
                sFull += DS * shading.MeanFull(j, s);
            }
            m_meanCosZ[uj] = sCz / samples;
            m_meanCosI[uj] = sCi / samples;
            const std::size_t up = static_cast<std::size_t>(p);
            m_daily[SOLQ_DIR_N][uj][up] = g_dSolarTimeStepH * sDN;
            m_daily[SOLQ_DIR_H][uj][up] = g_dSolarTimeStepH * sDH;
            m_daily[SOLQ_DIF_H][uj][up] = g_dSolarTimeStepH * sDF;
            m_daily[SOLQ_TOT_H][uj][up] = g_dSolarTimeStepH * sTotH;
            m_daily[SOLQ_DIR_S][uj][up] = g_dSolarTimeStepH * sDS;
            m_daily[SOLQ_TOT_S][uj][up] = g_dSolarTimeStepH * sTotS;
            m_daily[SOLQ_SELF_LOSS][uj][up] = g_dSolarTimeStepH * sSelf;
            m_daily[SOLQ_FULL_LOSS][uj][up] = g_dSolarTimeStepH * sFull;
        }
    }
    for (int q = 0; q < kSolarYearQuantities; ++q) {
        double y = 0.0;
        for (int j = 0; j < m_nDays; ++j)
            y += m_weight[static_cast<std::size_t>(j)] *
                 m_daily[static_cast<std::size_t>(q)][static_cast<std::size_t>(j)][1];
        m_yearly[static_cast<std::size_t>(q)] = y;
    }
}

double CSolarYearSums::Daily(int q, int j, int pass) const {
    if (q < 0 || q >= kSolarYearQuantities || j < 0 || j >= m_nDays || pass < 0 || pass > 1)
        return 0.0;
    return m_daily[static_cast<std::size_t>(q)][static_cast<std::size_t>(j)]
                  [static_cast<std::size_t>(pass)];
}

double CSolarYearSums::MeanCosZ(int j) const {
    return (j >= 0 && j < m_nDays) ? m_meanCosZ[static_cast<std::size_t>(j)] : 0.0;
}

double CSolarYearSums::MeanCosI(int j) const {
    return (j >= 0 && j < m_nDays) ? m_meanCosI[static_cast<std::size_t>(j)] : 0.0;
}

double CSolarYearSums::Yearly(int q) const {
    return (q >= 0 && q < kSolarYearQuantities) ? m_yearly[static_cast<std::size_t>(q)] : 0.0;
}

double CSolarYearSums::Weight(int j) const {
    return (j >= 0 && j < m_nDays) ? m_weight[static_cast<std::size_t>(j)] : 0.0;
}

double CSolarYearSums::YearlyKWh(int c, double area, double efficiency) const {
    switch (c) {
    case 1:
        return efficiency * area * Yearly(SOLQ_TOT_S);
    case 2:
        return (Yearly(SOLQ_TOT_S) - Yearly(SOLQ_FULL_LOSS)) * area * efficiency;
    case 3:
        return (Yearly(SOLQ_TOT_S) - Yearly(SOLQ_SELF_LOSS)) * area * efficiency;
    default:
        return 0.0;
    }
}

int CSolarYearSums::CurveCount(int page, bool hasSystem) {
    switch (page) {
    case 1:
        return 4;
    case 2:
        return hasSystem ? 2 : 0;
    case 3:
        return hasSystem ? 3 : 0;
    default:
        return 0;
    }
}

double CSolarYearSums::Curve(int page, int c, int j, int skyMode, bool hasSystem, double area,
                             double efficiency) const {
    if (c < 1 || c > CurveCount(page, hasSystem) || j < 0 || j >= m_nDays)
        return 0.0;
    const int p = skyMode == 0 ? 0 : 1;
    const auto d = [&](int q) { return Daily(q, j, p); };
    switch (page) {
    case 1:
        switch (c) {
        case 1:
            return d(SOLQ_DIR_N);
        case 2:
            return hasSystem ? d(SOLQ_DIR_S) : d(SOLQ_DIR_H);
        case 3:
            return d(SOLQ_DIF_H);
        default:
            return hasSystem ? d(SOLQ_TOT_S) : d(SOLQ_TOT_H);
        }
    case 2: {
        // Tot_S is at least the floor of a day without sun; 0 only with no diffuse light
        // and no sun on the collectors, which loses nothing.
        const double tot = d(SOLQ_TOT_S);
        const double loss = c == 1 ? d(SOLQ_FULL_LOSS) : d(SOLQ_SELF_LOSS);
        return tot != 0.0 ? loss * 100 / tot : 0.0;
    }
    default:
        switch (c) {
        case 1:
            return d(SOLQ_TOT_S) * area * efficiency;
        case 2:
            return (d(SOLQ_TOT_S) - d(SOLQ_FULL_LOSS)) * area * efficiency;
        default:
            return (d(SOLQ_TOT_S) - d(SOLQ_SELF_LOSS)) * area * efficiency;
        }
    }
}

} // namespace korvel
