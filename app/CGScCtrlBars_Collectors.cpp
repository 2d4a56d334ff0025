// The Sun toolbar's openers of the two collector windows, Solar Day and Solar Year.

#include "app/CGScCtrlBars.h"
#include "framework/ui/CCmdUI.h"
#include "res/CommandIds.h"
#include "solar/ui/CWndFunc_DayRad.h"
#include "solar/ui/CWndFunc_YearRad.h"
#include "solar/ui/ISolarHost.h"

namespace korvel {

// Ties each of the two commands to OpenSolarWindow with a maker function, so the window is built
// only once its frame exists, as that frame's child and with a host of its own. Each update
// handler reads the window's 'open' flag, so the command is disabled until the window is destroyed
// and the flag clears.
void CGScCtrlBars::RegisterCollectorWindowCommands() {
    OnCommand(ID_OPEN_SOLAR_DAY, [this] {
        OpenSolarWindow(SolarWnd::SolarDay, QStringLiteral("Day Radiation"), SolarFrameIcon(423),
                        [](QWidget* frame) { return new CWndFunc_DayRad(MakeSolarHost(), frame); });
    });
    OnUpdateCommand(ID_OPEN_SOLAR_DAY, [](CCmdUI& ui) { ui.Enable(!g_bSolarDayWndOpen); });
    OnCommand(ID_OPEN_SOLAR_YEAR, [this] {
        OpenSolarWindow(
            SolarWnd::SolarYear, QStringLiteral("Solar Radiation"), SolarFrameIcon(424),
            [](QWidget* frame) { return new CWndFunc_YearRad(MakeSolarHost(), frame); });
    });
    OnUpdateCommand(ID_OPEN_SOLAR_YEAR, [](CCmdUI& ui) { ui.Enable(!g_bSolarYearWndOpen); });
}

} // namespace korvel
