#pragma once

namespace korvel {

// What a 3D view keeps of its own between drawings: the day and time of its sun and its
// viewpoint. The status bar and the solar windows read it; the drawing takes it as it is.
struct GScViewState {
    static constexpr int kDefaultDay = 80;
    static constexpr int kMinDay = 1;
    static constexpr int kMaxDay = 365;
    // The day the month steps go to.
    static constexpr int kMonthStepDayOfMonth = 15;
    static constexpr int kDefaultAzimuth = 150;
    static constexpr int kDefaultElevation = 45;
    static constexpr int kDefaultZoom = 8;
    static constexpr int kMinZoom = 0;
    static constexpr int kMaxZoom = 24;
    static constexpr int kMinElevation = -90;
    static constexpr int kMaxElevation = 90;
    static constexpr int kAngleStep = 3;
    static constexpr int kMinTimeMin = -720;
    static constexpr int kMaxTimeMin = 720;
    static constexpr int kTimeStep = 10;

    // Day of the year (1..365), stepped by the day and month keys and spins.
    int m_nDay = kDefaultDay;
    // Minutes from solar noon, -720..720 in steps of 10, and the same in hours.
    int m_nTimeMin = 0;
    double m_dSolarHours = 0.0;
    // Compass azimuth (0 north, 90 east) and elevation of the eye seen from the scene
    // centre, in degrees.
    int m_nAzimuth = kDefaultAzimuth;
    int m_nElevation = kDefaultElevation;
    // Zoom index 0..24; the scene is enlarged by 1.1 to this power.
    int m_nZoom = kDefaultZoom;
    // The eye looks along the sun's rays instead of from the viewpoint.
    bool m_bViewFromSun = false;
    // The landscape is drawn.
    bool m_bLandscape = true;

    // Back to the defaults above.
    void SetDefaults() { *this = GScViewState{}; }

    // 1.1^m_nZoom.
    double ZoomFactor() const;

    // Clamped to -720..720, m_dSolarHours follows; true when it changed. The steps of the
    // keys, the wheel and the spins are the functions of ViewKeys.h.
    bool SetTimeMin(int minutes);
};

} // namespace korvel
