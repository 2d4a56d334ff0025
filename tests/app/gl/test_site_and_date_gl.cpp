// The site and the date of a scene in the running program: the Geography dialog through the
// dialog seam, the latitude key and spin with their limits and the lock, the day and month
// keys and spins of the 3D view with their wraps, the sun that follows the day, and what each
// of them does to the modified flag and which scene event it sends; the Solar Day window that
// shows the active view's new day, and the Solar Year window that sets the scene's sun back
// to it.

#include "app/AppHarness.h"
#include "app/CollectorWindowsRun.h"
#include "support/WaitFor.h"

#include "app/CDlgGeography.h"
#include "app/CGScStatusBar.h"
#include "app/CSpinButton.h"
#include "foundation/SunTime.h"
#include "framework/ui/CCmdUI.h"
#include "framework/ui/NumberText.h"
#include "render/gl/ViewKeys.h"
#include "render/view/CGScView3D.h"
#include "scene/CGOb_RArrI.h"
#include "scene/SceneSite.h"

#include <QAction>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QToolBar>

#include <functional>
#include <string>
#include <vector>

namespace korvel::test {
namespace {

// What the scripted user does in the Geography dialog: the texts typed into the three edits
// (null: left as shown), the two check boxes (-1: left), and OK or Cancel.
struct GeographyInput {
    const char* longitude = nullptr;
    const char* latitude = nullptr;
    const char* timeZone = nullptr;
    int lock = -1;
    int summer = -1;
    bool ok = true;
};

// Plays the dialog; `shown` gets the edits' texts as the dialog showed them. A dialog that
// refuses OK stays open, and the user then cancels it.
std::function<int(QDialog&)> Play(const GeographyInput& in, QStringList* shown = nullptr) {
    return [in, shown](QDialog& d) {
        auto& g = dynamic_cast<CDlgGeography&>(d);
        if (shown)
            *shown = {g.LongitudeEdit()->text(), g.LatitudeEdit()->text(), g.TimeZoneEdit()->text(),
                      g.LatitudeLockBox()->isChecked() ? QStringLiteral("locked")
                                                       : QStringLiteral("free"),
                      g.SummerTimeBox()->isChecked() ? QStringLiteral("summer")
                                                     : QStringLiteral("winter")};
        if (in.longitude)
            g.LongitudeEdit()->setText(QString::fromLatin1(in.longitude));
        if (in.latitude)
            g.LatitudeEdit()->setText(QString::fromLatin1(in.latitude));
        if (in.timeZone)
            g.TimeZoneEdit()->setText(QString::fromLatin1(in.timeZone));
        if (in.lock >= 0)
            g.LatitudeLockBox()->setChecked(in.lock != 0);
        if (in.summer >= 0)
            g.SummerTimeBox()->setChecked(in.summer != 0);
        if (!in.ok) {
            g.reject();
            return int(QDialog::Rejected);
        }
        g.accept();
        if (g.result() != QDialog::Accepted) {
            g.reject();
            return int(QDialog::Rejected);
        }
        return int(QDialog::Accepted);
    };
}

class SiteAndDate : public ::testing::Test {
protected:
    void SetUp() override {
        if (!HasViewGL())
            GTEST_SKIP() << "no OpenGL context with 8 stencil bits";
        run = std::make_unique<AppRun>(tree);
        ASSERT_TRUE(run->Start({QStringLiteral("-nothing")}));
        Open(tree.ExamplePath(QStringLiteral("house.kv1")));
    }
    void TearDown() override {
        if (counter && doc)
            doc->RemoveView(counter.get());
        counter.reset();
        run.reset();
    }
    void Open(const QString& path) {
        ASSERT_TRUE(QFileInfo::exists(path));
        doc = run->Open(path);
        ASSERT_TRUE(doc);
        view = AppRun::FrameOf(doc)->GetView3D();
        ASSERT_TRUE(view);
        ASSERT_EQ(run->bars().GetActiveView3D(), view);
        ASSERT_GT(Scene().GetCount(), 0);
        doc->SetModifiedFlag(false);
        run->OpenSolarSinks();
        run->dialogs->Clear();
    }
    CGSc& Scene() const { return doc->GetScene(); }
    CountingView& Counter() {
        if (!counter) {
            counter = std::make_unique<CountingView>();
            doc->AddView(counter.get());
        }
        return *counter;
    }
    bool Geography(const GeographyInput& in, QStringList* shown = nullptr) {
        run->dialogs->PushDialog(Play(in, shown));
        const bool done = run->main()->Router().Execute(ID_GEOGRAPHY);
        Pump();
        return done;
    }
    QString Pane(int pane) {
        run->main()->Router().RunUpdatePass();
        return run->bars().GetStatusBar()->PaneText(pane);
    }
    CUVec ViewSun() const {
        return SunVector(Scene().GetLatitude(), view->m_nDay, view->m_dSolarHours);
    }

    InstallTree tree;
    std::unique_ptr<AppRun> run;
    CGScDoc* doc = nullptr;
    CGScView3D* view = nullptr;
    std::unique_ptr<CountingView> counter;
};

TEST_F(SiteAndDate, TheGeographyCommandIsOnTheMenuAndTheSunToolbar) {
    QAction* action = run->main()->CommandAction(ID_GEOGRAPHY);
    EXPECT_EQ(action->text(), QStringLiteral("Geography..."));
    EXPECT_EQ(action->statusTip(),
              QStringLiteral("Open the 'Geography' dialog to set the scene longitude/latitude"));
    EXPECT_EQ(action->toolTip(), QStringLiteral("Set longitude/latitude"));
    EXPECT_TRUE(run->main()->FindMenu(QStringLiteral("3D View"))->actions().contains(action));
    EXPECT_TRUE(run->bars().GetToolBar(CGScCtrlBars::BAND_SUN)->actions().contains(action));
    EXPECT_TRUE(run->main()->Router().QueryState(ID_GEOGRAPHY).IsEnabled());
    // The latest active scene stays the one the dialog edits while a 'solar' frame is active.
    run->AddOtherFrame();
    EXPECT_TRUE(run->main()->Router().QueryState(ID_GEOGRAPHY).IsEnabled());
    // Without a scene there is nothing to edit.
    const std::vector<CDocument*> docs = run->app->GetDocuments();
    for (CDocument* d : docs)
        d->OnCloseDocument();
    Pump();
    ASSERT_EQ(GetActiveScene(), nullptr);
    EXPECT_FALSE(run->main()->Router().QueryState(ID_GEOGRAPHY).IsEnabled());
    doc = nullptr;
}

TEST_F(SiteAndDate, TheGeographyDialogSetsTheSiteOrChangesNothing) {
    Scene().SetLongitude(8.5);
    Scene().SetLatitude(47.375);
    Scene().SetTimeZone(1.0);
    Scene().SetSummerTime(1);
    Scene().SetLatitudeLocked(0);
    const int updates = Counter().updates;

    // OK with a new site.
    QStringList shown;
    ASSERT_TRUE(Geography({"-3.7", " 40.42 ", "-1.5", 1, 0, true}, &shown));
    EXPECT_EQ(shown, (QStringList{"8.5", "47.375", "1", "free", "summer"}));
    ASSERT_EQ(run->dialogs->Requests().size(), 1u);
    EXPECT_EQ(run->dialogs->Requests()[0].text, QStringLiteral("Set Geograpy of the active scene"));
    EXPECT_EQ(SiteOf(Scene()), (CSceneSite{-3.7, 40.42, true, -1.5, false}));
    EXPECT_EQ(Scene().GetSummerStartDay(), 28);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_GT(Counter().updates, updates);
    EXPECT_EQ(run->TakeEvents(), std::vector<int>{SCEVT_SITE_CHANGED});
    EXPECT_EQ(Pane(CGScStatusBar::PANE_LATITUDE), QStringLiteral("+40.4"));

    // The dialog shows the site as it is now; OK without a change and Cancel change nothing.
    doc->SetModifiedFlag(false);
    const CSceneSite site = SiteOf(Scene());
    ASSERT_TRUE(Geography({}, &shown));
    EXPECT_EQ(shown, (QStringList{"-3.7", "40.42", "-1.5", "locked", "winter"}));
    ASSERT_TRUE(Geography({"10", "10", "10", 0, 1, false}));
    for (const char* same : {"40.420", "4.042e1", "+40.42"})
        ASSERT_TRUE(Geography({nullptr, same}));
    EXPECT_EQ(SiteOf(Scene()), site);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_TRUE(run->TakeEvents().empty());
    EXPECT_TRUE(run->dialogs->Messages().empty());
}

TEST_F(SiteAndDate, TheGeographyDialogRefusesBadEntriesWithAMessage) {
    struct Case {
        GeographyInput in;
        const char* says;
    };
    const Case cases[] = {
        {{"181"}, "Longitude: 181 is out of range. Enter a value from -180 to 180 degrees."},
        {{"-180.5"}, "Longitude: -180.5 is out of range"},
        {{nullptr, "90.01"}, "Latitude: 90.01 is out of range. Enter a value from -90 to 90"},
        {{nullptr, nullptr, "-24.5"}, "Time difference: -24.5 is out of range"},
        {{"east"}, "Longitude: 'east' is not a number. Enter a number from -180 to 180 degrees."},
        {{nullptr, "47,5"}, "Latitude: '47,5' is not a number"},
        {{nullptr, ""}, "Latitude: '' is not a number"},
        {{nullptr, nullptr, "1h"}, "Time difference: '1h' is not a number"},
        {{nullptr, nullptr, "nan"}, "Time difference: 'nan' is not a number"},
    };
    const CSceneSite before = SiteOf(Scene());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        run->dialogs->Clear();
        // A good change of another field goes with the bad one: it is not taken either.
        GeographyInput in = c.in;
        in.lock = 1;
        ASSERT_TRUE(Geography(in));
        const std::vector<QString> messages = run->dialogs->Messages();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_TRUE(messages[0].startsWith(QStringLiteral("The geography was not set:\n")));
        EXPECT_TRUE(messages[0].contains(QLatin1String(c.says))) << messages[0].toStdString();
        EXPECT_EQ(SiteOf(Scene()), before);
        EXPECT_FALSE(doc->IsModified());
        EXPECT_TRUE(run->TakeEvents().empty());
    }
    // Two bad entries: one message with a line for each.
    run->dialogs->Clear();
    ASSERT_TRUE(Geography({"x", "-91"}));
    ASSERT_EQ(run->dialogs->Messages().size(), 1u);
    EXPECT_EQ(run->dialogs->Messages()[0],
              QStringLiteral("The geography was not set:\nLongitude: 'x' is not a number. Enter a "
                             "number from -180 to 180 degrees.\nLatitude: -91 is out of range. "
                             "Enter a value from -90 to 90 degrees."));
    // The ends of the ranges are taken.
    ASSERT_TRUE(Geography({"-180", "90", "24"}));
    EXPECT_EQ(SiteOf(Scene()),
              (CSceneSite{-180.0, 90.0, before.latitudeLocked, 24.0, before.summerTime}));
}

TEST_F(SiteAndDate, TheSiteIsSavedAndReadBackByteForByte) {
    ASSERT_TRUE(Geography({"-122.4194", "-33.8651", "10.5", 1, 0}));
    const CSceneSite site = SiteOf(Scene());
    const QString path = tree.File(QStringLiteral("site.kv1"));
    ASSERT_TRUE(doc->OnSaveDocument(path));
    const QByteArray bytes = ReadBytes(path);
    ASSERT_FALSE(bytes.isEmpty());
    doc->OnCloseDocument();
    Pump();

    Open(path);
    EXPECT_EQ(SiteOf(Scene()), site);
    // The dialog shows what was saved; OK without a change leaves the file's bytes alone.
    QStringList shown;
    ASSERT_TRUE(Geography({}, &shown));
    EXPECT_EQ(shown, (QStringList{"-122.4194", "-33.8651", "10.5", "locked", "winter"}));
    EXPECT_FALSE(doc->IsModified());
    const QString again = tree.File(QStringLiteral("again.kv1"));
    ASSERT_TRUE(doc->OnSaveDocument(again));
    EXPECT_EQ(ReadBytes(again), bytes);
}

TEST_F(SiteAndDate, TheLatitudeStepsByKeyAndSpinWithinThePolesUnlessLocked) {
    Scene().SetLatitude(88.5);
    Scene().SetLatitudeLocked(0);
    CGScStatusBar* status = run->bars().GetStatusBar();
    status->clearMessage();
    view->setFocus();
    SendKey(view, Qt::Key_1);
    EXPECT_EQ(view->m_nKeyMode, KEYMODE_LATITUDE);
    struct Step {
        std::function<void()> act;
        double latitude;
        bool changed;
    };
    const Step steps[] = {
        {[&] { SendKey(view, Qt::Key_Up); }, 89.5, true},
        {[&] { run->bars().LatitudeSpin()->Step(1); }, 90.0, true},
        {[&] { SendKey(view, Qt::Key_Up); }, 90.0, false}, // the pole
        {[&] { run->bars().LatitudeSpin()->Step(1); }, 90.0, false},
        {[&] { SendKey(view, Qt::Key_Down); }, 89.0, true},
        {[&] { run->bars().LatitudeSpin()->Step(-1); }, 88.0, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.latitude);
        doc->SetModifiedFlag(false);
        s.act();
        Pump();
        EXPECT_DOUBLE_EQ(Scene().GetLatitude(), s.latitude);
        EXPECT_EQ(doc->IsModified(), s.changed);
        EXPECT_EQ(run->TakeEvents(),
                  s.changed ? std::vector<int>{SCEVT_SITE_CHANGED} : std::vector<int>{});
        EXPECT_EQ(view->m_nKeyMode, KEYMODE_LATITUDE);
        EXPECT_EQ(Pane(CGScStatusBar::PANE_LATITUDE), FormatNumber("%+2.1f", s.latitude));
    }
    EXPECT_NE(status->currentMessage(), QString::fromLatin1(CGScCtrlBars::kLatitudeLockedText));

    // Locked: the key and the spin change nothing and the status bar says why.
    Scene().SetLatitudeLocked(1);
    doc->SetModifiedFlag(false);
    EXPECT_TRUE(run->main()->Router().QueryState(IDC_LATITUDE_SPIN).IsEnabled());
    for (const std::function<void()>& act :
         {std::function<void()>([&] { SendKey(view, Qt::Key_Up); }),
          std::function<void()>([&] { run->bars().LatitudeSpin()->Step(-1); })}) {
        status->clearMessage();
        act();
        Pump();
        EXPECT_DOUBLE_EQ(Scene().GetLatitude(), 88.0);
        EXPECT_EQ(status->currentMessage(), QString::fromLatin1(CGScCtrlBars::kLatitudeLockedText));
    }
    EXPECT_FALSE(doc->IsModified());
    EXPECT_TRUE(run->TakeEvents().empty());
}

TEST_F(SiteAndDate, DayAndMonthStepTheViewAndItsSun) {
    view->setFocus();
    view->m_nTimeMin = 120;
    view->m_dSolarHours = 2.0;
    struct Step {
        std::function<void()> act;
        int day;
        const char* date;
        bool stepped; // a day or month step, which the 'solar' windows hear of
    };
    const Step steps[] = {
        {[&] { SendKey(view, Qt::Key_2); }, 80, "03/21", false}, // the mode only
        {[&] { SendKey(view, Qt::Key_Up); }, 81, "03/22", true},
        {[&] { run->bars().DaySpin()->Step(-1); }, 80, "03/21", true},
        {[&] { SendKey(view, Qt::Key_4); }, 80, "03/21", false},
        {[&] { SendKey(view, Qt::Key_Down); }, 46, "02/15", true},
        {[&] { SendKey(view, Qt::Key_Down); }, 15, "01/15", true},
        {[&] { run->bars().MonthSpin()->Step(-1); }, 349, "12/15", true}, // over the new year
        {[&] { run->bars().MonthSpin()->Step(1); }, 15, "01/15", true},
        {[&] { run->bars().DaySpin()->Step(-1); }, 14, "01/14", true},
        {[&] { view->m_nDay = 365; }, 365, "12/31", false},
        {[&] { run->bars().DaySpin()->Step(1); }, 1, "01/01", true}, // 365 wraps to 1
        {[&] { SendKey(view, Qt::Key_2); }, 1, "01/01", false},
        {[&] { SendKey(view, Qt::Key_Down); }, 365, "12/31", true},
    };
    run->TakeEvents();
    for (const Step& s : steps) {
        SCOPED_TRACE(s.date);
        s.act();
        Pump();
        EXPECT_EQ(view->m_nDay, s.day);
        EXPECT_EQ(Pane(CGScStatusBar::PANE_DATE), QLatin1String(s.date));
        // A new day is the view's own: the document stays as it was; the 'solar' windows
        // hear of it.
        EXPECT_FALSE(doc->IsModified());
        EXPECT_EQ(run->TakeEvents(),
                  s.stepped ? std::vector<int>{SCEVT_VIEW_DAY_CHANGED} : std::vector<int>{});
        EXPECT_EQ(view->m_nTimeMin, 120) << "the time stays";
    }
    // After a step the view draws the sun of its day and time, as a time step does.
    run->bars().DaySpin()->Step(1);
    Pump();
    ASSERT_EQ(view->m_nDay, 1);
    view->RedrawNow();
    Pump();
    EXPECT_EQ(Scene().GetSunDir(), ViewSun());
    int az = 0;
    int el = 0;
    ASSERT_TRUE(view->GetRoundedSunAngles(az, el));
    EXPECT_EQ(Pane(CGScStatusBar::PANE_SUN), FormatNumber("%3i, %2i", az, el));
    EXPECT_EQ(run->TakeEvents(), std::vector<int>{SCEVT_VIEW_DAY_CHANGED});
}

TEST_F(SiteAndDate, ModifiedFlagAndSceneEventsOfEveryControl) {
    struct Row {
        const char* what;
        std::function<void()> act;
        bool modified;
        std::vector<int> events;
    };
    Scene().SetLatitude(45.0);
    const Row rows[] = {
        {"geography OK", [&] { Geography({"5"}); }, true, {SCEVT_SITE_CHANGED}},
        {"geography unchanged", [&] { Geography({}); }, false, {}},
        {"geography cancelled",
         [&] {
             Geography({"6", "7", "8", 1, 0, false});
         },
         false,
         {}},
        {"geography refused", [&] { Geography({"666"}); }, false, {}},
        {"latitude key",
         [&] {
             SendKey(view, Qt::Key_1);
             SendKey(view, Qt::Key_Down);
         },
         true,
         {SCEVT_SITE_CHANGED}},
        {"latitude spin", [&] { run->bars().LatitudeSpin()->Step(1); }, true, {SCEVT_SITE_CHANGED}},
        {"day key",
         [&] {
             SendKey(view, Qt::Key_2);
             SendKey(view, Qt::Key_Up);
         },
         false,
         {SCEVT_VIEW_DAY_CHANGED}},
        {"day spin", [&] { run->bars().DaySpin()->Step(-1); }, false, {SCEVT_VIEW_DAY_CHANGED}},
        {"month key",
         [&] {
             SendKey(view, Qt::Key_4);
             SendKey(view, Qt::Key_Up);
         },
         false,
         {SCEVT_VIEW_DAY_CHANGED}},
        {"month spin", [&] { run->bars().MonthSpin()->Step(1); }, false, {SCEVT_VIEW_DAY_CHANGED}},
        {"time spin", [&] { run->bars().TimeSpin()->Step(1); }, false, {}},
        {"left in latitude mode",
         [&] {
             SendKey(view, Qt::Key_1);
             SendKey(view, Qt::Key_Left);
         },
         false,
         {}},
    };
    view->setFocus();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        doc->SetModifiedFlag(false);
        run->TakeEvents();
        r.act();
        Pump();
        EXPECT_EQ(doc->IsModified(), r.modified);
        EXPECT_EQ(run->TakeEvents(), r.events);
    }
}

TEST_F(SiteAndDate, TwoViewsOfOneSceneShowTwoDays) {
    CGScView3D* first = view;
    ASSERT_TRUE(run->main()->Router().Execute(ID_WINDOW_NEW));
    Pump();
    CGScView3D* second = run->bars().GetActiveView3D();
    ASSERT_NE(second, first);
    ASSERT_EQ(second->GetDocument(), doc);
    run->TakeEvents();
    run->bars().MonthSpin()->Step(1);
    Pump();
    EXPECT_EQ(second->m_nDay, 105);
    EXPECT_EQ(first->m_nDay, 80);
    EXPECT_EQ(run->TakeEvents(), std::vector<int>{SCEVT_VIEW_DAY_CHANGED});
    // The first frame again: the windows follow the active view.
    run->Activate(AppRun::FrameOf(doc, 0));
    EXPECT_EQ(run->bars().GetActiveView3D(), first);
    EXPECT_EQ(Pane(CGScStatusBar::PANE_DATE), QStringLiteral("03/21"));
    // A frame change, which the Solar Day window reads with the first view's day.
    const std::vector<int> events = run->TakeEvents();
    EXPECT_FALSE(events.empty());
    for (const int code : events)
        EXPECT_EQ(code, SCEVT_SCENE_FRAME_CHANGED);
}

// The real Solar Day and Solar Year windows after day steps of the active view.
class SiteAndDateWindows : public CollectorWindowsRun {
protected:
    void SetUp() override {
        if (!HasViewGL())
            GTEST_SKIP() << "no OpenGL context with 8 stencil bits";
        CollectorWindowsRun::SetUp();
        doc = run->New();
        ASSERT_NE(doc, nullptr);
        doc->GetScene().AddObject(
            std::make_unique<CGOb_RArrI>(2, 2, 1.0, 1.0, 0.5, 0.5, 1.0, 30.0));
        view = run->bars().GetActiveView3D();
        ASSERT_NE(view, nullptr);
    }
    // A click on a spin of the 3D View toolbar: the spins follow the active 3D view, so the
    // scene frame comes to the front again (the 'solar' windows were opened over it) and the
    // update of command states enables them.
    void Click(CSpinButton* spin, int delta) {
        run->Activate(AppRun::FrameOf(doc));
        run->main()->Router().RunUpdatePass();
        ASSERT_TRUE(spin->isEnabled());
        spin->Step(delta);
    }
    CGScDoc* doc = nullptr;
    CGScView3D* view = nullptr;
};

TEST_F(SiteAndDateWindows, TheSolarDayWindowShowsTheActiveViewsNewDay) {
    ASSERT_TRUE(Execute(ID_OPEN_SOLAR_DAY));
    ASSERT_NE(Day(), nullptr);
    EXPECT_NE(Day()->MakeLegend().text.find("Date 03/21"), std::string::npos);
    const int runs = Day()->Recalculation().CompletedRuns();
    view->m_nDay = 171;
    Click(bars().DaySpin(), 1);
    Settle();
    EXPECT_EQ(view->m_nDay, 172);
    EXPECT_EQ(SolarDaySettings().day, 172);
    EXPECT_EQ(Day()->ViewSun().day, 172);
    EXPECT_GT(Day()->Recalculation().CompletedRuns(), runs) << "a new shading run for the day";
    const std::string legend = Day()->MakeLegend().text;
    EXPECT_NE(legend.find("Latitude +45.0 deg, Date 06/21"), std::string::npos) << legend;
    // Its curves are those of the new day: the longest day of the year has the most samples.
    EXPECT_EQ(Day()->Sampling().Samples(), CDaySampling::Setup(45.0, 172).Samples());
    EXPECT_GT(Day()->Sampling().Samples(), CDaySampling::Setup(45.0, 80).Samples());
    // The same day again, by a frame change, only repaints.
    const int after = Day()->Recalculation().CompletedRuns();
    bars().NotifySolarWnds(SCEVT_SCENE_FRAME_CHANGED);
    Settle();
    EXPECT_EQ(Day()->Recalculation().CompletedRuns(), after);
}

TEST_F(SiteAndDateWindows, TheSolarYearWindowSetsTheSunBackToTheViewsNewDay) {
    ASSERT_TRUE(Execute(ID_OPEN_SOLAR_YEAR));
    ASSERT_NE(Year(), nullptr);
    CGSc& scene = doc->GetScene();
    view->m_nTimeMin = -90;
    view->m_dSolarHours = -1.5;
    // A run in slices of a few samples, still going when the day changes.
    Year()->Recalculation().SetSliceSampleLimit(3);
    bars().NotifySolarWnds(SCEVT_OBJECT_CREATED);
    ASSERT_TRUE(WaitFor([&] { return Year()->Recalculation().IsRunning(); }));
    Click(bars().MonthSpin(), 1);
    EXPECT_EQ(view->m_nDay, 105);
    Year()->FinishRecalc();
    EXPECT_FALSE(Year()->IsBusy());
    EXPECT_EQ(Year()->ViewSun().day, 105);
    EXPECT_EQ(scene.GetSunDir(), SunVector(scene.GetLatitude(), 105, -1.5));
    EXPECT_NE(scene.GetSunDir(), SunVector(scene.GetLatitude(), 80, -1.5));
}

} // namespace
} // namespace korvel::test
