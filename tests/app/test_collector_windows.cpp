// The Sun toolbar's openers: the titles of the new frames, and the Solar Day and Solar Year
// windows (no scene: these run without a 3D view; the scene events are in
// gl/test_collector_windows_gl.cpp).

#include "CollectorWindowsRun.h"

#include "app/SceneEvents.h"
#include "framework/ui/CCmdUI.h"
#include "scene/CGOb_RArrI.h"
#include "scene/CGSc.h"
#include "solar/ui/CCmnFrame.h"
#include "solar/ui/CWndTable.h"

namespace korvel::test {
namespace {

using CollectorWindowsApp = CollectorWindowsRun;

TEST_F(CollectorWindowsApp, OpenersMakeOneFrameEachWithoutAScene) {
    EXPECT_TRUE(Enabled(ID_OPEN_SOLAR_DAY));
    EXPECT_TRUE(Enabled(ID_OPEN_SOLAR_YEAR));
    ASSERT_TRUE(Execute(ID_OPEN_SOLAR_DAY));
    ASSERT_TRUE(Execute(ID_OPEN_SOLAR_YEAR));
    ASSERT_NE(Day(), nullptr);
    ASSERT_NE(Year(), nullptr);
    EXPECT_TRUE(g_bSolarDayWndOpen);
    EXPECT_TRUE(g_bSolarYearWndOpen);
    EXPECT_FALSE(Enabled(ID_OPEN_SOLAR_DAY));
    EXPECT_FALSE(Enabled(ID_OPEN_SOLAR_YEAR));
    QMdiSubWindow* frame = bars().GetSolarFrame(CGScCtrlBars::SolarWnd::SolarDay);
    ASSERT_NE(dynamic_cast<CCmnFrame*>(frame), nullptr);
    EXPECT_FALSE(frame->windowIcon().isNull());
    Paint(Day());
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("Solar Day (no scene)"));
    EXPECT_FALSE(Execute(ID_OPEN_SOLAR_DAY));

    frame->close();
    Settle();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Pump();
    EXPECT_FALSE(g_bSolarDayWndOpen);
    EXPECT_TRUE(Enabled(ID_OPEN_SOLAR_DAY));
}

// Each opener titles its new frame; the plot windows retitle theirs only when they paint.
TEST_F(CollectorWindowsApp, EveryOpenerTitlesItsFrame) {
    struct Case {
        int id;
        CGScCtrlBars::SolarWnd which;
        QString title;
    };
    // The table first: opened after a plot window, it shows that window's data at once.
    const Case cases[] = {
        {ID_OPEN_SOLAR_TABLE, CGScCtrlBars::SolarWnd::SolarTable, g_strTableTitle},
        {ID_OPEN_BIRD_MODEL, CGScCtrlBars::SolarWnd::Bird, QStringLiteral("Bird Clear Sky Model")},
        {ID_OPEN_CLIMATE, CGScCtrlBars::SolarWnd::Climate,
         QStringLiteral("Climate and Irradiance")},
        {ID_OPEN_SOLAR_DAY, CGScCtrlBars::SolarWnd::SolarDay, QStringLiteral("Day Radiation")},
        {ID_OPEN_SOLAR_YEAR, CGScCtrlBars::SolarWnd::SolarYear, QStringLiteral("Solar Radiation")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        ASSERT_TRUE(run->main()->Router().Execute(c.id));
        QMdiSubWindow* frame = bars().GetSolarFrame(c.which);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->windowTitle(), c.title);
        Settle();
    }
}

} // namespace
} // namespace korvel::test
