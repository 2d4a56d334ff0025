// The Sun toolbar's openers of the Solar Day and Solar Year windows (no scene: these run
// without a 3D view; the scene events are in gl/test_collector_windows_gl.cpp).

#include "CollectorWindowsRun.h"

#include "app/SceneEvents.h"
#include "framework/ui/CCmdUI.h"
#include "scene/CGOb_RArrI.h"
#include "scene/CGSc.h"
#include "solar/ui/CCmnFrame.h"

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

// The openers title the new frames as the Sun toolbar names them; the windows put their own
// title with the scene's name on the frame when they first paint.
TEST_F(CollectorWindowsApp, OpenersTitleTheirFramesUntilTheFirstPaint) {
    struct Opener {
        int id;
        CGScCtrlBars::SolarWnd which;
        const char* title;
        const char* painted;
    };
    for (const Opener& o : {Opener{ID_OPEN_SOLAR_DAY, CGScCtrlBars::SolarWnd::SolarDay,
                                   "Day Radiation", "Solar Day (no scene)"},
                            Opener{ID_OPEN_SOLAR_YEAR, CGScCtrlBars::SolarWnd::SolarYear,
                                   "Solar Radiation", "Solar Year (no scene)"}}) {
        SCOPED_TRACE(o.title);
        // No event processing between the command and the look at the title.
        ASSERT_TRUE(run->main()->Router().Execute(o.id));
        QMdiSubWindow* frame = bars().GetSolarFrame(o.which);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->windowTitle(), QString::fromLatin1(o.title));
        Settle();
        Paint(dynamic_cast<CWndFunc*>(bars().GetSolarWindow(o.which)));
        EXPECT_EQ(frame->windowTitle(), QString::fromLatin1(o.painted));
    }
}

} // namespace
} // namespace korvel::test
