/*
 * Hands the host from MakeSolarHost to the base window and answers IClimateSource with
 * g_climateWndClimate, by reference, and the frame title.
 */
#include "app/CClimateWnd.h"

#include "app/CGScCtrlBars.h"
#include "solar/ui/ISolarHost.h"

namespace korvel {

CClimateWnd::CClimateWnd(QWidget* parent)
    : CWndFunc_GlobeRad(CGScCtrlBars::MakeSolarHost(), parent) {}

CClimateWnd::~CClimateWnd() = default;

const CClimate& CClimateWnd::GetClimate() const {
    return g_climateWndClimate;
}

QString CClimateWnd::GetClimateFrameTitle() const {
    return GetFrameTitle();
}

} // namespace korvel
