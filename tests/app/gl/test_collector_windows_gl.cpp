// The Solar Day and Solar Year windows in the running program with scenes: the events of
// edits, closing the scene frame under the windows with a recomputation pending, quitting.

#include "../AppHarness.h"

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

class CollectorWindowsScenes : public ::testing::Test {
protected:
    void SetUp() override {
        if (!HasViewGL())
            GTEST_SKIP() << "no OpenGL context with 8 stencil bits";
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

TEST_F(CollectorWindowsScenes, TheWindowsFollowEditsOfTheActiveScene) {
    ASSERT_TRUE(Execute(ID_OPEN_SOLAR_DAY));
    ASSERT_TRUE(Execute(ID_OPEN_SOLAR_YEAR));
    QMdiSubWindow* frame = bars().GetSolarFrame(CGScCtrlBars::SolarWnd::SolarDay);
    CGScDoc* doc = run->New();
    ASSERT_NE(doc, nullptr);
    Settle();
    EXPECT_EQ(Day()->GetScene(), &doc->GetScene());
    EXPECT_FALSE(Day()->HasSystem());
    doc->GetScene().AddObject(std::make_unique<CGOb_RArrI>(2, 2, 1.0, 1.0, 0.5, 0.5, 1.0, 30.0));
    bars().NotifySolarWnds(SCEVT_OBJECT_CREATED);
    Settle();
    EXPECT_TRUE(Day()->HasSystem());
    EXPECT_TRUE(Year()->HasSystem());
    EXPECT_GT(Year()->Engine().GetStats().calls, 0);
    Paint(Day());
    Paint(Year());
    EXPECT_TRUE(frame->windowTitle().startsWith(QStringLiteral("Solar Day of ")));
    EXPECT_NE(Day()->MakeLegend().text.find("System of 'Arr RectInc' object(s): "),
              std::string::npos);
}

TEST_F(CollectorWindowsScenes, ClosingTheSceneFrameUnderOpenWindowsAndQuitting) {
    CGScDoc* doc = run->New();
    ASSERT_NE(doc, nullptr);
    doc->GetScene().AddObject(std::make_unique<CGOb_RArrI>(3, 2, 1.0, 1.0, 0.5, 0.5, 1.0, 30.0));
    ASSERT_TRUE(Execute(ID_OPEN_SOLAR_DAY));
    ASSERT_TRUE(Execute(ID_OPEN_SOLAR_YEAR));
    ASSERT_TRUE(Day()->HasSystem());
    // Close every scene frame with a recomputation still pending.
    bars().NotifySolarWnds(SCEVT_PARAM_STEPPED);
    for (CDocument* d : run->app->GetDocuments())
        for (auto* f : d->GetFrames())
            f->close();
    Settle();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Settle();
    EXPECT_EQ(GetActiveScene(), nullptr);
    EXPECT_EQ(Day()->GetScene(), nullptr);
    EXPECT_FALSE(Day()->HasSystem());
    EXPECT_EQ(Year()->GetScene(), nullptr);
    Paint(Day());
    Paint(Year());
    // Quit with both windows open.
    run.reset();
    EXPECT_FALSE(g_bSolarDayWndOpen);
    EXPECT_FALSE(g_bSolarYearWndOpen);
}

} // namespace
} // namespace korvel::test
