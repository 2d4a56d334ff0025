// The Solar Day and Solar Year windows against the collector engine: legends, tables and
// curves for scenes with and without collectors, the scene events and what they re-run,
// the keys ('E' with its dialog, 'Y', 'N', pages), bursts of events, closing the scene
// and hostile scenes. The windows reach their scene through a scripted host.

#include "solar/ui/CDlgEfficiency.h"
#include "solar/ui/CWndFunc_DayRad.h"
#include "solar/ui/CWndFunc_YearRad.h"
#include "solar/ui/ISolarHost.h"
#include "solar/ui/SolarLegend.h"

#include "foundation/SunTime.h"
#include "framework/ui/CScriptedDialogs.h"
#include "framework/ui/NumberText.h"
#include "render/view/CGScView3D.h"
#include "scene/CGOb_3D_Box.h"
#include "scene/CGOb_RArrI.h"
#include "scene/CGOb_RArrT.h"
#include "scene/CGSc.h"
#include "scene/ObjectTypeRegistry.h"
#include "solar/engine/CSolarDayCurves.h"
#include "solar/engine/CSolarDayShading.h"
#include "solar/engine/CSolarYearShading.h"
#include "solar/engine/CSolarYearSums.h"
#include "solar/engine/SolarTestScenes.h"
#include "solar/ui/SceneEvents.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QLineEdit>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

namespace korvel {
namespace {

using test::Place;

// What the scripted host answers; the windows' own hosts share it.
struct HostState {
    // Raw pointers throughout: the state owns neither the scene, the view nor the sinks. The
    // fixture owns them, so whoever replaces or destroys one of them has to update these fields as
    // well.
    CGSc* scene = nullptr;
    CGScView3D* view = nullptr;
    QString title;
    int modified = 0;
    // Codes that were sent through a host, in order of sending. Both the tests' own notifications
    // and those the windows send land here, so a test that checks this list must not have sent
    // events of its own before.
    std::vector<int> notified;
    // The windows that are to hear events. Opening a window appends it, and destroying one does
    // not take it out, so the list has to be cleared before another event when a window has gone.
    std::vector<ISceneEventSink*> sinks;
};

// A thin host over a shared HostState. Several hosts can stand over one state: each window owns
// one, and the tests create temporary ones to send events, yet all see the same scene, title and
// counters.
class ScriptedHost : public ISolarHost {
public:
    explicit ScriptedHost(HostState& s) : m_s(s) {}
    CGSc* GetActiveScene() const override { return m_s.scene; }
    CGScView3D* GetActiveView3D() const override { return m_s.view; }
    QString GetActiveSceneFrameTitle() const override { return m_s.title; }
    void SetActiveDocumentModified() override { ++m_s.modified; }
    // Records the code first and then calls the sinks directly, in the order the windows were
    // opened. Delivery is synchronous: when this returns, each sink has handled the event, but
    // work it put off to the event loop is still pending.
    int NotifySolarWnds(int code) override {
        m_s.notified.push_back(code);
        for (ISceneEventSink* sink : m_s.sinks)
            sink->OnSceneEvent(code);
        return code;
    }
    QMdiSubWindow* GetBirdModelFrame() const override { return nullptr; }

private:
    HostState& m_s;
};

// Creates an object with its class's default dimensions, by class name. The registry lives only
// for this call, and the caller owns the object.
std::unique_ptr<CGOb> DefaultObject(const char* className) {
    const ObjectTypeRegistry types;
    return types.CreateObjectOfType(types.FindClass(className));
}

// The scenes of the legend tests.
void NoCollectors(CGSc& s) {
    Place(s, std::make_unique<CGOb_3D_Box>(4.0, 4.0, 3.0), 0.0, 0.0);
}
// The smallest collector field: 1 x 1 shields of 1 m x 1 m. Its area is exactly 1 m2, which gives
// the singular legend text "1 shield * 1.00 m * 1.00 m = 1.00 m2".
void OneCollector(CGSc& s) {
    Place(s, std::make_unique<CGOb_RArrI>(1, 1, 1.0, 1.0, 0.5, 0.5, 1.0, 30.0), 0.0, 0.0);
}
// One array with default dimensions and a box 8 m to its south as an obstacle. Most event and key
// tests use this scene because it has both a system and something that shades it.
void DefaultArray(CGSc& s) {
    Place(s, DefaultObject("CGOb_RArrI"), 0.0, 0.0);
    Place(s, std::make_unique<CGOb_3D_Box>(3.0, 1.0, 4.0), 0.0, -8.0);
}
void TrackingArray(CGSc& s) {
    Place(s, DefaultObject("CGOb_RArrT"), 0.0, 0.0);
    Place(s, DefaultObject("CGOb_RArrI"), 10.0, 0.0); // not a member: an obstacle
}
// A 3 x 3 field whose shields have a width of 0, so its area is 0. The system still counts one
// member, which takes the legends and curves through divisions and logarithms with a zero area.
void ZeroArea(CGSc& s) {
    Place(s, std::make_unique<CGOb_RArrI>(3, 3, 0.0, 1.0, 0.5, 0.5, 1.0, 30.0), 0.0, 0.0);
}

// Owns the scene, the view and the two windows, and leads them to the same HostState. A test
// normally calls UseScene, opens one or both windows, sends events or keys, and lets Drain finish
// the pending work before it looks at results.
class CollectorWindows : public ::testing::Test {
protected:
    void SetUp() override {
        // Both settings objects are program-wide and keep the page, sky mode and day count that
        // keys have chosen. They are reset before and after each test so that no test starts on a
        // page another one left.
        SolarDaySettings() = CSolarDaySettings{};
        SolarYearSettings() = CSolarYearSettings{};
        // Ownership goes to the installed dialogs right away; the raw pointer remains for queuing
        // answers and reading requests. It must not be used after TearDown has put the previous
        // dialogs back.
        m_dialogs = new CScriptedDialogs;
        m_previous = InstallUiDialogs(std::unique_ptr<IDialogs>(m_dialogs));
        view = std::make_unique<CGScView3D>();
        // Day 172 is the 06/21 of the legend texts, and the sun stands one hour from solar noon.
        // Tests compare the scene's sun direction with this pair to see that a run has put the
        // view's sun back.
        view->m_nDay = 172;
        view->m_dSolarHours = 1.0;
    }
    void TearDown() override {
        // The windows go first, while the scene, the view and the scripted dialogs still exist.
        // The sinks in the host are stale from here on, so no event may follow.
        day.reset();
        year.reset();
        InstallUiDialogs(std::move(m_previous));
        SolarDaySettings() = CSolarDaySettings{};
        SolarYearSettings() = CSolarYearSettings{};
    }

    // A scene of the given build at a latitude, active in the host.
    void UseScene(void (*build)(CGSc&), double latitude = 48.0) {
        // The new scene is allocated while the old one is still alive, so the two have different
        // addresses. The old one is freed by the assignment below. No event is sent: with windows
        // open, the test itself has to send one afterwards to bring them to the new scene.
        auto next = std::make_unique<CGSc>();
        build(*next);
        next->SetLatitude(latitude);
        scene = std::move(next);
        host.scene = scene.get();
        host.view = view.get();
        host.title = QStringLiteral("street.kv1");
    }
    // Opens the window, gives it a size for painting, registers it for events and waits for its
    // first result. The scene and the view's day therefore have to be in place before the call. A
    // test that wants to see the window before its first result must build it by hand.
    void OpenDay() {
        day = std::make_unique<CWndFunc_DayRad>(std::make_unique<ScriptedHost>(host));
        day->resize(700, 500);
        host.sinks.push_back(day.get());
        Drain();
    }
    void OpenYear() {
        year = std::make_unique<CWndFunc_YearRad>(std::make_unique<ScriptedHost>(host));
        year->resize(700, 500);
        host.sinks.push_back(year.get());
        Drain();
    }
    void Drain() {
        // The count is a limit against waiting for ever. If it is reached, Drain returns without
        // reporting anything, and the expectations that follow see a window that is still busy. A
        // window that is not open counts as idle.
        for (int k = 0; k < 1000000; ++k) {
            const bool busy = (day && day->IsBusy()) || (year && year->IsBusy());
            if (!busy)
                break;
            QCoreApplication::processEvents();
        }
    }
    // Runs the windows' zero timers one turn at a time until the condition holds (a bounded
    // number of turns; the sample limit of the slices decides where a run stands).
    template <class Pred> static bool TurnUntil(Pred done) {
        // The condition is looked at before each turn, so the loop stops at the first turn that
        // makes it true. Callers have to assert the result, since running out of turns is reported
        // only by the return value.
        for (int k = 0; k < 100000 && !done(); ++k)
            QCoreApplication::processEvents();
        return done();
    }
    // Sends a code through a temporary host on the shared state and waits until the windows are
    // idle. Tests that need the state between the event and its result call NotifySolarWnds
    // themselves instead.
    void Event(int code) {
        ScriptedHost(host).NotifySolarWnds(code);
        Drain();
    }
    // Paints the window off screen (every legend path runs under the sanitizers).
    static void Paint(CWndFunc& w) {
        // The image takes the window's own size, so a window needs its resize before it is
        // painted.
        QImage image(w.size(), QImage::Format_RGB32);
        w.PaintInto(image);
    }
    // The engine's call counter runs on over the window's whole life. One run is seen as a
    // difference: after a second identical run the count is twice that of the first.
    long long DayCalls() const { return day->Engine().GetStats().calls; }
    long long YearCalls() const { return year->Engine().GetStats().calls; }

    // Declared before the windows so that it is destroyed after them: each window's ScriptedHost
    // holds a reference to this object.
    HostState host;
    std::unique_ptr<CGSc> scene;
    std::unique_ptr<CGScView3D> view;
    std::unique_ptr<CWndFunc_DayRad> day;
    std::unique_ptr<CWndFunc_YearRad> year;
    CScriptedDialogs* m_dialogs = nullptr;
    std::unique_ptr<IDialogs> m_previous;
};

// A plain substring search, so a legend word that contains "inf" or "nan" would count as a hit
// too. Keep such words out of the scene names and legend texts checked with it.
bool HasNan(const std::string& s) {
    return s.find("nan") != std::string::npos || s.find("inf") != std::string::npos;
}

// One scene with what both windows must say about it: members is the expected size of the
// collector system, and systemLine is the first block line of the legend.
struct SceneCase {
    const char* name;
    void (*build)(CGSc&);
    int members;
    const char* systemLine;
};

class CollectorWindowScenes : public CollectorWindows,
                              public ::testing::WithParamInterface<SceneCase> {};

// The window's curves and legend are exactly those of one synchronous engine run.
TEST_P(CollectorWindowScenes, DayWindowShowsTheEngineResults) {
    // The expected numbers are computed here from the same scene with a separate system and
    // engine. The comparisons are exact, not within a tolerance, because both sides go through the
    // same arithmetic in the same order.
    const SceneCase& c = GetParam();
    UseScene(c.build);
    OpenDay();
    const CViewSunTime sun{172, 1.0};

    CCollectorSystem sys;
    sys.Build(scene.get());
    CShadingEngine engine;
    const CDaySampling sampling = CDaySampling::Setup(48.0, 172);
    CSolarDayShading shading;
    shading.Run(sys, engine, 48.0, sun, sampling);
    // A run moves the scene's sun from sample to sample. Once it is over, the sun must be back at
    // the view's day and hour, or the 3D view would show the shadows of the last sample.
    if (sys.HasSystem()) {
        EXPECT_EQ(scene->GetSunDir(), SunVector(48.0, 172, 1.0));
    }
    EXPECT_EQ(day->HasSystem(), sys.HasSystem());
    EXPECT_EQ(static_cast<int>(sys.GetMembers().size()), c.members);

    for (int page = 1; page <= 3; ++page) {
        SCOPED_TRACE(page);
        // Qt's digit keys have consecutive codes, so Key_0 + 2 is Key_2. Pages are thus chosen
        // through the same key handler a user reaches.
        day->OnKeyDown(Qt::Key_0 + page);
        ASSERT_EQ(day->GetPage(), page);
        CBirdModel bird;
        CSolarDayInputs in;
        in.page = page;
        in.latitude = 48.0;
        in.day = 172;
        in.hasSystem = sys.HasSystem();
        in.efficiency = sys.GetEfficiency();
        in.area = sys.GetArea();
        CSolarDayCurves curves;
        curves.Evaluate(in, sampling, scene->Climate(), bird, shading);

        // Function 0 is the argument column, so a page with three curves has FuncCount 4. A page
        // without curves has 0, not 1.
        ASSERT_EQ(day->FuncCount(), curves.CurveCount() ? curves.CurveCount() + 1 : 0);
        if (curves.CurveCount()) {
            ASSERT_EQ(day->PointCount(), sampling.Samples());
            for (int k = 1; k <= curves.CurveCount(); ++k)
                for (int j = 0; j < sampling.Samples(); ++j)
                    ASSERT_EQ(day->Value(k, j), curves.Value(k, j)) << k << " " << j;
            // The clock-time column of the table.
            EXPECT_EQ(day->GetValueText(0, 0).toStdString(), ClockText(sampling.ArgTime(0)));
            // The row just past the last sample is out of range, and the table answers with the
            // text "a?" instead of reading beyond the data.
            EXPECT_EQ(day->GetValueText(0, sampling.Samples()), QStringLiteral("a?"));
        }
        const CSolarLegend shown = day->MakeLegend();
        EXPECT_FALSE(HasNan(shown.text)) << shown.text;
        Paint(*day);
        EXPECT_EQ(day->Legend().toStdString(), shown.text);
        EXPECT_EQ(shown.text.substr(0, shown.text.find("\r\n")), "Solar Day of street.kv1");

        // Page 1 has something to show without collectors, but pages 2 and 3 show only a centred
        // message. Their legend has no block lines to check, so the loop goes on to the next page
        // here.
        if (!sys.HasSystem() && page > 1) {
            EXPECT_EQ(shown.centered.front(), "This window works with active collector arrays");
            continue;
        }
        EXPECT_EQ(LegendLineText(shown.block[0]), c.systemLine);
        EXPECT_EQ(LegendLineText(shown.block[1]), "Latitude +48.0 deg, Date 06/21");
        if (page == 3) {
            const int n = sys.GetElementCount();
            EXPECT_EQ(LegendLineText(shown.block[4]),
                      FormatNumberStd("Area: %i %s * %.2f m * %.2f m = %.2f m2", n,
                                      n > 1 ? "shields" : "shield", sys.GetDX(), sys.GetDY(),
                                      sys.GetArea()));
            EXPECT_EQ(LegendLineText(shown.block[5]), "Efficiency: 13.5 % (use key 'E')");
            EXPECT_NE(shown.text.find("Table: Daily sum in kWh and (%)\r\nNo Sh\t"),
                      std::string::npos)
                << shown.text;
        }
        if (page == 1) {
            // Curve 2 is a cosine, for which a daily sum has no meaning. Its place in the line
            // therefore holds the mean over the samples, in angle brackets; the other four are
            // sums in the order of the curves.
            EXPECT_EQ(LegendLineText(shown.tableValues),
                      FormatNumberStd("%.2f, <%.3f>, %.2f, %.2f, %.2f", curves.DailySum(1),
                                      curves.MeanOverSamples(2), curves.DailySum(3),
                                      curves.DailySum(4), curves.DailySum(5)));
        }
    }
}

TEST_P(CollectorWindowScenes, YearWindowShowsTheEngineResults) {
    const SceneCase& c = GetParam();
    UseScene(c.build);
    OpenYear();

    CCollectorSystem sys;
    sys.Build(scene.get());
    CShadingEngine engine;
    CSolarYearShading shading;
    // Twelve sample days, with the view's sun as the last argument, so this is the run an open
    // year window makes with default settings.
    shading.Run(sys, engine, 48.0, 12, {172, 1.0});
    CBirdModel bird;
    CSolarYearSums sums;
    sums.Compute(shading, 48.0, 1, scene->Climate(), bird);
    // Equal counters show that opening the window cost exactly one run: a second one would double
    // the window's count but not change its curves.
    EXPECT_EQ(YearCalls(), engine.GetStats().calls);

    for (int page = 1; page <= 3; ++page) {
        SCOPED_TRACE(page);
        year->OnKeyDown(Qt::Key_0 + page);
        const int n = CSolarYearSums::CurveCount(page, sys.HasSystem());
        ASSERT_EQ(year->FuncCount(), n ? n + 1 : 0);
        // Without a system some pages may have no curves; FuncCount is then 0 and there are no
        // points or axis to compare.
        if (n) {
            ASSERT_EQ(year->PointCount(), 12);
            for (int j = 0; j < 12; ++j) {
                // The argument is the day of the year of each sample day. These days are not
                // evenly spaced, so the curve points have to stand at the days themselves.
                EXPECT_EQ(year->Arg(j), CSolarYearShading::SampleDays12()[j]) << "not respaced";
                for (int k = 1; k <= n; ++k)
                    ASSERT_EQ(year->Value(k, j), sums.Curve(page, k, j, 0, sys.HasSystem(),
                                                            sys.GetArea(), sys.GetEfficiency()));
            }
            EXPECT_EQ(year->GetValueText(0, 1), QStringLiteral("02/15"));
            // SetNice(0, max) (an empty range of zeros gets the axis's own ends).
            if (year->ValMax() > 1e-6) {
                EXPECT_EQ(year->YAxis().min, 0.0);
            }
            EXPECT_GE(year->YAxis().max, year->ValMax());
        }
        const CSolarLegend shown = year->MakeLegend();
        EXPECT_FALSE(HasNan(shown.text)) << shown.text;
        Paint(*year);
        EXPECT_EQ(year->Legend().toStdString(), shown.text);
        EXPECT_EQ(shown.text.substr(0, shown.text.find("\r\n")), "Solar Year of street.kv1");
        if (page == 2 && sys.HasSystem()) {
            EXPECT_EQ(shown.yieldLine,
                      FormatNumberStd("Annual energy yield = %.0f kWh/kWp", sums.AnnualYield()));
            // The search text includes the line breaks, which pins the yield to a paragraph of its
            // own after the table and not just its presence.
            EXPECT_NE(shown.text.find("\r\n\r\n" + shown.yieldLine + "\r\n"), std::string::npos);
        }
        if (page == 3 && sys.HasSystem()) {
            EXPECT_NE(shown.text.find("Table: Yearly sum in kWh and (%)\r\nNo Sh\t"),
                      std::string::npos)
                << shown.text;
        }
        if (page == 1) {
            EXPECT_EQ(LegendLineText(shown.block[0]), c.systemLine);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, CollectorWindowScenes,
    ::testing::Values(
        SceneCase{"NoCollectors", NoCollectors, 0, "No active collectors (see page 2)"},
        SceneCase{"OneCollector", OneCollector, 1, "System of 'Arr RectInc' object(s): 1"},
        SceneCase{"DefaultArray", DefaultArray, 1, "System of 'Arr RectInc' object(s): 1"},
        SceneCase{"TrackingArray", TrackingArray, 1, "System of 'Arr RectST' object(s): 1"},
        SceneCase{"ZeroArea", ZeroArea, 1, "System of 'Arr RectInc' object(s): 1"}),
    [](const auto& info) { return std::string(info.param.name); });

// Literal legend texts for scenes small enough to check by eye, then the same open window taken to
// a scene with another kind of system.
TEST_F(CollectorWindows, LegendLinesOfKnownSystems) {
    UseScene(OneCollector);
    OpenDay();
    EXPECT_EQ(SolarSystemLine(&day->System()), "System of 'Arr RectInc' object(s): 1");
    day->OnKeyDown(Qt::Key_3);
    const CSolarLegend lg = day->MakeLegend();
    EXPECT_EQ(LegendLineText(lg.block[4]), "Area: 1 shield * 1.00 m * 1.00 m = 1.00 m2");
    EXPECT_EQ(lg.topLine, "Page 3: System output, kW. Keys '1' - '3' or right-click switch pages.");
    EXPECT_EQ(lg.argumentLine, "Argument: HFN -- hours from solar noon");
    EXPECT_EQ(LegendLineText(lg.block[3]), "Keys: 'M' month spline, 'V' 100% clear sky");
    // Cuts the text at its first blank line. What remains is the title and the page name; the hint
    // about keys and the right button that topLine carries is not part of the copied text.
    EXPECT_EQ(lg.text.substr(0, lg.text.find("\r\n\r\n")),
              "Solar Day of street.kv1\r\nPage 3: System output, kW");

    UseScene(TrackingArray);
    // The view still shows day 172, so it is the change of scene and not the day that makes the
    // window build its system again.
    Event(SCEVT_SCENE_FRAME_CHANGED);
    EXPECT_EQ(SolarSystemLine(&day->System()), "System of 'Arr RectST' object(s): 1");
    EXPECT_EQ(day->System().GetSystemType(), COLLSYS_TRACKING);
}

// ----- the legends of one fixed scene, as literal texts -------------------------------------
//
// A field of 10 x 10 shields of 1 m x 1 m, tilted 30 degrees to the south (100 m2), behind a
// wall 20 m long and 5 m high 10 m to its south, at latitude 62 with the default climate
// (Prob 0.5 and Dcs 1.0 in every month). The sums come from the Bird model and the shading;
// what ties the texts together was worked out by hand:
// - page 3 is efficiency * area * the day's kWh/m2 (8.48 kWh/m2 at noon on 06/21: 848 kWh at
//   100 %, 114.4 at 13.5 %, 8.48 at 1 %); its Full and Self percentages are 100 minus the
//   losses of page 2 (2.1 % -> 97.9; 62.6 % and 40.5 % on 12/21 -> 37.4 and 59.5);
// - the kWh formats: "%.0f" above 500 (848), "%.1f" (114.4), "%.2f" below 10 (8.48), "%.3f"
//   below 1 (0.689, 0.250), "%.4f" below 0.2 (0.1287, 0.0810);
// - the page-3 columns have (int)log10(7000 / (efficiency * area)) decimals: 1 at 100 m2 of
//   100 % (log10 70), 2 at 13.5 % (log10 518.5), 3 at 1 % (log10 7000); the year's
//   (int)log10(7000 / (10 * efficiency * area)): 0, 1 and 2;
// - page 1: Tot_S = Dir_S + Dif_H (6.10 + 2.37, 8.48 before rounding); mean cloudiness halves
//   the direct sums and keeps the diffuse: 4.94, 3.05, 2.37, 5.42;
// - the year: Tot_S = Dir_S + Dif_H (584 + 451 = 1035 kWh/m2); its output is 1035 * area *
//   efficiency; the yield is 1035 less the full loss (11.9 %): 911 kWh/kWp, page 3's Full at 1 %.
void ShadedField(CGSc& s) {
    Place(s, std::make_unique<CGOb_RArrI>(10, 10, 1.0, 1.0, 0.5, 0.5, 1.0, 30.0), 0.0, 0.0);
    Place(s, std::make_unique<CGOb_3D_Box>(20.0, 1.0, 5.0), 0.0, -10.0);
}

// Each call of Day or Year starts from a fresh window, scene and settings, so the cases of a table
// don't influence one another through pages or sky modes. The returned reference is valid only
// until the next call.
class PinnedLegends : public CollectorWindows {
protected:
    // The window on the field with the view on a day, a collector efficiency and a page; the
    // program-wide settings as at program start.
    CWndFunc_DayRad& Day(int viewDay, double efficiency, int page) {
        SolarDaySettings() = CSolarDaySettings{};
        Reopen(viewDay, efficiency);
        OpenDay();
        day->OnKeyDown(Qt::Key_0 + page);
        return *day;
    }
    // The view's day is fixed at 172 here because the year's sums do not depend on it.
    CWndFunc_YearRad& Year(double efficiency, int page) {
        SolarYearSettings() = CSolarYearSettings{};
        Reopen(172, efficiency);
        OpenYear();
        year->OnKeyDown(Qt::Key_0 + page);
        return *year;
    }
    void Reopen(int viewDay, double efficiency) {
        // The windows are destroyed before UseScene frees the scene they refer to, and the sinks
        // are cleared so that no event goes to a window that is gone.
        day.reset();
        year.reset();
        host.sinks.clear();
        view->m_nDay = viewDay;
        UseScene(ShadedField, 62.0);
        // Set after the scene is built but before a window opens, so the window's first result
        // already uses this efficiency and no event is needed.
        scene->SetEfficiency(efficiency);
    }
    // The legend text from its table on.
    static std::string TableText(const CSolarLegend& lg) {
        const std::size_t at = lg.text.find("Table: ");
        return at == std::string::npos ? std::string() : lg.text.substr(at);
    }
};

TEST_F(PinnedLegends, SolarDayPageThreeLegend) {
    // At 1 % of 100 m2 the effective area is 1 m2, so the kWh values equal the day's kWh/m2. That
    // brings the small winter sums into the formats with three and four decimals: 0.216 and
    // 0.1287.
    const CSolarLegend lg = Day(355, 0.01, 3).MakeLegend();
    EXPECT_EQ(lg.text, "Solar Day of street.kv1\r\n"
                       "Page 3: System output, kW\r\n"
                       "\r\n"
                       "System of 'Arr RectInc' object(s): 1\r\n"
                       "Area: 100 shields * 1.00 m * 1.00 m = 100.00 m2\r\n"
                       "Efficiency: 1.0 % (use key 'E')\r\n"
                       "\r\n"
                       "Latitude +62.0 deg, Date 12/21\r\n"
                       "\r\n"
                       "Argument: HFN -- hours from solar noon\r\n"
                       "\r\n"
                       "Keys: 'M' month spline, 'V' 100% clear sky\r\n"
                       "\r\n"
                       "Curves: \r\n"
                       "1) No Sh\r\n"
                       "2) Full\r\n"
                       "3) Self\r\n"
                       "\r\n"
                       "Table: Daily sum in kWh and (%)\r\n"
                       "No Sh\t0.216\t100\r\n"
                       "Self\t0.1287\t59.5\r\n"
                       "Full\t0.0810\t37.4\r\n");
    EXPECT_EQ(lg.topLine, "Page 3: System output, kW. Keys '1' - '3' or right-click switch pages.");
    EXPECT_EQ(lg.tableHeader, "Daily sum in kWh and (%)");
    // The line on the plot follows the order of the curves, No Sh, Full, Self, while the table in
    // the text puts Self before Full. The two orders are both pinned.
    EXPECT_EQ(LegendLineText(lg.tableValues), "0.216 (100), 0.0810 (37.4), 0.1287 (59.5)");
    EXPECT_EQ(LegendLineText(lg.block[2]), "Curves: No Sh, Full, Self");
}

// The kWh formats at each threshold, the page-3 column decimals and the page-2 losses.
TEST_F(PinnedLegends, SolarDayTablesAndColumns) {
    // A null table or noon text skips that check; the values on the plot are checked in each case.
    struct Case {
        int viewDay;
        double efficiency;
        int page;
        const char* values; // on the plot
        const char* table;  // the legend text from "Table: " on
        const char* noon;   // the table window's cell of curve 1 at noon
    };
    // The rows check each other. On day 20 page 2 loses 63.6 % and 33.0 %, and page 3 keeps 36.4 %
    // and 67.0 %. At noon on day 172 the output is 92.8 kW at 100 %, and 92.8 * 0.135 = 12.53 and
    // 92.8 * 0.01 = 0.928 in the other two rows. "100" without a decimal is the fixed share of No
    // Sh; "100.0" is a computed one.
    const Case cases[] = {
        {172, 1.0, 3, "848 (100), 830 (97.9), 848 (100.0)",
         "Table: Daily sum in kWh and (%)\r\nNo Sh\t848\t100\r\nSelf\t848\t100.0\r\n"
         "Full\t830\t97.9\r\n",
         "92.8"},
        {172, 0.135, 3, "114.4 (100), 112.0 (97.9), 114.4 (100.0)",
         "Table: Daily sum in kWh and (%)\r\nNo Sh\t114.4\t100\r\nSelf\t114.4\t100.0\r\n"
         "Full\t112.0\t97.9\r\n",
         "12.53"},
        {172, 0.01, 3, "8.48 (100), 8.30 (97.9), 8.48 (100.0)",
         "Table: Daily sum in kWh and (%)\r\nNo Sh\t8.48\t100\r\nSelf\t8.48\t100.0\r\n"
         "Full\t8.30\t97.9\r\n",
         "0.928"},
        {20, 0.01, 3, "0.689 (100), 0.250 (36.4), 0.461 (67.0)",
         "Table: Daily sum in kWh and (%)\r\nNo Sh\t0.689\t100\r\nSelf\t0.461\t67.0\r\n"
         "Full\t0.250\t36.4\r\n",
         nullptr},
        {355, 0.01, 3, "0.216 (100), 0.0810 (37.4), 0.1287 (59.5)", nullptr, nullptr},
        {172, 0.135, 2, "2.1 %, 0.0 %",
         "Table: Daily losses of Dir_S as % of the Tot_S sum\r\nFull\tSelf\r\n2.1\t0.0\r\n",
         "0.752"},
        {355, 0.135, 2, "62.6 %, 40.5 %",
         "Table: Daily losses of Dir_S as % of the Tot_S sum\r\nFull\tSelf\r\n62.6\t40.5\r\n",
         nullptr},
        {20, 0.135, 2, "63.6 %, 33.0 %", nullptr, nullptr},
        {172, 0.135, 1, "9.88, <0.454>, 6.10, 2.37, 8.48",
         "Table: Daily sum, kWh/m2, and <cos_i> averaged by time\r\n"
         "Dir_N\t<cos_i>\tDir_S\tDif_H\tTot_S\r\n9.88\t0.454\t6.10\t2.37\t8.48\r\n",
         "0.760"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "day " << c.viewDay << ", efficiency " << c.efficiency
                                        << ", page " << c.page);
        CWndFunc_DayRad& w = Day(c.viewDay, c.efficiency, c.page);
        const CSolarLegend lg = w.MakeLegend();
        EXPECT_EQ(LegendLineText(lg.tableValues), c.values);
        if (c.table) {
            EXPECT_EQ(TableText(lg), c.table);
        }
        if (c.noon) {
            // The samples run symmetrically about solar noon, so the middle row is the noon row.
            EXPECT_EQ(w.GetValueText(1, w.PointCount() / 2).toStdString(), c.noon);
        }
    }
}

// The latitude and keys lines in every month and sky mode, with the day's table of values.
TEST_F(PinnedLegends, SolarDayLatitudeAndKeysLines) {
    // One window goes through all the steps, so each step's expectation includes the keys pressed
    // before it. Reordering the steps changes the expected texts.
    CWndFunc_DayRad& w = Day(172, 0.135, 1);
    struct Step {
        int key;
        const char* keys;
        const char* values;
    };
    // Key 0 stands for no key, the state at opening. 'V' goes from clear sky to mean cloudiness to
    // random clouds, and 'M' switches between spline and constant month. 'M' leaves the sums alone
    // here because the default climate is the same in every month, so 4.94, 3.05 and 5.42 appear
    // twice. Random clouds have a probability of their own, 50.4 instead of 50.0.
    const Step steps[] = {
        {0, "Keys: 'M' month spline, 'V' 100% clear sky", "9.88, <0.454>, 6.10, 2.37, 8.48"},
        {Qt::Key_V, "Keys: 'M' month spline, 'V' mean cloudiness; Prob 50.0",
         "4.94, <0.454>, 3.05, 2.37, 5.42"},
        {Qt::Key_M, "Keys: 'M' const month, 'V' mean cloudiness; Prob 50.0",
         "4.94, <0.454>, 3.05, 2.37, 5.42"},
        {Qt::Key_V, "Keys: 'M' const month, 'V' random clouds, 'Y' 1; Prob 50.4",
         "5.27, <0.454>, 3.12, 2.37, 5.50"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.keys);
        if (s.key)
            w.OnKeyDown(s.key);
        const CSolarLegend lg = w.MakeLegend();
        EXPECT_EQ(LegendLineText(lg.block[0]), "System of 'Arr RectInc' object(s): 1");
        EXPECT_EQ(LegendLineText(lg.block[1]), "Latitude +62.0 deg, Date 06/21");
        EXPECT_EQ(LegendLineText(lg.block[3]), s.keys);
        EXPECT_EQ(LegendLineText(lg.tableValues), s.values);
        // The blank lines on both sides are part of the search, so the keys line must form a
        // paragraph by itself.
        EXPECT_NE(lg.text.find(std::string("\r\n\r\n") + s.keys + "\r\n\r\n"), std::string::npos);
    }
}

TEST_F(PinnedLegends, SolarYearLegends) {
    EXPECT_EQ(Year(0.135, 1).MakeLegend().text, "Solar Year of street.kv1\r\n"
                                                "Page 1: Daily sum, kWh/m2\r\n"
                                                "\r\n"
                                                "System of 'Arr RectInc' object(s): 1\r\n"
                                                "\r\n"
                                                "Latitude +62.0 deg\r\n"
                                                "\r\n"
                                                "Argument: DOY -- day of year\r\n"
                                                "\r\n"
                                                "Keys: 'M' month spline, 'V' 100% clear sky, "
                                                "'N' 12 days\r\n"
                                                "\r\n"
                                                "Curves: \r\n"
                                                "1) Dir_N\r\n"
                                                "2) Dir_S\r\n"
                                                "3) Dif_H\r\n"
                                                "4) Tot_S\r\n"
                                                "\r\n"
                                                "Table: Yearly sum, kWh/m2\r\n"
                                                "Dir_N\tDir_S\tDif_H\tTot_S\r\n"
                                                "915\t584\t451\t1035\r\n");
    EXPECT_EQ(LegendLineText(year->MakeLegend().tableValues), "915, 584, 451, 1035");
    // The yearly table is that of mean cloudiness in either sky mode.
    year->OnKeyDown(Qt::Key_V);
    // After 'V' and 'M' the keys line changes but the table does not. Compare the day window,
    // where 'V' halves the direct sums.
    year->OnKeyDown(Qt::Key_M);
    EXPECT_EQ(LegendLineText(year->MakeLegend().block[3]),
              "Keys: 'M' const month, 'V' mean cloudiness, 'N' 12 days");
    EXPECT_EQ(LegendLineText(year->MakeLegend().tableValues), "915, 584, 451, 1035");

    // Year opens a new window with default settings, which also undoes the 'V' and 'M' pressed
    // above.
    const CSolarLegend page2 = Year(0.135, 2).MakeLegend();
    EXPECT_EQ(TableText(page2), "Table: Yearly losses of Dir_S as % of the Tot_S sum\r\n"
                                "<Full>\t<Self>\r\n"
                                "11.9\t3.1\r\n"
                                "\r\n"
                                "Annual energy yield = 911 kWh/kWp\r\n");
    EXPECT_EQ(LegendLineText(page2.tableValues), "11.9, 3.1");
    EXPECT_EQ(page2.yieldLine, "Annual energy yield = 911 kWh/kWp");
    // Row 5 is 06/15, and curve 1 of this page is the full loss. In June it is 2.1 %, far below
    // the yearly 11.9 %, because the sun stands high over the wall.
    EXPECT_EQ(year->GetValueText(1, 5).toStdString(), "2.1");

    struct Case {
        double efficiency;
        const char* table;
        const char* june; // the table window's cell of curve 1 on 06/15
    };
    // The rows are one result scaled by the efficiency: 103478 kWh at 100 % gives 13969 at 13.5 %
    // and 1035 at 1 %. The percentages stay the same in all three and are 100 minus the losses of
    // page 2: 100 - 3.1 = 96.9 and 100 - 11.9 = 88.1.
    const Case cases[] = {
        {1.0,
         "Table: Yearly sum in kWh and (%)\r\nNo Sh\t103478\t100\r\nSelf\t100318\t96.9\r\n"
         "Full\t91129\t88.1\r\n",
         "847"},
        {0.135,
         "Table: Yearly sum in kWh and (%)\r\nNo Sh\t13969\t100\r\nSelf\t13543\t96.9\r\n"
         "Full\t12302\t88.1\r\n",
         "114.3"},
        {0.01,
         "Table: Yearly sum in kWh and (%)\r\nNo Sh\t1035\t100\r\nSelf\t1003\t96.9\r\n"
         "Full\t911\t88.1\r\n",
         "8.47"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.efficiency);
        CWndFunc_YearRad& w = Year(c.efficiency, 3);
        EXPECT_EQ(TableText(w.MakeLegend()), c.table);
        EXPECT_EQ(w.GetValueText(1, 5).toStdString(), c.june);
    }
}

// The kWh texts on both sides of every threshold.
TEST(SolarKWhTexts, EachThresholdChangesTheDecimals) {
    struct Case {
        double kWh;
        const char* day;
        const char* year;
    };
    // The number of decimals is chosen from the unrounded value. So 9.996 still counts as below 10
    // and prints as 10.00, while 10.0 prints as 10.0, and 500.0 keeps its decimal because only
    // values above 500 lose it. The year's text stays at two decimals below 10, where the day's
    // goes on to three and four. 12.25 is exact in binary, and the tie rounds to the even digit,
    // 12.2.
    const Case cases[] = {
        {500.6, "501", "501"},      {500.0, "500.0", "500.0"}, {12.25, "12.2", "12.2"},
        {10.0, "10.0", "10.0"},     {9.996, "10.00", "10.00"}, {1.0, "1.00", "1.00"},
        {0.9996, "1.000", "1.00"},  {0.2, "0.200", "0.20"},    {0.19996, "0.2000", "0.20"},
        {0.0123, "0.0123", "0.01"}, {0.0, "0.0000", "0.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kWh);
        EXPECT_EQ(SolarDayKWhText(c.kWh), c.day);
        EXPECT_EQ(SolarYearKWhText(c.kWh), c.year);
    }
}

TEST_F(CollectorWindows, NoSunAtAHighLatitudeInWinter) {
    // Day 355 at latitude 80 has no sunrise. The view's day has to be set before the window opens,
    // as the window takes its day from the view.
    view->m_nDay = 355;
    UseScene(DefaultArray, 80.0);
    OpenDay();
    OpenYear();
    EXPECT_FALSE(day->DayHasSteps());
    // Without sun there are no samples, so the shading engine must not be asked even once,
    // although the scene has a collector system.
    EXPECT_EQ(DayCalls(), 0);
    EXPECT_EQ(day->FuncCount(), 0);
    const CSolarLegend lg = day->MakeLegend();
    ASSERT_EQ(lg.centered.size(), 2u);
    EXPECT_EQ(lg.centered[0], "Latitude +80.0 deg, Date 12/21");
    EXPECT_EQ(lg.centered[1], "There is no sun light in this day");
    Paint(*day);
    // The year window: the polar-night days stay zero, the summer ones not.
    EXPECT_EQ(year->Value(1, 0), 0.0);
    EXPECT_EQ(year->Value(1, 11), 0.0);
    EXPECT_GT(year->Value(1, 5), 0.0);
    year->OnRButtonDown();
    EXPECT_EQ(year->GetPage(), 2);
    // The losses are percentages of the day's Tot_S sum. On a polar-night day that sum is zero,
    // and the quotient of two zeros has to come out as 0.
    EXPECT_EQ(year->Value(1, 0), 0.0) << "0 %, not NaN";
    Paint(*year);
}

TEST_F(CollectorWindows, WithoutSceneTheWindowsSaySo) {
    // UseScene is not called, so the host answers with a null scene, a null view and an empty
    // title. The windows must open, build their legends and paint on that.
    OpenDay();
    OpenYear();
    EXPECT_EQ(day->GetTitle(), QStringLiteral("Solar Day (no scene)"));
    EXPECT_EQ(year->GetTitle(), QStringLiteral("Solar Year (no scene)"));
    for (const CSolarLegend& lg : {day->MakeLegend(), year->MakeLegend()}) {
        ASSERT_EQ(lg.centered.size(), 1u);
        EXPECT_EQ(lg.centered[0], "This window works together with scene windows");
        EXPECT_NE(lg.text.find("\r\n\r\nThis window works together with scene windows\r\n\r\n"),
                  std::string::npos);
    }
    Paint(*day);
    Paint(*year);
}

// The titles follow the scene frame's name at every paint (Save As renames the frame and
// sends no scene event); a paint while another scene is active keeps the window's own.
TEST_F(CollectorWindows, TitlesFollowTheSceneFramesNameAtEveryPaint) {
    UseScene(DefaultArray);
    OpenDay();
    OpenYear();
    // The rows build on each other: the third one expects the name that the second one left in the
    // windows, since the frame title then belongs to a scene the windows do not show.
    struct Case {
        const char* frameTitle;
        bool otherScene;
        const char* day;
        const char* year;
    };
    const Case cases[] = {
        {"street.kv1", false, "Solar Day of street.kv1", "Solar Year of street.kv1"},
        {"renamed.kv1", false, "Solar Day of renamed.kv1", "Solar Year of renamed.kv1"},
        {"other.kv1", true, "Solar Day of renamed.kv1", "Solar Year of renamed.kv1"},
    };
    CGSc other;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frameTitle);
        host.title = QString::fromLatin1(c.frameTitle);
        host.scene = c.otherScene ? &other : scene.get();
        Paint(*day);
        Paint(*year);
        EXPECT_EQ(day->GetTitle().toStdString(), c.day);
        EXPECT_EQ(year->GetTitle().toStdString(), c.year);
        EXPECT_EQ(day->Legend().toStdString().substr(0, std::strlen(c.day)), c.day);
    }
    // The local scene ends with this test, so the host is led back to the fixture's scene before
    // that.
    host.scene = scene.get();
}

// ----- scene events ------------------------------------------------------------------------

TEST_F(CollectorWindows, EventCodesRepaintOrRunTheShadingAgain) {
    UseScene(DefaultArray);
    OpenDay();
    OpenYear();
    // The cost of one run in engine calls. The same scene and day always cost the same, so the
    // expected totals below are whole multiples of these two numbers.
    const long long dayRun = DayCalls();
    const long long yearRun = YearCalls();
    ASSERT_GT(dayRun, 0);
    ASSERT_GT(yearRun, 0);

    struct Step {
        int code;
        int dayRuns, yearRuns; // runs added by the code
    };
    // A frame change on the same day and new solar data cost no shading. SCEVT_REPAINT costs the
    // day window a run but not the year window. Changes to objects or their visibility cost both
    // windows a run.
    const Step steps[] = {
        {SCEVT_SCENE_FRAME_CHANGED, 0, 0},
        {SCEVT_SCENE_FRAME_CLOSED, 0, 0},
        {SCEVT_REPAINT, 1, 0},
        {SCEVT_SOLAR_DATA_CHANGED, 0, 0},
        {SCEVT_PARAM_STEPPED, 1, 1},
        {SCEVT_VISIBILITY_CHANGED, 1, 1},
        {SCEVT_OBJECT_CREATED, 1, 1},
    };
    long long dayExpected = dayRun;
    long long yearExpected = yearRun;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.code);
        Event(s.code);
        // The expectations add up over the steps. A run too many or too few in one step therefore
        // also shows in the steps after it.
        dayExpected += s.dayRuns * dayRun;
        yearExpected += s.yearRuns * yearRun;
        EXPECT_EQ(DayCalls(), dayExpected);
        EXPECT_EQ(YearCalls(), yearExpected);
    }
    // A frame change to a view of another day rebuilds the day window only.
    view->m_nDay = 200;
    Event(SCEVT_SCENE_FRAME_CHANGED);
    // Another day has its own number of samples, so the added calls are not a multiple of dayRun
    // and only an increase can be expected.
    EXPECT_GT(DayCalls(), dayExpected);
    EXPECT_EQ(YearCalls(), yearExpected);
    EXPECT_EQ(SolarDaySettings().day, 200);
}

// A frame change repaints only while the view shows the day the window shows; events that
// do not rebuild (a repaint, a new efficiency) leave the window on its day.
TEST_F(CollectorWindows, AFrameChangeComparesTheViewsDayWithTheWindowsDay) {
    UseScene(DefaultArray);
    OpenDay();
    ASSERT_EQ(SolarDaySettings().day, 172);
    struct Step {
        int code;
        int viewDay;
        int windowDay; // after the event
        bool runs;
    };
    // Each row starts from the window day of the row before. New solar data leaves the window on
    // 172 although the view is on 200; the frame change that follows finds 200 against 172 and
    // runs. Closing a frame with both on 200 does nothing, and with the view on 100 it runs again.
    const Step steps[] = {
        {SCEVT_SOLAR_DATA_CHANGED, 200, 172, false}, {SCEVT_SCENE_FRAME_CHANGED, 200, 200, true},
        {SCEVT_SCENE_FRAME_CLOSED, 200, 200, false}, {SCEVT_SOLAR_DATA_CHANGED, 100, 200, false},
        {SCEVT_SCENE_FRAME_CLOSED, 100, 100, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << s.code << " with the view on day " << s.viewDay);
        const long long calls = DayCalls();
        view->m_nDay = s.viewDay;
        Event(s.code);
        EXPECT_EQ(SolarDaySettings().day, s.windowDay);
        EXPECT_EQ(DayCalls() > calls, s.runs);
    }
}

TEST_F(CollectorWindows, ABurstOfParameterSpinsGivesOneRecomputation) {
    UseScene(DefaultArray);
    OpenDay();
    OpenYear();
    const long long dayRun = DayCalls();
    const long long yearRun = YearCalls();
    const int dayRuns = day->Recalculation().CompletedRuns();
    const int yearRuns = year->Recalculation().CompletedRuns();
    // The events are sent without turning the event loop, as a held spin button would send them.
    // The windows only note that work is due, and the single run begins once Drain turns the loop.
    for (int k = 0; k < 20; ++k)
        ScriptedHost(host).NotifySolarWnds(SCEVT_PARAM_STEPPED);
    EXPECT_TRUE(day->IsBusy());
    Drain();
    EXPECT_EQ(day->Recalculation().CompletedRuns(), dayRuns + 1);
    EXPECT_EQ(year->Recalculation().CompletedRuns(), yearRuns + 1);
    // The counter includes the opening run: one run before the burst plus one for all 20 events
    // makes two.
    EXPECT_EQ(DayCalls(), 2 * dayRun);
    EXPECT_EQ(YearCalls(), 2 * yearRun);
}

TEST_F(CollectorWindows, SlicedRunsGiveTheNumbersOfOneRun) {
    UseScene(TrackingArray);
    OpenYear();
    // Curve 4 of page 1, the total on the shields, from the opening run with its default slices.
    // It is the reference for the sliced run below.
    std::vector<double> whole;
    for (int j = 0; j < 12; ++j)
        whole.push_back(year->Value(4, j));
    // The same again in slices of five samples, with the event loop between them.
    year->Recalculation().SetSliceSampleLimit(5);
    const long long slices = year->Recalculation().Slices();
    Event(SCEVT_PARAM_APPLIED);
    // Guards the test itself: with at most five samples a slice, the year needs many slices. If
    // the limit were ignored, the comparison below would hold without testing anything.
    EXPECT_GT(year->Recalculation().Slices() - slices, 100);
    for (int j = 0; j < 12; ++j)
        EXPECT_EQ(year->Value(4, j), whole[j]) << j;
    // Each slice moves the sun and gives it back; after the last one the scene must have the
    // view's sun again.
    EXPECT_EQ(scene->GetSunDir(), SunVector(48.0, 172, 1.0));
}

TEST_F(CollectorWindows, WhileARunGoesOnTheSunIsTheViewsAndKeysTakeEffect) {
    UseScene(DefaultArray);
    OpenDay();
    const int runs = day->Recalculation().CompletedRuns();
    const long long oneRun = DayCalls();
    // A clock that moves 100 ms with every look at it, and slices of three samples.
    long long now = 0;
    day->Recalculation().SetClock([&] { return now += 100; });
    day->Recalculation().SetSliceSampleLimit(3);
    // Sent without Drain, so that the run can be caught in the middle.
    ScriptedHost(host).NotifySolarWnds(SCEVT_COORD_STEPPED);
    ASSERT_TRUE(TurnUntil([&] { return day->Recalculation().IsWorking(); }));
    ASSERT_TRUE(day->Recalculation().IsRunning());
    EXPECT_EQ(scene->GetSunDir(), SunVector(48.0, 172, 1.0)) << "between two slices";
    // The busy cursor is application-wide. It is set while the run works and has to be taken off
    // when the run ends, which is checked after Drain.
    EXPECT_NE(QApplication::overrideCursor(), nullptr);
    const int width = day->LineWidth();
    day->OnKeyDown(Qt::Key_2);
    day->OnKeyDown(Qt::Key_W);
    day->OnRButtonDown();
    EXPECT_EQ(day->GetPage(), 3) << "'2', then the right button";
    // 'W' steps the width through 1, 2, 3 and back to 1: 3 % 3 + 1 = 1.
    EXPECT_EQ(day->LineWidth(), width % 3 + 1);
    Paint(*day);
    EXPECT_EQ(day->FuncCount(), 0) << "no curves while the run goes on";
    EXPECT_TRUE(day->Legend().contains(QStringLiteral("Computing the shading ... ")));
    Drain();
    EXPECT_EQ(day->Recalculation().CompletedRuns(), runs + 1);
    EXPECT_EQ(DayCalls(), 2 * oneRun) << "the keys need no shading run of their own";
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // The run built the page the keys chose, as the keys build it on an idle window.
    ASSERT_EQ(day->FuncCount(), 4);
    std::vector<double> built;
    for (int j = 0; j < day->PointCount(); ++j)
        built.push_back(day->Value(1, j));
    // Leaves page 3 and returns to it, so that the curves are built by the key handler this time.
    // They must equal those the finished run built for the same page.
    day->OnKeyDown(Qt::Key_1);
    day->OnKeyDown(Qt::Key_3);
    for (int j = 0; j < day->PointCount(); ++j)
        EXPECT_EQ(day->Value(1, j), built[static_cast<std::size_t>(j)]) << j;

    // A key right after an event that only repaints takes effect at once.
    ScriptedHost(host).NotifySolarWnds(SCEVT_SCENE_FRAME_CHANGED);
    // The window is busy although no shading is pending: the frame change has only left a repaint
    // to do. A key must not be held back by that, so page 2 has its six functions, the argument
    // and five curves, before the loop turns.
    ASSERT_TRUE(day->IsBusy());
    day->OnKeyDown(Qt::Key_2);
    EXPECT_EQ(day->GetPage(), 2);
    EXPECT_EQ(day->FuncCount(), 6);
    Drain();
    EXPECT_EQ(day->GetPage(), 2);
    EXPECT_EQ(day->FuncCount(), 6);
}

// A run computes every sample for the day it started with: the view turning to another day
// while the run goes on (which sends no event) and an event 411 in the middle of it change
// neither its samples nor the legend's date; the next rebuild takes the new day.
TEST_F(CollectorWindows, ARunComputesForTheDayItStartedWith) {
    UseScene(DefaultArray);
    OpenDay();
    // Reads curve 2 of page 1, the cosine of incidence. It changes with the sun's path, so samples
    // computed for a wrong day show up at once.
    auto cosI = [&] {
        std::vector<double> v;
        for (int j = 0; j < day->PointCount(); ++j)
            v.push_back(day->Value(2, j));
        return v;
    };
    // A reference run in one go on the same scene. The sampled day and the view's sun are separate
    // arguments: the first sets the samples, the second is the sun the scene gets back at the end.
    auto cleanRun = [&](int d, const CViewSunTime& sun) {
        CCollectorSystem sys;
        sys.Build(scene.get());
        CShadingEngine engine;
        CSolarDayShading shading;
        shading.Run(sys, engine, 48.0, sun, CDaySampling::Setup(48.0, d));
        std::vector<double> v;
        for (int j = 0; j < shading.Samples(); ++j)
            v.push_back(shading.CosIncidence(j));
        return v;
    };
    const std::vector<double> clean172 = cleanRun(172, {172, 1.0});
    ASSERT_EQ(cosI(), clean172);
    // Makes sure there are enough samples that slices of 10 can be interrupted after 20 with work
    // left over.
    ASSERT_GT(clean172.size(), 60u);

    day->Recalculation().SetSliceSampleLimit(10);
    ScriptedHost(host).NotifySolarWnds(SCEVT_COORD_STEPPED);
    ASSERT_TRUE(TurnUntil(
        [&] { return day->Recalculation().IsRunning() && day->Shading().Computed() >= 20; }));
    ASSERT_TRUE(day->Recalculation().IsRunning());
    // Changed directly, without an event, as turning the view does. From here the view and the
    // running computation disagree about the day.
    view->m_nDay = 355;
    view->m_dSolarHours = -2.0;
    Event(SCEVT_SOLAR_DATA_CHANGED);
    EXPECT_EQ(day->Shading().Day(), 172);
    EXPECT_EQ(cosI(), clean172);
    EXPECT_EQ(LegendLineText(day->MakeLegend().block[1]), "Latitude +48.0 deg, Date 06/21");
    // The sun that is put back is read from the view at that moment and not remembered from the
    // start of the run, which would return the hour 1.0 of day 172.
    EXPECT_EQ(scene->GetSunDir(), SunVector(48.0, 355, -2.0)) << "the sun the view shows now";

    // The frame change finds the view on another day: a new run, for that day.
    Event(SCEVT_SCENE_FRAME_CHANGED);
    EXPECT_EQ(day->Shading().Day(), 355);
    EXPECT_EQ(LegendLineText(day->MakeLegend().block[1]), "Latitude +48.0 deg, Date 12/21");
    EXPECT_EQ(cosI(), cleanRun(355, {355, -2.0}));
}

// Until its first result is there a new window says that it is computing, in the plot and in
// its legend text: never the legend of the program-wide defaults (latitude 45, day 80), nor of
// another scene after a change of scene.
TEST_F(CollectorWindows, ANewWindowFirstSaysThatItIsComputing) {
    UseScene(DefaultArray, 52.5);
    // Built by hand because OpenDay would wait for the first result, and this test is about the
    // time before it.
    day = std::make_unique<CWndFunc_DayRad>(std::make_unique<ScriptedHost>(host));
    year = std::make_unique<CWndFunc_YearRad>(std::make_unique<ScriptedHost>(host));
    host.sinks = {day.get(), year.get()};
    for (CWndFunc* w : {static_cast<CWndFunc*>(day.get()), static_cast<CWndFunc*>(year.get())}) {
        w->resize(700, 500);
        Paint(*w);
    }
    EXPECT_EQ(day->Legend(),
              QStringLiteral("Solar Day of street.kv1\r\nComputing the shading ... 0 %\r\n"));
    EXPECT_EQ(year->Legend(),
              QStringLiteral("Solar Year of street.kv1\r\nComputing the shading ... 0 %\r\n"));
    EXPECT_EQ(day->BusyText(), QStringLiteral("Computing the shading ... 0 %"));
    Drain();
    Paint(*day);
    Paint(*year);
    EXPECT_TRUE(day->BusyText().isEmpty());
    EXPECT_TRUE(day->Legend().contains(QStringLiteral("Latitude +52.5 deg, Date 06/21")));
    EXPECT_TRUE(year->Legend().contains(QStringLiteral("Latitude +52.5 deg")));

    // Another scene: the same until its own result is there.
    UseScene(OneCollector, 30.0);
    // The event goes out without Drain, so the paints below come before the new scene's result.
    // The old legend with latitude 52.5 must already be gone by then.
    ScriptedHost(host).NotifySolarWnds(SCEVT_SCENE_FRAME_CHANGED);
    Paint(*day);
    Paint(*year);
    EXPECT_TRUE(day->Legend().contains(QStringLiteral("Computing the shading ... 0 %")));
    EXPECT_TRUE(year->Legend().contains(QStringLiteral("Computing the shading ... 0 %")));
    EXPECT_FALSE(day->Legend().contains(QStringLiteral("52.5")));
    Drain();
    Paint(*day);
    Paint(*year);
    EXPECT_TRUE(day->Legend().contains(QStringLiteral("Latitude +30.0 deg, Date 06/21")));
    EXPECT_TRUE(year->Legend().contains(QStringLiteral("Latitude +30.0 deg")));
}

TEST_F(CollectorWindows, ClosingTheSceneLeavesNothingPointingIntoIt) {
    UseScene(DefaultArray);
    OpenDay();
    OpenYear();
    ASSERT_TRUE(day->HasSystem());
    // The last scene frame closes: the scene goes before the windows recompute.
    host.scene = nullptr;
    host.view = nullptr;
    host.title.clear();
    ScriptedHost(host).NotifySolarWnds(SCEVT_NO_ACTIVE_SCENE);
    // Checked without turning the event loop. The windows have to drop their pointers inside the
    // event handler, because the scene is freed a few lines on while their recomputation is still
    // pending.
    EXPECT_FALSE(day->HasSystem());
    EXPECT_EQ(day->System().GetScene(), nullptr);
    EXPECT_EQ(year->System().GetScene(), nullptr);
    scene.reset();
    Paint(*day);
    Paint(*year);
    Drain();
    EXPECT_EQ(day->GetScene(), nullptr);
    EXPECT_EQ(day->MakeLegend().centered.at(0), "This window works together with scene windows");
    Paint(*day);
    Paint(*year);
}

TEST_F(CollectorWindows, HostileScenesWithBothWindowsOpen) {
    UseScene(DefaultArray);
    OpenDay();
    OpenYear();
    // A latitude that is not a number.
    UseScene(DefaultArray, std::numeric_limits<double>::quiet_NaN());
    Event(SCEVT_SCENE_FRAME_CHANGED);
    EXPECT_FALSE(day->DayHasSteps());
    for (int page = 1; page <= 3; ++page) {
        day->OnKeyDown(Qt::Key_0 + page);
        year->OnKeyDown(Qt::Key_0 + page);
        Paint(*day);
        Paint(*year);
        // Function 0 is the day of the year and is left out. A comparison with NaN is false, so
        // the limit below also catches a NaN and not just a large value.
        for (int j = 0; j < year->PointCount(); ++j)
            for (int k = 1; k < year->FuncCount(); ++k) // (Tot_S starts at 1e-9)
                EXPECT_TRUE(std::fabs(year->Value(k, j)) < 1e-8) << year->Value(k, j);
    }
    // An efficiency of 0.
    UseScene(DefaultArray);
    // An efficiency of 0 makes the output 0. It also puts a zero into the divisor of the page-3
    // decimals, log10(7000 / (efficiency * area)), and into the base of the percentages.
    scene->SetEfficiency(0.0);
    Event(SCEVT_SCENE_FRAME_CHANGED);
    for (int page = 1; page <= 3; ++page) {
        day->OnKeyDown(Qt::Key_0 + page);
        year->OnKeyDown(Qt::Key_0 + page);
        Paint(*day);
        Paint(*year);
        EXPECT_FALSE(HasNan(day->MakeLegend().text)) << day->MakeLegend().text;
        EXPECT_FALSE(HasNan(year->MakeLegend().text)) << year->MakeLegend().text;
        for (int k = 1; k < day->FuncCount(); ++k)
            EXPECT_FALSE(day->GetValueText(k, 3).contains(QStringLiteral("nan")));
    }
}

// ----- keys --------------------------------------------------------------------------------

TEST_F(CollectorWindows, EfficiencyDialogAnsweredAndCancelled) {
    UseScene(DefaultArray);
    OpenDay();
    OpenYear();
    const long long dayCalls = DayCalls();
    const long long yearCalls = YearCalls();
    // 'E' works only on page 3, so the windows are taken there first. The year window is there to
    // see its output curve follow a change made in the day window.
    day->OnKeyDown(Qt::Key_3);
    year->OnKeyDown(Qt::Key_3);
    const double before = year->Value(1, 5);

    // Cancelled: nothing changes.
    m_dialogs->PushDialog([](QDialog&) { return int(QDialog::Rejected); });
    day->OnKeyDown(Qt::Key_E);
    Drain();
    EXPECT_EQ(scene->GetEfficiency(), 0.135);
    EXPECT_EQ(host.modified, 0);
    EXPECT_TRUE(host.notified.empty());

    // Answered: the scene takes 20 %, its document is marked, both windows recompute their
    // curves without a shading run.
    QString shownText;
    m_dialogs->PushDialog([&](QDialog& d) {
        // The cast to a reference throws if another dialog comes up, so the test also checks which
        // dialog 'E' opens.
        auto& dlg = dynamic_cast<CDlgEfficiency&>(d);
        shownText = dlg.Edit()->text();
        dlg.Edit()->setText(QStringLiteral("20"));
        dlg.accept();
        return int(QDialog::Accepted);
    });
    day->OnKeyDown(Qt::Key_E);
    Drain();
    EXPECT_EQ(shownText, QStringLiteral("13.5"));
    EXPECT_EQ(scene->GetEfficiency(), 0.2);
    EXPECT_EQ(host.modified, 1);
    // The whole list is compared: the cancelled dialog sent nothing and the answered one sent
    // exactly one event.
    EXPECT_EQ(host.notified, std::vector<int>{SCEVT_SOLAR_DATA_CHANGED});
    EXPECT_EQ(DayCalls(), dayCalls);
    EXPECT_EQ(YearCalls(), yearCalls);
    EXPECT_EQ(LegendLineText(day->MakeLegend().block[5]), "Efficiency: 20.0 % (use key 'E')");
    // The output is proportional to the efficiency, so the old June value scales by 0.2 / 0.135.
    // The comparison allows for the rounding of the division and multiplication.
    EXPECT_DOUBLE_EQ(year->Value(1, 5), before / 0.135 * 0.2);

    // 'E' off page 3 asks nothing.
    day->OnKeyDown(Qt::Key_1);
    day->OnKeyDown(Qt::Key_E);
    EXPECT_EQ(m_dialogs->Unanswered(), 0);
    // Two requests are the cancelled and the answered dialog. An 'E' on page 1 that asked would
    // add a third.
    EXPECT_EQ(m_dialogs->Requests().size(), 2u);
}

TEST_F(CollectorWindows, DialogClampsTheTypedEfficiency) {
    struct Typed {
        const char* text;
        double value;
    };
    // The field holds percent and Value a fraction, limited to 1 % to 100 %: "0" becomes 0.01,
    // "250" becomes 1.0 and "17.5" becomes 0.175. Text that gives no usable number ends at the
    // lower limit too.
    for (const Typed& t : {Typed{"0", 0.01}, Typed{"250", 1.0}, Typed{"17.5", 0.175},
                           Typed{"abc", 0.01}, Typed{"nan", 0.01}}) {
        CDlgEfficiency dlg(0.5);
        EXPECT_EQ(dlg.Edit()->text(), QStringLiteral("50.0"));
        dlg.Edit()->setText(QString::fromLatin1(t.text));
        dlg.accept();
        EXPECT_DOUBLE_EQ(dlg.Value(), t.value) << t.text;
    }
    CDlgEfficiency cancelled(0.3);
    cancelled.Edit()->setText(QStringLiteral("90"));
    cancelled.reject();
    // After reject the typed 90 is ignored and Value is still the one given to the constructor.
    EXPECT_EQ(cancelled.Value(), 0.3);
}

TEST_F(CollectorWindows, CloudYearKeyThirtyTimesReturnsToTheFirstPicture) {
    UseScene(DefaultArray);
    OpenDay();
    // The first 'V' gives mean cloudiness, the second random clouds. 'Y' matters only in the
    // latter, where the legend names the cloud year.
    day->OnKeyDown(Qt::Key_V);
    day->OnKeyDown(Qt::Key_V);
    ASSERT_EQ(SolarDaySettings().sky.skyMode, SOLSKY_RANDOM);
    auto picture = [&] {
        std::vector<double> v;
        for (int j = 0; j < day->PointCount(); ++j)
            v.push_back(day->Value(1, j));
        return std::make_pair(v, day->MakeLegend().text);
    };
    const auto first = picture();
    EXPECT_NE(first.second.find("'Y' 1; Prob "), std::string::npos) << first.second;
    for (double v : first.first)
        EXPECT_TRUE(v == 0.0 || v > 0.0);
    day->OnKeyDown(Qt::Key_Y);
    EXPECT_NE(picture().second, first.second);
    // Starts at 1 because one 'Y' has already been pressed above; together they make 30, after
    // which the cloud years begin again. Curves and legend text are compared together.
    for (int k = 1; k < 30; ++k)
        day->OnKeyDown(Qt::Key_Y);
    EXPECT_EQ(picture(), first);
}

TEST_F(CollectorWindows, YearKeysNAndPages) {
    UseScene(DefaultArray);
    OpenYear();
    const long long calls = YearCalls();
    // Switches from 12 to 36 sample days. That changes the samples themselves, so unlike the page
    // and sky keys it needs a new shading run.
    year->OnKeyDown(Qt::Key_N);
    EXPECT_TRUE(year->IsBusy());
    const int width = year->LineWidth();
    // Keys right after 'N' take effect: the run builds page 2 when it ends.
    year->OnKeyDown(Qt::Key_2);
    year->OnKeyDown(Qt::Key_W);
    EXPECT_EQ(year->GetPage(), 2);
    Drain();
    EXPECT_EQ(year->GetPage(), 2);
    EXPECT_EQ(year->FuncCount(), 3);
    EXPECT_EQ(year->LineWidth(), width % 3 + 1);
    EXPECT_EQ(SolarYearSettings().dayCount, 36);
    EXPECT_EQ(year->PointCount(), 36);
    EXPECT_EQ(year->Arg(35), 359.0);
    // With this scene the engine is called once per sample, so the difference must be the size of
    // a single 36-day run.
    EXPECT_EQ(YearCalls() - calls, year->Shading().TotalSamples());
    EXPECT_NE(year->MakeLegend().text.find("'N' 36 days"), std::string::npos);
    // Pages, month and sky modes only recompute the sums.
    const long long after = YearCalls();
    // The last key leads back to page 1, so the right button below ends on page 2.
    for (int key : {Qt::Key_2, Qt::Key_3, Qt::Key_M, Qt::Key_V, Qt::Key_1})
        year->OnKeyDown(key);
    year->OnRButtonDown();
    EXPECT_EQ(year->GetPage(), 2);
    EXPECT_EQ(YearCalls(), after);
    EXPECT_EQ(year->YAxis().min, 0.0);
    year->OnKeyDown(Qt::Key_N);
    Drain();
    EXPECT_EQ(year->PointCount(), 12);

    // 'N' again while its run goes on: the run starts again for the other day count.
    year->Recalculation().SetSliceSampleLimit(7);
    const int runs = year->Recalculation().CompletedRuns();
    year->OnKeyDown(Qt::Key_N);
    // Waits until two slices of seven samples are done but the run is not, so the second 'N' meets
    // a run with partial results for 36 days.
    ASSERT_TRUE(TurnUntil([&] {
        return year->Recalculation().IsRunning() && year->Shading().ComputedSamples() >= 14;
    }));
    ASSERT_EQ(year->Shading().DayCount(), 36);
    year->OnKeyDown(Qt::Key_N);
    Drain();
    // The interrupted run does not count as completed. Only the run for 12 days does, and none of
    // the 36-day samples may be left in its result.
    EXPECT_EQ(year->Recalculation().CompletedRuns(), runs + 1);
    EXPECT_EQ(SolarYearSettings().dayCount, 12);
    EXPECT_EQ(year->PointCount(), 12);
    EXPECT_EQ(year->Shading().ComputedSamples(), year->Shading().TotalSamples());
}

} // namespace
} // namespace korvel
