#pragma once

// Constants, result codes and fixed texts of the collector engine behind the Solar Day
// and Solar Year windows (their common base CWndFunc_SolRad).
//
// Units: irradiance in kW/m2, daily sums in kWh/m2 (10-minute samples times 1/6 h),
// system output in kW and kWh, the annual energy yield in kWh/kWp. Only the direct
// irradiance is weighted by the cosine of incidence and reduced by shading.

#include <string_view>

namespace korvel {

// Kinds of collector system.
inline constexpr int COLLSYS_NONE = 0;
inline constexpr int COLLSYS_INCLINED = 1; // arrays "Arr RectInc"
inline constexpr int COLLSYS_TRACKING = 2; // arrays "Arr RectST"

// Results of a shading computation.
inline constexpr int SHADE_DONE = 0;
inline constexpr int SHADE_NO_SYSTEM = 1;
inline constexpr int SHADE_SUN_BELOW_HORIZON = 2;
inline constexpr int SHADE_SUN_BEHIND = 3;

// Most samples of one element (32 x 32 cells).
inline constexpr int SOLRAD_MAX_SAMPLES = 1024;
// Polygon slots of the classic buffers (37 vertices and the closing copy); the engine
// itself takes faces of any vertex count.
inline constexpr int SOLRAD_POLY_SLOTS = 38;

// The sampling step of every day, hours.
inline constexpr double g_dSolarTimeStepH = 10.0 * (1.0 / 60.0);
// Most 10-minute samples of a day (a polar day: 2 * 72 + 1).
inline constexpr int kSolarMaxDaySamples = 145;
// Most sample days of a year run.
inline constexpr int kSolarMaxYearDays = 36;

// The day and solar time the active 3D view shows (its m_nDay and m_dSolarHours): the
// runs set the scene's sun back to it when they end.
struct CViewSunTime {
    int day = 80;
    double solarHours = 0.0;
};

// 100 a / b, or 0 when b is 0 (a system of no area, a day without light): no NaN.
inline double SolarPercent(double a, double b) {
    return b != 0.0 ? 100.0 * a / b : 0.0;
}

// ----- texts of the collector windows ------------------------------------------------------
inline constexpr std::string_view g_strNoActiveCollectors = "No active collectors (see page 2)";
inline constexpr std::string_view g_strNeedsSceneWindows =
    "This window works together with scene windows";
inline constexpr std::string_view g_strNoSunLight = "There is no sun light in this day";
inline constexpr std::string_view g_strCollectorsHelpPage2 =
    "This window works with active collector arrays\r\n"
    "of two types: 'Arr RectST' and/or 'Arr RectInc'.\r\n\r\n"
    "There are no such collectors in the associated scene,\r\n"
    "or all of them are inactive.\r\n\r\n"
    "To make a collector array active,\r\n"
    "unhide its 'surface' and its zone 1'.\r\n\r\n"
    "To make a collector array inactive,\r\n"
    "hide its 'surface' or its face zone 1'.\r\n\r\n"
    "See also page 3.";
inline constexpr std::string_view g_strCollectorsHelpPage3 =
    "This window works with active collector arrays\r\n"
    "of two types: 'Arr RectST' and/or 'Arr RectInc'.\r\n\r\n"
    "The order of the evaluation:\r\n\r\n"
    "Collectors are being considered\r\n"
    "in the sequence in which they appear in the SCENE list.\r\n\r\n"
    "If an array of one type is found,\r\n"
    "then all arrays of this type\r\n"
    "with the same dX-, dY-dimensions as the first one\r\n"
    "and with the same 3D orientation as the first one\r\n"
    "are considered an entire system.\r\n"
    "Other collectors are ignored.\r\n\r\n"
    "To evaluate separately any particular array,\r\n"
    "make other collectors inactive.\r\n\r\n"
    "See also page 2.";

} // namespace korvel
