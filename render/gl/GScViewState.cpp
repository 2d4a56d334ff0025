#include "render/gl/GScViewState.h"

#include <algorithm>
#include <cmath>

namespace korvel {

double GScViewState::ZoomFactor() const {
    return std::pow(1.1, m_nZoom);
}

bool GScViewState::SetZoom(int zoom) {
    const int z = std::clamp(zoom, kMinZoom, kMaxZoom);
    const bool changed = z != m_nZoom;
    m_nZoom = z;
    return changed;
}

bool GScViewState::SetAzimuth(int degrees) {
    int a = degrees % 360;
    if (a < 0) {
        a += 360;
    }
    const bool changed = a != m_nAzimuth;
    m_nAzimuth = a;
    return changed;
}

bool GScViewState::SetElevation(int degrees) {
    const int e = std::clamp(degrees, kMinElevation, kMaxElevation);
    const bool changed = e != m_nElevation;
    m_nElevation = e;
    return changed;
}

bool GScViewState::SetTimeMin(int minutes) {
    const int t = std::clamp(minutes, kMinTimeMin, kMaxTimeMin);
    const bool changed = t != m_nTimeMin;
    m_nTimeMin = t;
    m_dSolarHours = t / 60.0;
    return changed;
}

bool GScViewState::SetDay(int day) {
    const int d = std::clamp(day, 1, 365);
    const bool changed = d != m_nDay;
    m_nDay = d;
    return changed;
}

} // namespace korvel
