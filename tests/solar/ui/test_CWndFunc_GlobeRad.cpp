/*
 * Tests the climate window page by page: its curves, its legend tables, its keys and its exchange
 * of data with the Bird window and the scene. FakeHost stands for the surrounding program and logs
 * what the window asks of it, while scripted dialogs supply the answers that the window waits for.
 * Climate table, latitude, cursor, page and mode are program-wide variables, which the fixture
 * resets before and after each test. Table expectations are worked out from the day sums, month
 * means and the current climate, then compared as formatted text.
 */
#include "solar/ui/CWndFunc_GlobeRad.h"

#include "HighlightRows.h"
#include "SolarWindowState.h"

#include "foundation/SunTime.h"
#include "framework/ui/CScriptedDialogs.h"
#include "scene/CGSc.h"
#include "scene/ObjectTypeRegistry.h"
#include "solar/ui/CWndFunc_BirdModel.h"
#include "solar/ui/ISolarHost.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QMdiSubWindow>

#include <cmath>

namespace korvel {
namespace {

using test::YellowRows;

// The program around the window: one scene, a scene frame title, perhaps a Bird window frame,
// and a log of what the window did to them.
struct FakeHost : ISolarHost {
    // Not owned: the tests point it at a scene they hold themselves, and null means that there is
    // no active scene.
    CGSc* scene = nullptr;
    QString sceneTitle = QStringLiteral("house.kv1");
    QMdiSubWindow* birdFrame = nullptr;
    int modified = 0;
    // Codes passed to NotifySolarWnds, in the order of the calls.
    std::vector<int> events;

    CGSc* GetActiveScene() const override { return scene; }
    CGScView3D* GetActiveView3D() const override { return nullptr; }
    // Without a scene there is no frame either, so the title is empty.
    QString GetActiveSceneFrameTitle() const override { return scene ? sceneTitle : QString(); }
    void SetActiveDocumentModified() override { ++modified; }
    int NotifySolarWnds(int code) override {
        events.push_back(code);
        return code;
    }
    QMdiSubWindow* GetBirdModelFrame() const override { return birdFrame; }
};

class ClimateWindow : public ::testing::Test {
protected:
    void SetUp() override {
        test::ResetSolarWndState();
        auto scripted = std::make_unique<CScriptedDialogs>();
        // Ownership moves into InstallUiDialogs, so a plain pointer is kept for queuing answers
        // and reading requests. The set installed before is handed back and held until TearDown.
        dialogs = scripted.get();
        previous = InstallUiDialogs(std::move(scripted));
        // Chosen unlike the window's own starting latitude of 45, so that a transfer from the
        // scene can be seen.
        scene.SetLatitude(52.0);
        // The scene needs at least one object, because 'F' and 'T' do nothing on an empty scene.
        ASSERT_GE(scene.NewObject(types, FirstType()), 0);
        auto fake = std::make_unique<FakeHost>();
        // The window receives the host and owns it from then on; this pointer is good only while
        // the window lives.
        host = fake.get();
        host->scene = &scene;
        frame.setWindowTitle(QStringLiteral("Climate and Irradiance"));
        window = new CWndFunc_GlobeRad(std::move(fake));
        frame.setWidget(window);
        frame.resize(900, 700);
        birdFrame.setWindowTitle(QStringLiteral("Bird Clear Sky Model"));
    }
    void TearDown() override {
        // This returns the scripted dialogs, and they are destroyed at once because the result is
        // not kept. The dialogs pointer must not be used after this.
        InstallUiDialogs(std::move(previous));
        test::ResetSolarWndState();
    }
    int FirstType() const {
        // Takes the lowest type number that has a creator and falls back to 0 if there is none.
        for (int t = 0; t < types.GetObjectTypeCount(); ++t)
            if (types.HasCreator(t))
                return t;
        return 0;
    }
    QString Legend() {
        QImage image(window->size(), QImage::Format_RGB32);
        window->PaintInto(image);
        return window->Legend();
    }
    // A text that ends in a line break yields one more, empty, element at the end of the list. The
    // counts in the tests include it.
    QStringList LegendLines() { return Legend().split(QStringLiteral("\r\n")); }
    void Key(int key) { window->OnKeyDown(key); }

    // Members are destroyed in reverse order, so frame and the window inside it go before the
    // scene that the host points to. Moving frame above scene would turn that round.
    ObjectTypeRegistry types;
    CGSc scene;
    FakeHost* host = nullptr;
    CScriptedDialogs* dialogs = nullptr;
    std::unique_ptr<IDialogs> previous;
    QMdiSubWindow frame;
    QMdiSubWindow birdFrame;
    CWndFunc_GlobeRad* window = nullptr;
};

// The month's sums of average days as the foundation gives them: Dir_N, Dir_H, Dif_H, Tot_H,
// Ext_H, kWh/m2.
std::array<double, 5> MonthSums(int month, double latitude) {
    // Uses the window's current climate table, so the result changes with the month mode and with
    // edits made by a test before the call.
    std::array<double, 5> s{};
    CBirdModel model;
    for (int d = FirstDoyOfMonth(month); d <= LastDoyOfMonth(month); ++d) {
        // d counts days from 1, while GetDayPars counts from 0.
        model.SetPars(g_climateWndClimate.GetDayPars(d - 1));
        const double h = model.DaySumDirH(latitude, d);
        const double dif = model.DaySumDifH(latitude, d);
        // Direct sums are weighted with Prob and the diffuse sum with Dcs; the total adds the two
        // weighted parts, and Ext_H has no weight. With Prob 0.5, Dcs 1.2, a direct sum of 4 and a
        // diffuse sum of 2, the total is 2 + 2.4 = 4.4.
        s[0] += model.GetProb() * model.DaySumDirN(latitude, d);
        s[1] += model.GetProb() * h;
        s[2] += model.GetDcs() * dif;
        s[3] += model.GetProb() * h + model.GetDcs() * dif;
        s[4] += DaySumExtH(latitude, d);
    }
    return s;
}

TEST_F(ClimateWindow, PageThreeAtTheDefaults) {
    EXPECT_EQ(window->FuncCount(), 7);
    EXPECT_EQ(window->PointCount(), 365);
    EXPECT_EQ(window->XAxis(), (CAxisRange{1, 365, 12}));
    EXPECT_EQ(window->GetArgName(), QStringLiteral("DOY"));
    const QStringList names{"Date", "Dcs", "Dir_N", "Dir_H", "Dif_H", "Tot_H", "Ext_H"};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(window->GetFuncName(i), names[i]);
    // Points are counted from 0 and days of the year from 1: index 0 is 1 January, index 31 is day
    // 32, and index 364 is the last day.
    EXPECT_EQ(window->GetValueText(0, 0), QStringLiteral("01/01"));
    EXPECT_EQ(window->GetValueText(0, 364), QStringLiteral("12/31"));
    EXPECT_EQ(window->GetValueText(0, 365), QStringLiteral("a?"));
    EXPECT_EQ(window->GetArgText(31), QStringLiteral("32"));
    // The date column exists for the table only and is not drawn as a curve.
    EXPECT_FALSE(window->IsFuncShown(0));
    // The true Dcs in the table, its tenfold on the plot.
    EXPECT_EQ(window->GetValueText(1, 100), QString::asprintf("%.3f", 0.1 * window->Value(1, 100)));
    EXPECT_NEAR(window->Value(1, 100), 10 * g_climateWndClimate.GetDaily(100, ATM_DCS), 1e-12);

    const QStringList lines = LegendLines();
    const QStringList head{"Climate and Irradiance",
                           "Page 3: Daily sum, kWh/m2",
                           "",
                           "Argument: DOY -- day of year",
                           "",
                           "Curves (100% clear sky): ",
                           "1) 10*Dcs",
                           "2) Dir_N",
                           "3) Dir_H",
                           "4) Dif_H",
                           "5) Tot_H",
                           "6) Ext_H",
                           "",
                           "Mode: month spline",
                           "",
                           "Latitude = +45.0 deg",
                           "",
                           "Table: Monthly Dcs-corrections and sums kWh/m2; Tot_H sums of average "
                           "days",
                           "Month\tDcs\tDir_N\tDir_H\tDif_H\tTot_H\tExt_H\t<Tot_H>"};
    // The rows below are read by index, so a legend that is too short has to end the test here.
    ASSERT_GE(lines.size(), head.size() + 12 + 4);
    EXPECT_EQ(lines.mid(0, head.size()), head);
    double year[5] = {};
    for (int m = 1; m <= 12; ++m) {
        const auto s = MonthSums(m, 45.0);
        // The row shows the month from 1, while GetMonthMean takes it from 0.
        QString row =
            QString::asprintf("%i\t%.2f", m, g_climateWndClimate.GetMonthMean(m - 1, ATM_DCS));
        for (int k = 0; k < 5; ++k) {
            row += QString::asprintf("\t%.0f", s[k]);
            // The unrounded sums are added up and rounded once at the end, so the yearly figure
            // may differ from the total of the printed months. Two months of 10.4 print as 10 and
            // 10, but their sum of 20.8 prints as 21.
            year[k] += s[k];
        }
        // The last column is the mean per day: the month's total divided by its number of days.
        row += QString::asprintf("\t%.2f", s[3] / DaysInMonth(m));
        EXPECT_EQ(lines[head.size() + m - 1], row) << "month " << m;
    }
    QString yearly;
    // Each number brings its tab in front, so the yearly row starts with an empty cell under
    // "Year".
    for (double v : year)
        yearly += QString::asprintf("\t%.0f", v);
    // Five elements are taken: a blank line, the title, the header, the numbers, and the empty
    // piece left after the last line break.
    EXPECT_EQ(lines.mid(head.size() + 12, 5),
              (QStringList{"", "Table: Yearly sums kWh/m2",
                           "Year\tDir_N\tDir_H\tDif_H\tTot_H\tExt_H", yearly, ""}));
    EXPECT_EQ(lines.size(), head.size() + 12 + 5);
}

TEST_F(ClimateWindow, PageOneShowsTheMonthlyBirdData) {
    Key(Qt::Key_1);
    ASSERT_EQ(window->GetPage(), 1);
    EXPECT_EQ(window->FuncCount(), 7);
    EXPECT_EQ(window->YAxis(), (CAxisRange{0, 1.5, 15}));
    // Wt is drawn at a tenth and tabulated true.
    EXPECT_NEAR(window->Value(4, 10), 0.1 * g_climateWndClimate.GetDaily(10, ATM_WT), 1e-12);
    EXPECT_EQ(window->GetValueText(4, 10),
              QString::asprintf("%.3f", g_climateWndClimate.GetDaily(10, ATM_WT)));
    // Point 0 is 1 January, which is day 1 for the irradiance function.
    EXPECT_NEAR(window->Value(1, 0), ExtraterrestrialIrradiance(1), 1e-12);
    const QStringList lines = LegendLines();
    const int table = lines.indexOf(QStringLiteral("Month\tPr\tOz\tWt\tBT\tGA"));
    // indexOf gives -1 when the header is not found. Asking for more than 0 also makes the access
    // to the line before it valid.
    ASSERT_GT(table, 0);
    EXPECT_EQ(lines[table - 1], QStringLiteral("Table: Bird Model monthly data"));
    EXPECT_EQ(lines.mid(1, 13),
              (QStringList{"Page 1: Extraterrestrial kW/m2", "", "Argument: DOY -- day of year", "",
                           "Curves: ", "1) Ext", "2) Pr", "3) Oz", "4) 0.1*Wt", "5) BT", "6) GA",
                           "", "Mode: month spline"}));
    for (int m = 0; m < 12; ++m) {
        QString row = QString::asprintf("%i", m + 1);
        // The parameter numbers 0 to 4 follow the order of the header columns, from Pr to GA.
        for (int p = 0; p < 5; ++p)
            row += QString::asprintf("\t%.2f", g_climateWndClimate.GetMonthMean(m, p));
        EXPECT_EQ(lines[table + 1 + m], row);
    }
    // The table holds the true January Wt of 1.40, although the curve is drawn at 0.14.
    EXPECT_TRUE(lines[table + 1].contains(QStringLiteral("\t1.40\t")));
    // 'M': const month gives the entered values and step functions by month.
    Key(Qt::Key_M);
    EXPECT_EQ(g_nClimateMonthMode, 2);
    // Points 0 and 30 are the first and last day of January. In this mode both equal the entered
    // value exactly, so plain equality is enough and no tolerance is needed.
    EXPECT_EQ(window->Value(2, 0), window->Value(2, 30));
    EXPECT_EQ(window->Value(2, 0), g_climateWndClimate.GetMonthly(0, ATM_PR));
    EXPECT_TRUE(Legend().contains(QStringLiteral("Mode: const month\r\n")));
}

TEST_F(ClimateWindow, PageTwoSunnyHoursAndTheYearlyLine) {
    Key(Qt::Key_2);
    // The cells and columns checked below depend on this page having eight columns.
    ASSERT_EQ(window->FuncCount(), 8);
    EXPECT_EQ(window->GetFuncName(2), QStringLiteral("E > 0"));
    EXPECT_EQ(window->GetFuncFormat(3), QStringLiteral("%-.2f"));
    // At latitude 45 the longest day is about 15.4 hours: [0, 16] in 8.
    EXPECT_EQ(window->YAxis(), (CAxisRange{0, 16, 8}));
    const QStringList lines = LegendLines();
    const int table =
        lines.indexOf(QStringLiteral("Month\tProb\tE> 0\tE>15\tE>30\tE>45\tE>60\tE>75\t<Hours>"));
    ASSERT_GT(table, 0);
    // The monthly hours: the month's day lengths times its probability of a clear sky.
    for (int m = 1; m <= 12; ++m) {
        double hours = 0;
        for (int d = FirstDoyOfMonth(m); d <= LastDoyOfMonth(m); ++d)
            hours += DayLength(45.0, d);
        // The summed day lengths are multiplied once by the month's mean probability, not day by
        // day.
        hours *= g_climateWndClimate.GetMonthMean(m - 1, ATM_PROB);
        // Row m of the table stands m lines below its header, so no offset for January is needed.
        const QStringList cells = lines[table + m].split(QLatin1Char('\t'));
        ASSERT_EQ(cells.size(), 9);
        EXPECT_EQ(cells[0], QString::number(m));
        EXPECT_EQ(cells[2], QString::asprintf("%.0f", hours));
        EXPECT_EQ(cells[8], QString::asprintf("%.2f", hours / DaysInMonth(m)));
    }
    // The two headers differ in spacing, "E> 0" by month and "E>0" by year. The search compares
    // whole lines, so it cannot stop at the monthly table.
    const int year =
        lines.indexOf(QStringLiteral("Year\tProb\tE>0\tE>15\tE>30\tE>45\tE>60\tE>75\tTot_H"));
    ASSERT_GT(year, table);
    EXPECT_EQ(lines[year - 1],
              QStringLiteral(
                  "Table: Yearly probability (%), sunny hours graded by E, and Tot_H sum kWh/m2"));
    // Index 3 of MonthSums is Tot_H. The months are added unrounded, as the yearly line has to do
    // as well.
    double tot = 0;
    for (int m = 1; m <= 12; ++m)
        tot += MonthSums(m, 45.0)[3];
    const QStringList cells = lines[year + 1].split(QLatin1Char('\t'));
    ASSERT_EQ(cells.size(), 9);
    // The row begins with a tab, which leaves the cell under "Year" empty.
    EXPECT_EQ(cells[0], QString());
    EXPECT_EQ(cells[1], CWndFunc_GlobeRad::YearlyProbabilityText());
    EXPECT_EQ(cells[8], QString::asprintf("%.0f", tot));

    // Higher latitudes widen the axis: 50 degrees [0, 20], 70 degrees [0, 24].
    g_climateWndLatitude.SetValue(50);
    // The latitude was set directly and the window has not heard of it. Pressing 'M' twice makes
    // it compute its curves and axis again and returns to the month mode it had.
    Key(Qt::Key_M);
    Key(Qt::Key_M);
    EXPECT_EQ(window->YAxis(), (CAxisRange{0, 20, 10}));
    g_climateWndLatitude.SetValue(70);
    Key(Qt::Key_M);
    Key(Qt::Key_M);
    // At 70 degrees the sun stays up all day in midsummer, so the axis has to reach the full 24
    // hours.
    EXPECT_EQ(window->YAxis(), (CAxisRange{0, 24, 12}));
}

TEST_F(ClimateWindow, YearlyProbabilityText) {
    for (int m = 0; m < 12; ++m)
        g_climateWndClimate.SetMonthly(m, ATM_PROB, 1.0);
    // With const month the entered values count as they stand, so twelve equal months must give
    // that same value for the year.
    g_nClimateMonthMode = 2;
    // A full 100 is printed without decimals, whereas 50 has one.
    EXPECT_EQ(CWndFunc_GlobeRad::YearlyProbabilityText(), QStringLiteral("100"));
    for (int m = 0; m < 12; ++m)
        g_climateWndClimate.SetMonthly(m, ATM_PROB, 0.5);
    EXPECT_EQ(CWndFunc_GlobeRad::YearlyProbabilityText(), QStringLiteral("50.0"));
}

TEST_F(ClimateWindow, CursorKeysAndTheLock) {
    // Pages 2 and 3: row 0 is the latitude; Up steps it by one degree.
    Key(Qt::Key_2);
    Key(Qt::Key_Up);
    // One step up from the starting latitude of 45.
    EXPECT_EQ(g_climateWndLatitude.value, 46.0);
    EXPECT_TRUE(Legend().contains(QStringLiteral("Latitude = +46.0 deg")));
    // Right leaves the latitude row for the first month, and Up and Down then change that month's
    // Prob and no longer the latitude.
    Key(Qt::Key_Right); // January
    EXPECT_EQ(g_nClimateRow, 1);
    EXPECT_EQ(g_nClimateCursor, 1);
    const double prob = g_climateWndClimate.GetMonthly(0, ATM_PROB);
    Key(Qt::Key_Down);
    EXPECT_LT(g_climateWndClimate.GetMonthly(0, ATM_PROB), prob);
    Key(Qt::Key_Left);
    // The second Left finds the cursor already on row 0 and changes nothing. The cell cursor stays
    // at 1, since it has no latitude position.
    Key(Qt::Key_Left);
    EXPECT_EQ(g_nClimateRow, 0);
    EXPECT_EQ(g_nClimateCursor, 1);

    // Locked, Up and Down change nothing; 'M' still works.
    Key(Qt::Key_L);
    EXPECT_TRUE(g_bClimateLocked);
    Key(Qt::Key_Up);
    EXPECT_EQ(g_climateWndLatitude.value, 46.0);
    Key(Qt::Key_M);
    EXPECT_EQ(g_nClimateMonthMode, 2);
    EXPECT_TRUE(Legend().endsWith(QStringLiteral("\r\n")));
    // Unlocks again; otherwise the Up key further down could not change Oz.
    Key(Qt::Key_L);

    // Page 1: the cursor runs over 60 cells, PgDn moves a parameter row down.
    Key(Qt::Key_1);
    Key(Qt::Key_PageDown); // Oz of January
    // Cells are numbered 12 * parameter + month, with the parameter counted from 0: January of Oz
    // is 12 * 1 + 1 = 13. The row is the month within that block, so cell 12 gives row 12 and cell
    // 14 gives row 2.
    EXPECT_EQ(g_nClimateCursor, 13);
    EXPECT_EQ(g_nClimateRow, 1);
    Key(Qt::Key_Left); // cell 12: December of Pr
    EXPECT_EQ(g_nClimateCursor, 12);
    EXPECT_EQ(g_nClimateRow, 12);
    Key(Qt::Key_Right);
    Key(Qt::Key_Right); // Oz of February
    EXPECT_EQ(g_nClimateRow, 2);
    const double oz = g_climateWndClimate.GetMonthly(1, ATM_OZ);
    Key(Qt::Key_Up);
    // One step changes Oz by 0.01. The tolerance allows for rounding in the binary sum.
    EXPECT_NEAR(g_climateWndClimate.GetMonthly(1, ATM_OZ), oz + 0.01, 1e-9);
    // From cell 14 the key moves to 26, 38 and 50. A further step would give 62, beyond the 60
    // cells, so the last two presses have no effect.
    for (int i = 0; i < 5; ++i)
        Key(Qt::Key_PageDown);
    EXPECT_EQ(g_nClimateCursor, 50); // GA of February, the last row
    Key(Qt::Key_PageUp);
    EXPECT_EQ(g_nClimateCursor, 38);
}

TEST_F(ClimateWindow, MeanDayChangesCurvesButNotSums) {
    const QString before = Legend();
    // Point 170 is 20 June. Mean cloudiness must lower the direct irradiance drawn there.
    const double dirN = window->Value(2, 170);
    Key(Qt::Key_V);
    EXPECT_TRUE(g_bClimateMeanDay);
    EXPECT_LT(window->Value(2, 170), dirN);
    const QString after = Legend();
    EXPECT_NE(before, after);
    QString expected = before;
    // The old legend with just this heading exchanged has to equal the new one. This proves that
    // the monthly and yearly sums in the tables do not depend on the 'V' mode.
    expected.replace(QStringLiteral("Curves (100% clear sky): "),
                     QStringLiteral("Curves (mean cloudiness): "));
    EXPECT_EQ(after, expected);
    // 'V' only on page 3.
    Key(Qt::Key_2);
    Key(Qt::Key_V);
    // Still true: the press on page 2 did not switch it back.
    EXPECT_TRUE(g_bClimateMeanDay);
}

TEST_F(ClimateWindow, BirdKeyAsksAndCopiesTheAtmosphere) {
    // Moves the Bird model to a preset first, so the test does not rest on the state both windows
    // start with.
    g_birdWndModel.SetUSS();
    const CClimate before = g_climateWndClimate;
    Key(Qt::Key_B); // the Bird window is closed: nothing
    EXPECT_TRUE(dialogs->Requests().empty());
    host->birdFrame = &birdFrame;
    Key(Qt::Key_2);
    Key(Qt::Key_B); // not on page 2
    EXPECT_TRUE(dialogs->Requests().empty());
    Key(Qt::Key_3);
    // The answer has to be queued before the key, because the question is asked and answered while
    // the key is being handled.
    dialogs->PushAnswer(IDialogs::Answer::No);
    Key(Qt::Key_B);
    ASSERT_EQ(dialogs->Requests().size(), 1u);
    EXPECT_EQ(
        dialogs->Requests()[0].text,
        QStringLiteral("Do you want to load the climate data\nfrom 'Bird Clear Sky Model' "
                       "window\nuniformly to all months\nof the 'Climate and Irradiance' window?"));
    EXPECT_EQ(dialogs->Requests()[0].buttons, IDialogs::Buttons::YesNo);
    EXPECT_EQ(dialogs->Requests()[0].icon, IDialogs::Icon::Question);
    EXPECT_EQ(g_climateWndClimate, before);
    dialogs->PushAnswer(IDialogs::Answer::Yes);
    Key(Qt::Key_B);
    // Each of the twelve months gets the same Bird values, while Prob, which is not taken from the
    // Bird window, keeps what it had before.
    for (int m = 0; m < 12; ++m) {
        EXPECT_DOUBLE_EQ(g_climateWndClimate.GetMonthly(m, ATM_PR), g_birdWndModel.GetPr());
        EXPECT_DOUBLE_EQ(g_climateWndClimate.GetMonthly(m, ATM_WT), g_birdWndModel.GetWt());
        EXPECT_DOUBLE_EQ(g_climateWndClimate.GetMonthly(m, ATM_PROB),
                         before.GetMonthly(m, ATM_PROB));
    }
}

TEST_F(ClimateWindow, FromAndToTheScene) {
    // Makes the scene's table differ from the window's in June (months count from 0), so that it
    // is visible which table was copied.
    scene.Climate().SetMonthly(5, ATM_PROB, 0.2);
    const CClimate sceneClimate = scene.Climate();
    const CClimate mine = g_climateWndClimate;
    const QString fromQuestion = QStringLiteral(
        "Do you want to load the climate data\nand the geographical latitude\nfrom "
        "the latest active scene\n'house.kv1'\nto the 'Climate and Irradiance' window?");
    const QString toQuestion =
        QStringLiteral("Do you want to transfer the climate data\n(but not the geographical "
                       "latitude)\nfrom the 'Climate and Irradiance' window\nto the latest active "
                       "scene\n'house.kv1'?");
    // The two refusals come first, so whatever has changed after the loop is the work of the final
    // Yes.
    struct {
        int key;
        IDialogs::Answer answer;
    } cases[] = {{Qt::Key_F, IDialogs::Answer::No},
                 {Qt::Key_T, IDialogs::Answer::No},
                 {Qt::Key_F, IDialogs::Answer::Yes}};
    for (const auto& c : cases) {
        // Clearing drops the messages of the previous round; without it the check for exactly one
        // message would fail from the second round on.
        dialogs->Clear();
        dialogs->PushAnswer(c.answer);
        Key(c.key);
        ASSERT_EQ(dialogs->Messages().size(), 1u);
        EXPECT_EQ(dialogs->Messages()[0], c.key == Qt::Key_F ? fromQuestion : toQuestion);
    }
    // Only the last, 'F' with Yes, changed anything: the window took the scene's data.
    EXPECT_EQ(g_climateWndLatitude.value, 52.0);
    EXPECT_EQ(g_climateWndClimate, sceneClimate);
    EXPECT_EQ(host->modified, 0);
    EXPECT_TRUE(host->events.empty());
    EXPECT_TRUE(Legend().contains(QStringLiteral("Latitude = +52.0 deg")));

    // 'T' with Yes: the scene takes the window's table (not its latitude), the document is
    // modified and event 411 goes out.
    g_climateWndClimate = mine;
    // Moves the window's latitude away from the scene's 52, to show that 'T' leaves the scene's
    // value alone.
    g_climateWndLatitude.SetValue(10);
    dialogs->Clear();
    dialogs->PushAnswer(IDialogs::Answer::Yes);
    Key(Qt::Key_T);
    EXPECT_EQ(scene.Climate(), mine);
    EXPECT_EQ(scene.GetLatitude(), 52.0);
    EXPECT_EQ(host->modified, 1);
    EXPECT_EQ(host->events, std::vector<int>{411});

    // Without a scene, or with an empty one, neither key asks.
    dialogs->Clear();
    CGSc empty;
    // The host points to a local scene here. It is set to null further down, so it does not keep
    // that pointer after the test returns.
    host->scene = &empty;
    Key(Qt::Key_F);
    Key(Qt::Key_T);
    host->scene = nullptr;
    Key(Qt::Key_F);
    Key(Qt::Key_T);
    EXPECT_TRUE(dialogs->Requests().empty());
}

TEST_F(ClimateWindow, RightClickTurnsThePages) {
    // The window starts on page 3, so the first click leads to page 1.
    window->OnRButtonDown();
    EXPECT_EQ(g_nClimatePage, 1);
    EXPECT_EQ(window->FuncCount(), 7);
    window->OnRButtonDown();
    EXPECT_EQ(g_nClimatePage, 2);
    EXPECT_EQ(window->FuncCount(), 8);
    EXPECT_EQ(window->XAxis(), (CAxisRange{1, 365, 12}));
    window->OnRButtonDown();
    EXPECT_EQ(g_nClimatePage, 3);
}

TEST_F(ClimateWindow, TheLatitudeRowOrAMonthCellIsHighlighted) {
    // Row 0: the latitude line of the block (its fourth line) and no month cell.
    QImage image(window->size(), QImage::Format_RGB32);
    window->PaintInto(image);
    const int h = window->LineHeight();
    // The block of text starts 25 pixels below the top margin, and its fourth line begins three
    // line heights further down.
    const int blockLine4 = window->MarginY() + 25 + 3 * h;
    std::vector<int> rows = YellowRows(image);
    ASSERT_FALSE(rows.empty());
    EXPECT_GE(rows.front(), blockLine4);
    EXPECT_LT(rows.back(), blockLine4 + h);
    // January's Dcs cell: a band in the first twelfth of the plot, in the table.
    Key(Qt::Key_Right);
    window->PaintInto(image);
    rows = YellowRows(image);
    ASSERT_FALSE(rows.empty());
    // The table is taken as eight lines centred in the height of the image, with the highlighted
    // cell in its second line. At a height of 700 and lines of 15, it starts at (700 - 120) / 2 =
    // 290, and the yellow must lie in rows 305 to 319.
    const int tableTop = (image.height() - 8 * h) / 2;
    EXPECT_GE(rows.front(), tableTop + h);
    EXPECT_LT(rows.back(), tableTop + 2 * h);
    // Each month takes a twelfth of the plot width: with 840 pixels January's cell ends 70 pixels
    // right of the margin. Yellow beyond that would mean that a neighbouring month was marked too.
    const int cellRight = window->MarginX() + window->PlotW() / 12;
    for (int y : rows)
        for (int x = cellRight + 1; x < image.width(); ++x)
            ASSERT_NE(image.pixel(x, y) & 0xffffff, 0xffff00u) << x << "," << y;
}

} // namespace
} // namespace korvel
