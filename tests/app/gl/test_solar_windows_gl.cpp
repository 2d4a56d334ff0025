// The 'solar' windows beside real scene frames: the climate exchange with the scene in both
// directions, the active scene while a 'solar' frame is active, and closing scenes and quitting
// in any order with every window open.

#include "app/AppHarness.h"
#include "solar/ui/SolarWindowState.h"

#include "app/CClimateWnd.h"
#include "framework/ui/CCmdUI.h"
#include "render/view/CGScView3D.h"
#include "solar/ui/CWndFunc_BirdModel.h"
#include "solar/ui/CWndFunc_GlobeRad.h"
#include "solar/ui/CWndTable.h"

#include <QKeyEvent>

namespace korvel::test {
namespace {

void Flush() {
    Pump();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Pump();
}

class SolarWindowsGL : public ::testing::Test {
protected:
    void SetUp() override {
        if (!HasViewGL())
            GTEST_SKIP() << "no OpenGL context with 8 stencil bits";
        ResetSolarWndState();
        run = std::make_unique<AppRun>(tree);
        ASSERT_TRUE(run->Start({QStringLiteral("-nothing")}));
        run->dialogs->Clear();
    }
    void TearDown() override {
        run.reset();
        ResetSolarWndState();
    }
    CGScDoc* OpenScene(const QString& name, double latitude) {
        const QString path = tree.File(name);
        EXPECT_TRUE(WriteTestScene(path, 2, latitude));
        CGScDoc* doc = run->Open(path);
        EXPECT_TRUE(doc);
        if (doc)
            doc->SetModifiedFlag(false);
        return doc;
    }
    bool Execute(int id) {
        const bool done = run->main()->Router().Execute(id);
        Pump();
        return done;
    }
    CClimateWnd* Climate() const {
        return dynamic_cast<CClimateWnd*>(
            run->bars().GetSolarWindow(CGScCtrlBars::SolarWnd::Climate));
    }

    InstallTree tree;
    std::unique_ptr<AppRun> run;
};

TEST_F(SolarWindowsGL, ClimateExchangeWithTheLatestActiveScene) {
    CGScDoc* doc = OpenScene(QStringLiteral("site.kv1"), 61.0);
    ASSERT_TRUE(doc);
    CGScChildFrm2* sceneFrame = AppRun::FrameOf(doc);
    CGSc& scene = doc->GetScene();
    run->OpenSolarSinks();
    ASSERT_TRUE(Execute(ID_OPEN_CLIMATE));
    CClimateWnd* climate = Climate();
    ASSERT_TRUE(climate);
    EXPECT_TRUE(g_bClimateWndOpen);
    EXPECT_FALSE(run->main()->Router().QueryState(ID_OPEN_CLIMATE).IsEnabled());
    // The 'solar' frame is active; the active scene stays.
    EXPECT_EQ(run->main()->MDIGetActiveSubWindow(),
              run->bars().GetSolarFrame(CGScCtrlBars::SolarWnd::Climate));
    EXPECT_EQ(GetActiveScene(), &scene);
    EXPECT_TRUE(run->TakeEvents().empty());

    // 'F', Yes: the window takes the scene's latitude and climate.
    scene.Climate().SetMonthly(0, ATM_PROB, 0.1);
    run->dialogs->PushAnswer(IDialogs::Answer::Yes);
    SendKey(climate, Qt::Key_F);
    EXPECT_EQ(g_climateWndLatitude.value, 61.0);
    EXPECT_EQ(g_climateWndClimate, scene.Climate());
    ASSERT_EQ(run->dialogs->Messages().size(), 1u);
    EXPECT_TRUE(run->dialogs->Messages()[0].contains(
        QStringLiteral("'") + sceneFrame->windowTitle() +
        QStringLiteral("'\nto the 'Climate and Irradiance' window?")));
    EXPECT_FALSE(doc->IsModified());

    // 'T', No then Yes: the scene takes the window's climate, the document is modified and
    // event 411 reaches the Solar Day and Solar Year windows.
    SendKey(climate, Qt::Key_Right); // January
    SendKey(climate, Qt::Key_Up);    // its Dcs one step up
    ASSERT_NE(g_climateWndClimate, scene.Climate());
    run->dialogs->PushAnswer(IDialogs::Answer::No);
    SendKey(climate, Qt::Key_T);
    EXPECT_NE(g_climateWndClimate, scene.Climate());
    EXPECT_FALSE(doc->IsModified());
    run->dialogs->PushAnswer(IDialogs::Answer::Yes);
    SendKey(climate, Qt::Key_T);
    EXPECT_EQ(g_climateWndClimate, scene.Climate());
    EXPECT_EQ(scene.GetLatitude(), 61.0);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(run->TakeEvents(), std::vector<int>{411});

    // The 3D view's 'C' key loads the window's climate into the scene.
    SendKey(climate, Qt::Key_Up);
    ASSERT_NE(g_climateWndClimate, scene.Climate());
    doc->SetModifiedFlag(false);
    run->Activate(sceneFrame);
    run->TakeEvents();
    run->dialogs->Clear();
    run->dialogs->PushAnswer(IDialogs::Answer::Yes);
    SendKey(sceneFrame->GetView3D(), Qt::Key_C);
    ASSERT_EQ(run->dialogs->Messages().size(), 1u);
    EXPECT_TRUE(run->dialogs->Messages()[0].contains(QStringLiteral("Climate and Irradiance")));
    EXPECT_EQ(scene.Climate(), g_climateWndClimate);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(run->TakeEvents(), std::vector<int>{411});
    EXPECT_EQ(climate->GetClimateFrameTitle(), QStringLiteral("Climate and Irradiance"));
}

TEST_F(SolarWindowsGL, LineWidthCommandReachesEveryPlotWindow) {
    g_nLineWidth = 2;
    ASSERT_TRUE(Execute(ID_OPEN_BIRD_MODEL));
    ASSERT_TRUE(Execute(ID_OPEN_CLIMATE));
    auto* bird = dynamic_cast<CWndFunc*>(run->bars().GetSolarWindow(CGScCtrlBars::SolarWnd::Bird));
    ASSERT_TRUE(bird);
    SendKey(Climate(), Qt::Key_W); // this window only: 3
    EXPECT_EQ(Climate()->LineWidth(), 3);
    EXPECT_EQ(bird->LineWidth(), 2);
    ASSERT_TRUE(Execute(ID_LINE_WIDTH)); // from the active (Climate) window: 1 everywhere
    EXPECT_EQ(Climate()->LineWidth(), 1);
    EXPECT_EQ(bird->LineWidth(), 1);
    EXPECT_EQ(g_nLineWidth, 1);
    g_nLineWidth = 2;
}

TEST_F(SolarWindowsGL, ClosingScenesAndQuittingWithEveryWindowOpen) {
    for (int order = 0; order < 3; ++order) {
        SCOPED_TRACE(testing::Message() << "order " << order);
        if (!run) {
            run = std::make_unique<AppRun>(tree);
            ASSERT_TRUE(run->Start({QStringLiteral("-nothing")}));
        }
        // Only the scenes of this test.
        for (QMdiSubWindow* w : run->area()->subWindowList())
            w->close();
        Flush();
        ASSERT_EQ(run->FrameCount(), 0);
        CGScDoc* a = OpenScene(QStringLiteral("a.kv1"), 40.0);
        CGScDoc* b = OpenScene(QStringLiteral("b.kv1"), 50.0);
        ASSERT_TRUE(a && b);
        QPointer<CGScChildFrm2> frameA = AppRun::FrameOf(a);
        QPointer<CGScChildFrm2> frameB = AppRun::FrameOf(b);
        ASSERT_TRUE(Execute(ID_OPEN_SOLAR_TABLE));
        ASSERT_TRUE(Execute(ID_OPEN_BIRD_MODEL));
        ASSERT_TRUE(Execute(ID_OPEN_CLIMATE));
        EXPECT_EQ(run->FrameCount(), 5);
        auto* table = dynamic_cast<CWndTable*>(
            run->bars().GetSolarWindow(CGScCtrlBars::SolarWnd::SolarTable));
        ASSERT_TRUE(table);
        EXPECT_EQ(table->Source(), Climate());
        if (order == 0) {
            // Scenes first, then the 'solar' windows, then quit.
            frameB->close();
            Flush();
            EXPECT_EQ(GetActiveScene(), &a->GetScene());
            frameA->close();
            Flush();
            EXPECT_EQ(GetActiveScene(), nullptr);
            run->dialogs->Clear();
            SendKey(Climate(), Qt::Key_F); // no scene: nothing asked
            SendKey(Climate(), Qt::Key_T);
            EXPECT_TRUE(run->dialogs->Requests().empty());
            run->bars().GetSolarFrame(CGScCtrlBars::SolarWnd::Climate)->close();
            Flush();
            EXPECT_EQ(table->Source(), nullptr);
            EXPECT_FALSE(g_bClimateWndOpen);
        } else if (order == 1) {
            // The 'solar' windows first, one scene, then quit with the other open.
            run->bars().GetSolarFrame(CGScCtrlBars::SolarWnd::Bird)->close();
            run->bars().GetSolarFrame(CGScCtrlBars::SolarWnd::SolarTable)->close();
            Flush();
            frameA->close();
            Flush();
            EXPECT_EQ(GetActiveScene(), &b->GetScene());
        }
        // Quit with whatever is open.
        run.reset();
        EXPECT_FALSE(g_bBirdWndOpen);
        EXPECT_FALSE(g_bClimateWndOpen);
        EXPECT_FALSE(g_bSolarTableWndOpen);
    }
}

} // namespace
} // namespace korvel::test
