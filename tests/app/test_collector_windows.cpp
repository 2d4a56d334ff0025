// The Sun toolbar's openers of the Solar Day and Solar Year windows (no scene: these run
// without a 3D view; the scene events are in gl/test_collector_windows_gl.cpp).

#include "AppHarness.h"

#include "app/SceneEvents.h"
#include "framework/ui/CCmdUI.h"
#include "scene/CGOb_RArrI.h"
#include "scene/CGSc.h"
#include "solar/ui/CCmnFrame.h"
#include "solar/ui/CWndFunc_DayRad.h"
#include "solar/ui/CWndFunc_YearRad.h"

#include <QImage>

namespace korvel::test {
namespace {

class CollectorWindowsApp : public ::testing::Test {
protected:
    void SetUp() override {
        SolarDaySettings() = CSolarDaySettings{};
        SolarYearSettings() = CSolarYearSettings{};
        run = std::make_unique<AppRun>(tree);
        ASSERT_TRUE(run->Start({QStringLiteral("-nothing")}));
        run->dialogs->Clear();
    }
    void TearDown() override { run.reset(); }
    CGScCtrlBars& bars() const { return run->bars(); }
    bool Enabled(int id) const { return run->main()->Router().QueryState(id).IsEnabled(); }
    bool Execute(int id) {
        const bool done = run->main()->Router().Execute(id);
        Settle();
        return done;
    }
    CWndFunc_DayRad* Day() const {
        return dynamic_cast<CWndFunc_DayRad*>(
            bars().GetSolarWindow(CGScCtrlBars::SolarWnd::SolarDay));
    }
    CWndFunc_YearRad* Year() const {
        return dynamic_cast<CWndFunc_YearRad*>(
            bars().GetSolarWindow(CGScCtrlBars::SolarWnd::SolarYear));
    }
    // Until both windows have recomputed.
    void Settle() {
        for (int k = 0; k < 100000; ++k) {
            const bool busy = (Day() && Day()->IsBusy()) || (Year() && Year()->IsBusy());
            if (!busy)
                break;
            QApplication::processEvents();
        }
        Pump();
    }
    static void Paint(CWndFunc* w) {
        QImage image(w->size(), QImage::Format_RGB32);
        w->PaintInto(image);
    }

    InstallTree tree;
    std::unique_ptr<AppRun> run;
};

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

} // namespace
} // namespace korvel::test
