#pragma once

// The program-wide state of the Bird and Climate windows as at program start: the tests set it
// before and after each case, so that no case sees what another one left.

#include "solar/ui/CWndFunc_BirdModel.h"
#include "solar/ui/CWndFunc_GlobeRad.h"

namespace korvel::test {

inline void ResetBirdWndState() {
    g_birdWndModel = CBirdModel();
    g_nBirdPage = 3;
    g_nBirdSelPage2 = g_nBirdSelPage3 = 1;
}

inline void ResetClimateWndState() {
    g_climateWndClimate = CClimate();
    g_climateWndLatitude.SetValue(45.0);
    g_nClimatePage = 3;
    g_nClimateCursor = 1;
    g_nClimateRow = 0;
    g_nClimateMonthMode = 1;
    g_bClimateLocked = false;
    g_bClimateMeanDay = false;
}

// Both windows' state (the Climate window loads from the Bird model).
inline void ResetSolarWndState() {
    ResetClimateWndState();
    ResetBirdWndState();
}

} // namespace korvel::test
