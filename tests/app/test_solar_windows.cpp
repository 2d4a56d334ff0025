// The Sun toolbar's openers, the 'solar' frames and the table window in the running program.

#include "AppHarness.h"
#include "solar/ui/SolarWindowState.h"

#include "foundation/CBirdModel.h"
#include "framework/ui/CCmdUI.h"
#include "solar/ui/CCmnFrame.h"
#include "solar/ui/CWndFunc.h"
#include "solar/ui/CWndFunc_BirdModel.h"
#include "solar/ui/CWndFunc_GlobeRad.h"
#include "solar/ui/CWndTable.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTableWidget>

namespace korvel::test {
namespace {

// Runs the program, opens the solar windows through the command router and checks how the table
// window follows the plot windows. The table takes its data from a plot window that is opened,
// activated or rebuilt; a paint renews its title or clears it, and closing the plot window empties
// it. Open flags, page numbers and the Bird model are program-wide variables, so the fixture
// resets state before and after each test. After a frame is closed, Flush() has to run before the
// effects are checked, because the deletion is deferred.
void Key(QWidget* w, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
}

// A press without a release, sent straight to the widget; that is enough to turn a page, since it
// happens on the press.
void RightClick(QWidget* w) {
    const QPointF at(10, 10);
    QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::RightButton,
                      Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
}

// Closed frames are deleted at the next turn of the event loop.
void Flush() {
    Pump();
    // Handling events outside a running event loop can leave deferred deletions waiting, so they
    // are sent by hand here, for all objects. The second Pump() takes what the destructors posted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Pump();
}

// Needs a header item in every column: horizontalHeaderItem() returns null where none was set.
QStringList Headers(const QTableWidget* list) {
    QStringList headers;
    for (int c = 0; c < list->columnCount(); ++c)
        headers << list->horizontalHeaderItem(c)->text();
    return headers;
}

class SolarWindows : public ::testing::Test {
protected:
    void SetUp() override {
        // The windows' program-wide state as at program start.
        ResetBirdWndState();
        run = std::make_unique<AppRun>(tree);
        ASSERT_TRUE(run->Start({QStringLiteral("-nothing")}));
        run->dialogs->Clear();
    }
    void TearDown() override {
        // The program ends first, since windows that close still write to the shared state; the
        // reset comes after them.
        run.reset();
        ResetBirdWndState();
    }
    CGScCtrlBars& bars() const { return run->bars(); }
    bool Enabled(int id) const { return run->main()->Router().QueryState(id).IsEnabled(); }
    // Returns what the router reports, which is false for a disabled command, and handles waiting
    // events first so that the caller sees the finished effect.
    bool Execute(int id) {
        const bool done = run->main()->Router().Execute(id);
        Pump();
        return done;
    }
    // Looks the window up anew on each call, so the fixture keeps no pointer to a closed window.
    // Null when there is none or it is of another type.
    CWndFunc_BirdModel* Bird() const {
        return dynamic_cast<CWndFunc_BirdModel*>(
            bars().GetSolarWindow(CGScCtrlBars::SolarWnd::Bird));
    }
    CWndTable* Table() const {
        return dynamic_cast<CWndTable*>(bars().GetSolarWindow(CGScCtrlBars::SolarWnd::SolarTable));
    }
    QMdiSubWindow* FrameOf(CGScCtrlBars::SolarWnd which) const {
        return bars().GetSolarFrame(which);
    }

    InstallTree tree;
    std::unique_ptr<AppRun> run;
};

TEST_F(SolarWindows, OpenersMakeOneFrameEachAndAreDisabledWhileOpen) {
    EXPECT_TRUE(Enabled(ID_OPEN_BIRD_MODEL));
    EXPECT_TRUE(Enabled(ID_OPEN_SOLAR_TABLE));
    ASSERT_TRUE(Execute(ID_OPEN_BIRD_MODEL));
    ASSERT_NE(Bird(), nullptr);
    EXPECT_TRUE(g_bBirdWndOpen);
    EXPECT_FALSE(Enabled(ID_OPEN_BIRD_MODEL));
    EXPECT_TRUE(Enabled(ID_OPEN_SOLAR_TABLE));
    QMdiSubWindow* frame = FrameOf(CGScCtrlBars::SolarWnd::Bird);
    ASSERT_NE(dynamic_cast<CCmnFrame*>(frame), nullptr);
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("Bird Clear Sky Model"));
    EXPECT_FALSE(frame->windowIcon().isNull());
    EXPECT_EQ(frame->widget(), Bird());
    EXPECT_EQ(run->main()->MDIGetActiveSubWindow(), frame);
    EXPECT_EQ(GetBirdModelFrame(), frame);
    // A second command does nothing.
    EXPECT_FALSE(Execute(ID_OPEN_BIRD_MODEL));
    EXPECT_EQ(run->FrameCount(), 1);

    ASSERT_TRUE(Execute(ID_OPEN_SOLAR_TABLE));
    EXPECT_TRUE(g_bSolarTableWndOpen);
    EXPECT_FALSE(Enabled(ID_OPEN_SOLAR_TABLE));
    EXPECT_EQ(run->FrameCount(), 2);

    // Closing a frame clears the flag and enables the opener again.
    frame->close();
    Flush();
    EXPECT_FALSE(g_bBirdWndOpen);
    EXPECT_EQ(GetBirdModelFrame(), nullptr);
    EXPECT_TRUE(Enabled(ID_OPEN_BIRD_MODEL));
    FrameOf(CGScCtrlBars::SolarWnd::SolarTable)->close();
    Flush();
    EXPECT_FALSE(g_bSolarTableWndOpen);
    EXPECT_TRUE(Enabled(ID_OPEN_SOLAR_TABLE));
    EXPECT_EQ(run->FrameCount(), 0);
}

TEST_F(SolarWindows, AWindowThatCannotBeMadeLeavesNoFrameAndNoFlag) {
    // The factory reports failure by null. Its return type is written out because a lambda
    // returning nullptr would otherwise have the return type std::nullptr_t.
    QWidget* made =
        bars().OpenSolarWindow(CGScCtrlBars::SolarWnd::Climate, QStringLiteral("Climate"), QIcon(),
                               [](QWidget*) -> QWidget* { return nullptr; });
    Pump();
    EXPECT_EQ(made, nullptr);
    // The flag and the frame must be undone or never set, or the opener would stay disabled with
    // no window to close.
    EXPECT_FALSE(g_bClimateWndOpen);
    EXPECT_EQ(run->FrameCount(), 0);
    EXPECT_TRUE(Enabled(ID_OPEN_CLIMATE) || !g_bClimateWndOpen);
}

TEST_F(SolarWindows, TheTableFollowsTheLatestPlotWindow) {
    ASSERT_TRUE(Execute(ID_OPEN_SOLAR_TABLE));
    CWndTable* table = Table();
    ASSERT_NE(table, nullptr);
    QMdiSubWindow* tableFrame = FrameOf(CGScCtrlBars::SolarWnd::SolarTable);
    EXPECT_EQ(tableFrame->windowTitle(), g_strTableTitle);
    EXPECT_EQ(table->List()->columnCount(), 0);

    // A new plot window shows in the open table: page 3, six curves, 91 rows.
    ASSERT_TRUE(Execute(ID_OPEN_BIRD_MODEL));
    CWndFunc_BirdModel* bird = Bird();
    EXPECT_EQ(table->Source(), bird);
    EXPECT_EQ(table->List()->rowCount(), 91);
    EXPECT_EQ(Headers(table->List()),
              (QStringList{"Z, deg", "Dir_N", "Dir_H", "Das_H", "Dif_H", "Tot_H", "Ext_H"}));
    EXPECT_EQ(tableFrame->windowTitle(), QStringLiteral("Table: Bird Clear Sky Model"));
    EXPECT_TRUE(table->HasDataStyle());
    // A reference to the program-wide model, so that the parameter step further down shows in m as
    // well.
    const CBirdModel& m = g_birdWndModel;
    // One row per degree from 0 to 90, so the row number is the angle: row 60 holds the values for
    // 60 degrees.
    for (int z : {0, 30, 60, 90}) {
        EXPECT_EQ(table->List()->item(z, 0)->text(), QString::number(z));
        EXPECT_EQ(table->List()->item(z, 1)->text(), QString::asprintf("%.3f", m.DirN(z)));
        EXPECT_EQ(table->List()->item(z, 5)->text(), QString::asprintf("%.3f", m.TotH(z)));
        EXPECT_EQ(table->List()->item(z, 6)->text(),
                  QString::asprintf("%.3f", m.CosZ(z) * CBirdModel::kSolarConstant));
    }

    // A page switch rebuilds: page 1 has the columns "Z, deg", "Air M", "Corr M".
    int rebuilds = table->RebuildCount();
    Key(bird, Qt::Key_1);
    EXPECT_EQ(table->RebuildCount(), rebuilds + 1);
    EXPECT_EQ(Headers(table->List()), (QStringList{"Z, deg", "Air M", "Corr M"}));
    EXPECT_EQ(table->List()->item(60, 2)->text(), QString::asprintf("%.3f", m.CorrM(60)));

    // A parameter step only refreshes the texts.
    rebuilds = table->RebuildCount();
    const QString before = table->List()->item(60, 2)->text();
    Key(bird, Qt::Key_Left); // Pr 1.01 -> 1.00
    EXPECT_DOUBLE_EQ(m.GetPr(), 1.00);
    EXPECT_EQ(table->RebuildCount(), rebuilds);
    EXPECT_NE(table->List()->item(60, 2)->text(), before);
    EXPECT_EQ(table->List()->item(60, 2)->text(), QString::asprintf("%.3f", m.CorrM(60)));

    // New arrays of the same sizes are new arrays: the table rebuilds (the headers are renewed).
    rebuilds = table->RebuildCount();
    // The 2 is not a page number: the text copied below still has the headers of page 1 with its
    // two curves.
    bird->RebuildPage(2, CWndFunc_BirdModel::kPoints, 0, 90);
    EXPECT_EQ(table->RebuildCount(), rebuilds + 1);

    // The table as text.
    table->CopyTableToClipboard();
    const QString text = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(text.startsWith(QStringLiteral("Z, deg\tAir M\tCorr M\r\n0\t")));
    // One line end for the header and one for each of the 91 rows.
    EXPECT_EQ(text.count(QStringLiteral("\r\n")), 92);

    // Closing the source clears the table and forgets it.
    FrameOf(CGScCtrlBars::SolarWnd::Bird)->close();
    Flush();
    // The table holds a pointer to the plot window; kept after the close, it would point to a
    // deleted object.
    EXPECT_EQ(table->Source(), nullptr);
    EXPECT_EQ(table->List()->columnCount(), 0);
    EXPECT_EQ(table->List()->rowCount(), 0);
    EXPECT_FALSE(table->HasDataStyle());
    EXPECT_EQ(tableFrame->windowTitle(), g_strTableEmpty);
    table->CopyTableToClipboard();
    // With no columns and no rows the header line is left, which is a bare line end.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("\r\n"));
}

TEST_F(SolarWindows, ANewTableShowsTheTopmostPlotWindow) {
    g_nBirdPage = 2;
    ASSERT_TRUE(Execute(ID_OPEN_BIRD_MODEL));
    ASSERT_TRUE(Execute(ID_OPEN_SOLAR_TABLE));
    CWndTable* table = Table();
    EXPECT_EQ(table->Source(), Bird());
    EXPECT_EQ(table->List()->columnCount(), 8);
    EXPECT_EQ(FrameOf(CGScCtrlBars::SolarWnd::SolarTable)->windowTitle(),
              QStringLiteral("Table: Bird Clear Sky Model"));
    // Activating the plot window's frame pushes it into the table again.
    table->Clear();
    run->Activate(FrameOf(CGScCtrlBars::SolarWnd::Bird));
    EXPECT_EQ(table->List()->columnCount(), 8);
    // The right mouse button turns the page: 2 -> 3.
    RightClick(Bird());
    EXPECT_EQ(g_nBirdPage, 3);
    // Page 3 has the angle and six curves, one column less than page 2.
    EXPECT_EQ(table->List()->columnCount(), 7);
}

TEST_F(SolarWindows, ActivatingAPlotFrameSwitchesTheTable) {
    g_nClimatePage = 3;
    ASSERT_TRUE(Execute(ID_OPEN_BIRD_MODEL));
    ASSERT_TRUE(Execute(ID_OPEN_CLIMATE));
    // Opened last, the table has two plot windows to choose from and takes Climate, which was
    // opened after Bird.
    ASSERT_TRUE(Execute(ID_OPEN_SOLAR_TABLE));
    CWndTable* table = Table();
    QMdiSubWindow* tableFrame = FrameOf(CGScCtrlBars::SolarWnd::SolarTable);
    EXPECT_EQ(tableFrame->windowTitle(), QStringLiteral("Table: Climate and Irradiance"));
    EXPECT_EQ(table->List()->rowCount(), 365);
    EXPECT_EQ(Headers(table->List()),
              (QStringList{"DOY", "Date", "Dcs", "Dir_N", "Dir_H", "Dif_H", "Tot_H", "Ext_H"}));
    EXPECT_EQ(table->List()->item(0, 1)->text(), QStringLiteral("01/01"));
    run->Activate(FrameOf(CGScCtrlBars::SolarWnd::Bird));
    EXPECT_EQ(table->List()->rowCount(), 91);
    EXPECT_EQ(tableFrame->windowTitle(), QStringLiteral("Table: Bird Clear Sky Model"));
    run->Activate(FrameOf(CGScCtrlBars::SolarWnd::Climate));
    EXPECT_EQ(table->List()->rowCount(), 365);
    EXPECT_EQ(table->List()->columnCount(), 8);
    // Activating the table itself changes nothing.
    run->Activate(tableFrame);
    EXPECT_EQ(table->Source(), bars().GetSolarWindow(CGScCtrlBars::SolarWnd::Climate));
}

TEST_F(SolarWindows, APaintRetitlesOrClearsTheTableThatShowsTheWindow) {
    ASSERT_TRUE(Execute(ID_OPEN_BIRD_MODEL));
    ASSERT_TRUE(Execute(ID_OPEN_SOLAR_TABLE));
    CWndTable* table = Table();
    QMdiSubWindow* tableFrame = FrameOf(CGScCtrlBars::SolarWnd::SolarTable);
    ASSERT_EQ(table->Source(), Bird());
    FrameOf(CGScCtrlBars::SolarWnd::Bird)->setWindowTitle(QStringLiteral("Bird 2"));
    // Painting into an image needs no visible window and happens at once, so the table can be
    // checked on the next line.
    QImage image(400, 300, QImage::Format_RGB32);
    Bird()->resize(400, 300);
    Bird()->PaintInto(image);
    EXPECT_EQ(tableFrame->windowTitle(), QStringLiteral("Table: Bird 2"));
    EXPECT_EQ(table->List()->rowCount(), 91);
    Bird()->FreeFuncs(); // no curves: the next paint clears the table
    Bird()->PaintInto(image);
    EXPECT_EQ(table->List()->columnCount(), 0);
    EXPECT_EQ(tableFrame->windowTitle(), g_strTableEmpty);
    // The same window with data again fills the table again.
    Bird()->RebuildPage(2, CWndFunc_BirdModel::kPoints, 0, 90);
    EXPECT_EQ(table->List()->rowCount(), 91);
}

TEST_F(SolarWindows, CommandsOfThePaneComeFirstInItsFrame) {
    ASSERT_TRUE(Execute(ID_OPEN_BIRD_MODEL));
    Bird()->resize(500, 400);
    QImage image(500, 400, QImage::Format_RGB32);
    Bird()->PaintInto(image);
    EXPECT_TRUE(Enabled(ID_COPY_SOLAR_TEXT));
    EXPECT_TRUE(Enabled(ID_COPY_SOLAR_CLIENT));
    EXPECT_TRUE(Enabled(ID_COPY_SOLAR_FRAME));
    EXPECT_TRUE(Enabled(ID_FRAME_SIZE));
    EXPECT_FALSE(Enabled(ID_COPY_SOLAR_TABLE)); // no table pane here
    // Emptied so that text left by another test cannot pass for the result.
    QGuiApplication::clipboard()->clear();
    ASSERT_TRUE(Execute(ID_COPY_SOLAR_TEXT));
    EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith(
        QStringLiteral("Bird Clear Sky Model\r\nPage 3: Irradiance, kW/m2\r\n")));
    // Set to 2 to have a known start: the command takes it to 3, in the window and in the shared
    // variable.
    g_nLineWidth = 2;
    ASSERT_TRUE(Execute(ID_LINE_WIDTH));
    EXPECT_EQ(Bird()->LineWidth(), 3);
    EXPECT_EQ(g_nLineWidth, 3);
    // The variable outlives the window, so it is put back by hand.
    g_nLineWidth = 2;
    // Minimised, the frame's image and text commands are disabled.
    FrameOf(CGScCtrlBars::SolarWnd::Bird)->showMinimized();
    Pump();
    EXPECT_FALSE(Enabled(ID_COPY_SOLAR_TEXT));
    EXPECT_FALSE(Enabled(ID_COPY_SOLAR_FRAME));
}

TEST_F(SolarWindows, QuittingWithTheWindowsOpen) {
    ASSERT_TRUE(Execute(ID_OPEN_SOLAR_TABLE));
    // Opened second, the plot window is already the table's source, so the program ends with the
    // table tied to it.
    ASSERT_TRUE(Execute(ID_OPEN_BIRD_MODEL));
    // No frame is closed beforehand and no Flush() follows: ending the program must itself clear
    // both flags. TearDown() then resets an empty pointer, which does nothing.
    run.reset();
    EXPECT_FALSE(g_bBirdWndOpen);
    EXPECT_FALSE(g_bSolarTableWndOpen);
}

} // namespace
} // namespace korvel::test
