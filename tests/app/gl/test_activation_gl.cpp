// The active scene and the scene events of the bar manager while scene frames and 'solar'
// frames are opened, switched, minimised and closed.

#include "app/AppHarness.h"

#include "framework/ui/CMdiActivationAdapter.h"
#include "scene/CGOb.h"

#include <QComboBox>
#include <QToolBar>

#include <map>
#include <string>

namespace korvel::test {
namespace {

// One step of a scenario and what must follow it: the scene events sent (to both 'solar'
// windows) and the frame that is then the active scene ("-" for none).
struct Step {
    enum Action { Open, NewWindow, Activate, Other, Close, Minimise };
    Action action;
    std::string target; // the frame's name in the scenario
    std::vector<int> events;
    std::string active;
};

struct Scenario {
    const char* name;
    std::vector<Step> steps;
};
void PrintTo(const Scenario& c, std::ostream* os) {
    *os << c.name;
}

class ShellActiveScene : public ::testing::TestWithParam<Scenario> {
protected:
    void SetUp() override {
        if (!HasViewGL())
            GTEST_SKIP() << "no OpenGL context with 8 stencil bits";
        run = std::make_unique<AppRun>(tree);
        ASSERT_TRUE(run->Start({QStringLiteral("-nothing")}));
        ASSERT_TRUE(run->CloseStartScene());
        run->OpenSolarSinks();
        run->TakeEvents();
        run->dialogs->Clear();
    }
    void TearDown() override { run.reset(); }

    std::string NameOf(QMdiSubWindow* w) const {
        for (const auto& [name, frame] : frames)
            if (frame == w)
                return name;
        return w ? "?" : "-";
    }

    void Do(const Step& step) {
        switch (step.action) {
        case Step::Open: {
            const QString path =
                tree.File(QString::fromStdString(step.target) + QStringLiteral(".kv1"));
            WriteBytes(path, ReadBytes(tree.FirstExample()));
            CGScDoc* doc = run->Open(path);
            ASSERT_TRUE(doc);
            frames[step.target] = AppRun::FrameOf(doc);
            break;
        }
        case Step::NewWindow: {
            CDocument* doc = run->main()->GetActiveDocument();
            ASSERT_TRUE(doc);
            ASSERT_TRUE(run->main()->Router().Execute(ID_WINDOW_NEW));
            Pump();
            frames[step.target] = doc->GetFrames().back();
            break;
        }
        case Step::Activate:
            run->Activate(frames.at(step.target));
            break;
        case Step::Other:
            frames[step.target] = run->AddOtherFrame();
            break;
        case Step::Close:
            frames.at(step.target)->close();
            frames.erase(step.target);
            Pump();
            break;
        case Step::Minimise:
            frames.at(step.target)->showMinimized();
            Pump();
            break;
        }
    }

    InstallTree tree;
    std::unique_ptr<AppRun> run;
    std::map<std::string, QPointer<QMdiSubWindow>> frames;
};

TEST_P(ShellActiveScene, FollowsTheFramesAndSendsTheirEvents) {
    const Scenario& s = GetParam();
    int index = 0;
    for (const Step& step : s.steps) {
        SCOPED_TRACE("step " + std::to_string(index++) + " on " + step.target);
        Do(step);
        if (HasFatalFailure())
            return;
        EXPECT_EQ(run->TakeEvents(), step.events);
        CGScCtrlBars& bars = run->bars();
        EXPECT_EQ(NameOf(bars.GetActiveSceneFrame()), step.active);
        // The four pointers are set and cleared together.
        CGScChildFrm2* frame = bars.GetActiveSceneFrame();
        if (frame) {
            EXPECT_EQ(bars.GetActiveView3D(), frame->GetView3D());
            EXPECT_EQ(bars.GetActiveDocument(), frame->GetSceneDocument());
            ASSERT_TRUE(bars.GetActiveDocument());
            EXPECT_EQ(bars.GetActiveScene(), &bars.GetActiveDocument()->GetScene());
            // The SCENE combo lists the active scene's objects.
            EXPECT_EQ(bars.SceneCombo()->count(), bars.GetActiveScene()->GetCount() + 1);
        } else {
            EXPECT_EQ(bars.GetActiveView3D(), nullptr);
            EXPECT_EQ(bars.GetActiveDocument(), nullptr);
            EXPECT_EQ(bars.GetActiveScene(), nullptr);
            EXPECT_EQ(GetActiveScene(), nullptr);
        }
        EXPECT_EQ(GetActiveSceneFrame(), frame);
        // Bands 1 to 8 show while there is an active scene; Document and Sun always.
        for (int band = CGScCtrlBars::BAND_FACTORY; band <= CGScCtrlBars::BAND_VIEW3D; ++band)
            EXPECT_EQ(bars.GetToolBar(band)->isHidden(), frame == nullptr) << "band " << band;
        EXPECT_FALSE(bars.GetToolBar(CGScCtrlBars::BAND_DOCUMENT)->isHidden());
        EXPECT_FALSE(bars.GetToolBar(CGScCtrlBars::BAND_SUN)->isHidden());
    }
}

constexpr int kChanged = SCEVT_SCENE_FRAME_CHANGED;
constexpr int kClosed = SCEVT_SCENE_FRAME_CLOSED;
constexpr int kNone = SCEVT_NO_ACTIVE_SCENE;

INSTANTIATE_TEST_SUITE_P(
    Scenarios, ShellActiveScene,
    ::testing::Values(Scenario{"FirstSceneSendsNothing", {{Step::Open, "A", {}, "A"}}},
                      Scenario{"SwitchingScenes",
                               {{Step::Open, "A", {}, "A"},
                                {Step::Open, "B", {kChanged, kChanged}, "B"},
                                {Step::Activate, "A", {kChanged, kChanged}, "A"},
                                {Step::Activate, "A", {}, "A"}}},
                      Scenario{"TwoFramesOfOneScene",
                               {{Step::Open, "A", {}, "A"},
                                {Step::NewWindow, "A2", {kChanged, kChanged}, "A2"},
                                {Step::Activate, "A", {kChanged, kChanged}, "A"}}},
                      Scenario{"SolarWindowKeepsTheScene",
                               {{Step::Open, "A", {}, "A"},
                                {Step::Other, "S", {}, "A"},
                                {Step::Activate, "A", {}, "A"}}},
                      Scenario{"FromSolarToAnotherScene",
                               {{Step::Open, "A", {}, "A"},
                                {Step::Open, "B", {kChanged, kChanged}, "B"},
                                {Step::Other, "S", {}, "B"},
                                {Step::Activate, "A", {kChanged}, "A"}}},
                      Scenario{"ClosingOneOfTwoScenes",
                               {{Step::Open, "A", {}, "A"},
                                {Step::Open, "B", {kChanged, kChanged}, "B"},
                                {Step::Close, "B", {kChanged, kChanged, kClosed}, "A"}}},
                      Scenario{"ClosingTheLastScene",
                               {{Step::Open, "A", {}, "A"},
                                {Step::Close, "A", {kNone}, "-"},
                                {Step::Open, "B", {}, "B"},
                                {Step::Close, "B", {kNone}, "-"}}},
                      Scenario{"ClosingMinimisedScenes",
                               {{Step::Open, "A", {}, "A"},
                                {Step::Open, "B", {kChanged, kChanged}, "B"},
                                {Step::Minimise, "B", {}, "B"},
                                // Qt activates a frame that it minimises.
                                {Step::Minimise, "A", {kChanged, kChanged}, "A"},
                                {Step::Close, "A", {kChanged, kChanged, kClosed}, "B"},
                                {Step::Close, "B", {kNone}, "-"}}},
                      Scenario{"ClosingTheActiveSceneWhileSolarIsActive",
                               {{Step::Open, "A", {}, "A"},
                                {Step::Open, "B", {kChanged, kChanged}, "B"},
                                {Step::Other, "S", {}, "B"},
                                {Step::Close, "B", {kClosed}, "A"},
                                {Step::Close, "A", {kNone}, "-"}}},
                      Scenario{"ClosingAnotherSceneWhileSolarIsActive",
                               {{Step::Open, "A", {}, "A"},
                                {Step::Open, "B", {kChanged, kChanged}, "B"},
                                {Step::Open, "C", {kChanged, kChanged}, "C"},
                                {Step::Activate, "B", {kChanged, kChanged}, "B"},
                                {Step::Other, "S", {}, "B"},
                                {Step::Close, "C", {}, "B"},
                                {Step::Close, "A", {}, "B"}}},
                      Scenario{"ClosingTheSolarFrame",
                               {{Step::Open, "A", {}, "A"},
                                {Step::Other, "S", {}, "A"},
                                {Step::Close, "S", {}, "A"}}}),
    [](const auto& info) { return std::string(info.param.name); });

class ShellActiveSceneMarks : public ShellActiveScene {};

TEST_F(ShellActiveSceneMarks, SwitchingScenesClearsTheMarksOfTheSceneLeft) {
    Do({Step::Open, "A", {}, "A"});
    CGScDoc* a = frames.at("A").data()
                     ? static_cast<CGScChildFrm2*>(frames.at("A").data())->GetSceneDocument()
                     : nullptr;
    ASSERT_TRUE(a);
    CGSc& scene = a->GetScene();
    ASSERT_GT(scene.GetCount(), 1);
    scene.SetSelected(1);
    scene.SetMarkedParent(0);
    scene.SetMarkedRefCS(0);
    run->bars().TypeCombo()->setCurrentIndex(3);
    Do({Step::Open, "B", {}, "B"});
    EXPECT_EQ(scene.GetSelected(), -1);
    EXPECT_EQ(scene.GetMarkedParent(), -2);
    EXPECT_EQ(scene.GetMarkedRefCS(), -1);
    EXPECT_EQ(run->bars().TypeCombo()->currentIndex(), 0);

    // A 'solar' window clears them too and deselects the scene controls, keeping the scene.
    CGSc* b = run->bars().GetActiveScene();
    ASSERT_TRUE(b);
    b->SetSelected(0);
    run->bars().SceneCombo()->setCurrentIndex(1);
    Do({Step::Other, "S", {}, "B"});
    EXPECT_EQ(b->GetSelected(), -1);
    EXPECT_EQ(run->bars().SceneCombo()->currentIndex(), 0);
    EXPECT_EQ(run->bars().GetActiveScene(), b);
    EXPECT_FALSE(run->bars().IsActiveSceneFrame());
    // Back on the scene: the combo lists it again.
    Do({Step::Activate, "B", {}, "B"});
    EXPECT_TRUE(run->bars().IsActiveSceneFrame());
    EXPECT_EQ(run->bars().SceneCombo()->count(), b->GetCount() + 1);
    EXPECT_EQ(run->bars().SceneCombo()->itemText(1),
              QStringLiteral("1. ") + QString::fromStdString(b->GetObjectAt(0)->GetTypeName()));
    EXPECT_EQ(run->bars().SceneCombo()->itemData(1).toInt(), 0);
}

TEST_F(ShellActiveSceneMarks, LosingTheApplicationFocusKeepsTheScene) {
    Do({Step::Open, "A", {}, "A"});
    run->TakeEvents();
    // Qt reports "no active subwindow" when the application is deactivated.
    run->main()->Activation().OnAreaActivated(nullptr);
    Pump();
    EXPECT_TRUE(run->TakeEvents().empty());
    EXPECT_EQ(NameOf(run->bars().GetActiveSceneFrame()), "A");
    run->main()->Activation().OnAreaActivated(frames.at("A"));
    Pump();
    EXPECT_TRUE(run->TakeEvents().empty());
}

TEST_F(ShellActiveSceneMarks, OnlyTheOpenSolarWindowsGetEvents) {
    g_bSolarYearWndOpen = false;
    EXPECT_EQ(run->bars().NotifySolarWnds(SCEVT_REPAINT), SCEVT_REPAINT);
    EXPECT_EQ(run->dayEvents, std::vector<int>{SCEVT_REPAINT});
    EXPECT_TRUE(run->yearEvents.empty());
    g_bSolarDayWndOpen = false;
    EXPECT_EQ(run->bars().NotifySolarWnds(SCEVT_SOLAR_DATA_CHANGED), SCEVT_SOLAR_DATA_CHANGED);
    EXPECT_EQ(run->dayEvents.size(), 1u);
    // A closed window (its object gone) is never called, even with its flag still set.
    g_bSolarDayWndOpen = true;
    run->solarDay.reset();
    run->bars().NotifySolarWnds(SCEVT_REPAINT);
    EXPECT_EQ(run->dayEvents.size(), 1u);
}

} // namespace
} // namespace korvel::test
