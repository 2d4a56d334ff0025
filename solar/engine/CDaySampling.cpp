/*
 * Rounds a half-day length up to whole hours for the span and down to whole 10-minute steps for
 * the samples, then maps sample indices to hours from noon.
 */
#include "solar/engine/CDaySampling.h"

#include <cmath>

#include "foundation/SunTime.h"
#include "solar/engine/SolarEngineDefs.h"

namespace korvel {

CDaySampling CDaySampling::Setup(double latitude, int day) {
    return FromHalfDayLength(HalfDayLength(latitude, day));
}

CDaySampling CDaySampling::FromHalfDayLength(double h) {
    CDaySampling s;
    // A NaN latitude must not reach the integer conversions below.
    if (!(h >= 0.0 && h <= 12.0))
        h = 0.0;
    // An excess below 0.01 h adds no hour: 6.2 gives 7, but 6.005 gives 6.
    s.m_dHalfSpan = static_cast<double>(static_cast<int>(h + 0.99));
    s.m_nSpanDivisions = static_cast<int>(s.m_dHalfSpan + s.m_dHalfSpan);
    // For h = 6.2, 372 minutes give 37 steps, hence 75 samples reaching 370 minutes.
    s.m_nHalfSteps = static_cast<int>(h * 60) / 10;
    s.m_nSamples = 2 * s.m_nHalfSteps + 1;
    s.m_dSampledHalfSpan = static_cast<double>(s.m_nHalfSteps * 10) * (1.0 / 60);
    s.m_bDayHasSteps = s.m_nHalfSteps > 1;
    return s;
}

double CDaySampling::ArgTime(int j) const {
    const double lo = -m_dSampledHalfSpan;
    const double hi = m_dSampledHalfSpan;
    if (j <= 0)
        return lo;
    // With a single sample the two guards catch every j, so the division below never sees zero.
    if (j >= m_nSamples - 1)
        return hi;
    return j * (hi - lo) / (m_nSamples - 1) + lo;
}

double CDaySampling::StepTime(int s) const {
    return s * g_dSolarTimeStepH - m_dSampledHalfSpan;
}

} // namespace korvel
