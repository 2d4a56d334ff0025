// The Solar Day and Solar Year windows in the running program with scenes: the events of
// edits, closing the scene frame under the windows with a recomputation pending, quitting.

#include "../CollectorWindowsRun.h"

#include "app/SceneEvents.h"
#include "framework/ui/CCmdUI.h"
#include "scene/CGOb_RArrI.h"
#include "scene/CGSc.h"
#include "solar/ui/CCmnFrame.h"
#include "solar/ui/CWndTable.h"

#include <QTableWidget>

namespace korvel::test {
namespace {

class CollectorWindowsScenes : public CollectorWindowsRun {
protected:
    void SetUp() override {
        if (!HasViewGL())
            GTEST_SKIP() << "no OpenGL context with 8 stencil bits";
        CollectorWindowsRun::SetUp();
    }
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

// A Solar Day window opened beside a table window: until its first run is done the plot and
// the table say that it is computing, never the program-wide defaults nor "Table is empty";
// then the table shows the day's samples.
TEST_F(CollectorWindowsScenes, ANewWindowAndTheTableSayThatItIsComputing) {
    CGScDoc* doc = run->New();
    ASSERT_NE(doc, nullptr);
    doc->GetScene().SetLatitude(52.5);
    doc->GetScene().AddObject(std::make_unique<CGOb_RArrI>(3, 2, 1.0, 1.0, 0.5, 0.5, 1.0, 30.0));
    ASSERT_TRUE(Execute(ID_OPEN_SOLAR_TABLE));
    auto* table =
        dynamic_cast<CWndTable*>(bars().GetSolarWindow(CGScCtrlBars::SolarWnd::SolarTable));
    ASSERT_NE(table, nullptr);
    QMdiSubWindow* tableFrame = bars().GetSolarFrame(CGScCtrlBars::SolarWnd::SolarTable);

    // The opener alone, without waiting for the recomputation.
    ASSERT_TRUE(run->main()->Router().Execute(ID_OPEN_SOLAR_DAY));
    ASSERT_NE(Day(), nullptr);
    ASSERT_TRUE(Day()->Computing());
    Paint(Day());
    EXPECT_EQ(table->Source(), Day());
    EXPECT_EQ(table->List()->columnCount(), 0);
    EXPECT_NE(tableFrame->windowTitle(), g_strTableEmpty);
    EXPECT_TRUE(tableFrame->windowTitle().startsWith(QStringLiteral("Table: Solar Day of ")))
        << tableFrame->windowTitle().toStdString();
    EXPECT_TRUE(
        tableFrame->windowTitle().endsWith(QStringLiteral(" -- Computing the shading ... 0 %")));
    EXPECT_FALSE(Day()->Legend().contains(QStringLiteral("Latitude")));
    EXPECT_TRUE(Day()->Legend().contains(QStringLiteral("Computing the shading ... 0 %")));

    Settle();
    Paint(Day());
    EXPECT_TRUE(Day()->Legend().contains(QStringLiteral("Latitude +52.5 deg, Date ")));
    EXPECT_EQ(table->List()->rowCount(), Day()->PointCount());
    EXPECT_GT(table->List()->rowCount(), 0);
    EXPECT_FALSE(tableFrame->windowTitle().contains(QStringLiteral("Computing")));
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
