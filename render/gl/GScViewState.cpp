/*
 * Turns the zoom index into a magnification and keeps the sun's time within range, in minutes and
 * hours together.
 */
#include "render/gl/GScViewState.h"

#include <algorithm>
#include <cmath>

namespace korvel {

double GScViewState::ZoomFactor() const {
    return std::pow(1.1, m_nZoom);
}

bool GScViewState::SetTimeMin(int minutes) {
    const int t = std::clamp(minutes, kMinTimeMin, kMaxTimeMin);
    const bool changed = t != m_nTimeMin;
    m_nTimeMin = t;
    m_dSolarHours = t / 60.0;
    return changed;
}

} // namespace korvel
