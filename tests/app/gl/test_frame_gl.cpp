// The scene frame: its panes, its 3D view's context, its window commands; the status bar of
// an active scene.

#include "app/AppHarness.h"

#include "app/CGScStatusBar.h"
#include "app/CGScViewTb.h"
#include "app/CGScViewTr.h"
#include "foundation/SunTime.h"
#include "framework/ui/CCmdUI.h"
#include "framework/ui/CDlgWinSize.h"
#include "framework/ui/NumberText.h"
#include "render/texture/TxImage.h"
#include "render/view/CGScView3D.h"
#include "scene/CGOb.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QSplitter>

namespace korvel::test {
namespace {

class ShellSceneFrame : public ::testing::Test {
protected:
    void SetUp() override {
        if (!HasViewGL())
            GTEST_SKIP() << "no OpenGL context with 8 stencil bits";
        run = std::make_unique<AppRun>(tree);
        ASSERT_TRUE(run->Start({tree.FirstExample()}));
        doc = run->ActiveDoc();
        ASSERT_TRUE(doc);
        frame = AppRun::FrameOf(doc);
        ASSERT_TRUE(frame);
        run->dialogs->Clear();
    }
    void TearDown() override { run.reset(); }

    CCmdUI State(int id) { return run->main()->Router().QueryState(id); }

    InstallTree tree;
    std::unique_ptr<AppRun> run;
    CGScDoc* doc = nullptr;
    CGScChildFrm2* frame = nullptr;
};

TEST_F(ShellSceneFrame, SplitsIntoTreeTableAnd3DView) {
    QSplitter* outer = frame->OuterSplitter();
    QSplitter* inner = frame->InnerSplitter();
    ASSERT_TRUE(outer && inner);
    EXPECT_EQ(frame->widget(), outer);
    EXPECT_EQ(outer->orientation(), Qt::Horizontal);
    EXPECT_EQ(outer->count(), 2);
    EXPECT_EQ(outer->widget(0), inner);
    EXPECT_EQ(outer->widget(1), frame->GetView3D());
    EXPECT_EQ(inner->orientation(), Qt::Vertical);
    EXPECT_EQ(inner->widget(0), frame->GetTreeView());
    EXPECT_EQ(inner->widget(1), frame->GetParamView());
    // The three panes are views of the document; the 3D view is the active one.
    EXPECT_EQ(doc->GetViews().size(), 3u);
    EXPECT_EQ(frame->GetActiveView(), frame->GetView3D());
    EXPECT_EQ(frame->GetTreeView()->GetDocument(), doc);
    EXPECT_EQ(frame->GetParamView()->GetDocument(), doc);
    EXPECT_EQ(frame->GetSceneDocument(), doc);
    // The tree takes half the height of the left column.
    const QList<int> heights = inner->sizes();
    ASSERT_EQ(heights.size(), 2);
    EXPECT_LE(std::abs(heights[0] - heights[1]), 2);
}

TEST_F(ShellSceneFrame, The3DViewHasItsContextAndDefaults) {
    CGScView3D* view = frame->GetView3D();
    view->RedrawNow();
    Pump();
    EXPECT_TRUE(view->IsContextReady()) << view->ContextProblem().toStdString();
    EXPECT_GE(view->GrantedStencilBits(), 8);
    EXPECT_GE(view->format().depthBufferSize(), 24);
    EXPECT_EQ(view->format().profile(), QSurfaceFormat::CompatibilityProfile);
    // The texture limit comes from the graphics system before the scene was read.
    EXPECT_EQ(MaxTextureSize(), 1 << MaxTextureExp());
    EXPECT_GT(MaxTextureExp(), 6);
    EXPECT_EQ(view->m_nDay, 80);
    EXPECT_EQ(view->m_nAzimuth, 150);
    EXPECT_EQ(view->m_nElevation, 45);
    EXPECT_EQ(view->m_nZoom, 8);
    EXPECT_EQ(view->m_nTimeMin, 0);
    EXPECT_TRUE(view->m_bLandscape);
    EXPECT_TRUE(view->m_bReady);
    // A paint gives a frame of the view's size (what it shows is tested with the drawing).
    const QImage image = view->grabFramebuffer();
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), view->size() * view->devicePixelRatio());
}

TEST_F(ShellSceneFrame, TheStatusBarShowsTheActiveScene) {
    run->main()->Router().RunUpdatePass();
    CGScStatusBar* status = run->bars().GetStatusBar();
    CGSc& scene = doc->GetScene();
    CGScView3D* view = frame->GetView3D();
    EXPECT_EQ(status->PaneText(CGScStatusBar::PANE_LATITUDE),
              FormatNumber("%+2.1f", scene.GetLatitude()));
    // Day 80 is the 21st of March; solar noon is 12:00.
    EXPECT_EQ(status->PaneText(CGScStatusBar::PANE_DATE), QStringLiteral("03/21"));
    EXPECT_EQ(status->PaneText(CGScStatusBar::PANE_TIME), QStringLiteral("12:00"));
    // At solar noon the sun stands in the south (north of the tropics), 90 - latitude +
    // declination high.
    int azimuth = 0, elevation = 0;
    ASSERT_TRUE(view->GetRoundedSunAngles(azimuth, elevation));
    EXPECT_EQ(status->PaneText(CGScStatusBar::PANE_SUN),
              FormatNumber("%3i, %2i", azimuth, elevation));
    if (scene.GetLatitude() > 24.0) {
        EXPECT_EQ(azimuth, 180);
    }
    EXPECT_NEAR(elevation, 90.0 - scene.GetLatitude(), 1.5);
    int faces = 0;
    for (int i = 0; i < scene.GetCount(); ++i)
        faces += scene.GetObjectAt(i)->GetFaceCount();
    EXPECT_GT(faces, 0);
    EXPECT_EQ(status->PaneText(CGScStatusBar::PANE_FACES), QString::number(faces));

    // Another day and time of the view show at the next update.
    view->m_nDay = 35;
    view->m_nTimeMin = -150;
    view->m_dSolarHours = -2.5;
    status->UpdatePanes();
    EXPECT_EQ(status->PaneText(CGScStatusBar::PANE_DATE), QStringLiteral("02/04"));
    EXPECT_EQ(status->PaneText(CGScStatusBar::PANE_TIME), QStringLiteral("09:30"));

    // The last frame closed: the panes are empty.
    frame->close();
    Pump();
    run->main()->Router().RunUpdatePass();
    for (int pane = 0; pane < CGScStatusBar::PANE_COUNT; ++pane)
        EXPECT_TRUE(status->PaneText(pane).isEmpty()) << pane;
}

TEST_F(ShellSceneFrame, WindowCommandsAreDisabledWhileMinimised) {
    // The frame's commands and those of its active view.
    const int ids[] = {ID_FRAME_SIZE, ID_REPEAT_FRAME_SIZE, ID_COPY_FRAME_WINDOW,
                       ID_COPY_FRAME_CLIENT, ID_COPY_VIEW3D};
    for (int id : ids)
        EXPECT_TRUE(State(id).IsEnabled()) << id;
    // A pane's image is offered while that pane is the active view.
    EXPECT_FALSE(State(ID_COPY_TREE_VIEW).IsEnabled());
    frame->SetActiveView(frame->GetTreeView(), false);
    EXPECT_TRUE(State(ID_COPY_TREE_VIEW).IsEnabled());
    EXPECT_FALSE(State(ID_COPY_VIEW3D).IsEnabled());
    frame->SetActiveView(frame->GetParamView(), false);
    EXPECT_TRUE(State(ID_COPY_PAR_VIEW).IsEnabled());
    frame->SetActiveView(frame->GetView3D(), false);
    frame->showMinimized();
    Pump();
    for (int id : ids)
        EXPECT_FALSE(State(id).IsEnabled()) << id;
    frame->SetActiveView(frame->GetTreeView(), false);
    EXPECT_FALSE(State(ID_COPY_TREE_VIEW).IsEnabled());
    frame->showNormal();
    Pump();
    EXPECT_TRUE(State(ID_FRAME_SIZE).IsEnabled());
}

TEST_F(ShellSceneFrame, WindowImagesGoToTheClipboard) {
    struct Case {
        int id;
        CView* active;
        QSize size;
    };
    frame->resize(420, 330);
    Pump();
    CView* view3D = frame->GetView3D();
    const std::vector<Case> cases = {
        {ID_COPY_FRAME_WINDOW, view3D, frame->size()},
        {ID_COPY_FRAME_CLIENT, view3D, frame->widget()->size()},
        {ID_COPY_VIEW3D, view3D, frame->GetView3D()->size()},
        {ID_COPY_TREE_VIEW, frame->GetTreeView(), frame->GetTreeView()->contentsRect().size()},
        {ID_COPY_PAR_VIEW, frame->GetParamView(), frame->GetParamView()->contentsRect().size()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        frame->SetActiveView(c.active, false);
        QGuiApplication::clipboard()->clear();
        ASSERT_TRUE(run->main()->Router().Execute(c.id));
        const QImage image = QGuiApplication::clipboard()->image();
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size() / image.devicePixelRatio(), c.size);
    }
}

TEST_F(ShellSceneFrame, TheSizeDialogSetsAndRepeatsTheFrameSize) {
    auto answer = [this](QString x, QString y) {
        run->dialogs->PushDialog([x, y](QDialog& d) {
            auto* dialog = dynamic_cast<CDlgWinSize*>(&d);
            if (!dialog)
                return int(QDialog::Rejected);
            EXPECT_EQ(dialog->Minimum(), QSize(50, 50));
            dialog->EditX()->setText(x);
            dialog->EditY()->setText(y);
            dialog->accept();
            return dialog->result();
        });
    };
    // The first Repeat asks.
    answer(QStringLiteral("440"), QStringLiteral("310"));
    ASSERT_TRUE(run->main()->Router().Execute(ID_REPEAT_FRAME_SIZE));
    Pump();
    EXPECT_EQ(frame->size(), QSize(440, 310));
    EXPECT_EQ(WindowSizes().sizeFrameWnd, QSize(440, 310));
    // A second frame takes the size at once.
    ASSERT_TRUE(run->main()->Router().Execute(ID_WINDOW_NEW));
    Pump();
    CGScChildFrm2* second = AppRun::FrameOf(doc, 1);
    ASSERT_TRUE(second);
    ASSERT_TRUE(run->main()->Router().Execute(ID_REPEAT_FRAME_SIZE));
    Pump();
    EXPECT_EQ(second->size(), QSize(440, 310));
    EXPECT_EQ(run->dialogs->Requests().size(), 1u);
    // Set Window Size of the active frame asks every time; Cancel changes nothing.
    ASSERT_TRUE(run->main()->Router().Execute(ID_FRAME_SIZE));
    EXPECT_EQ(second->size(), QSize(440, 310));
    EXPECT_EQ(run->dialogs->Unanswered(), 1);
}

TEST_F(ShellSceneFrame, NewWindowAddsAFrameOnTheSameScene) {
    EXPECT_TRUE(State(ID_WINDOW_NEW).IsEnabled());
    ASSERT_TRUE(run->main()->Router().Execute(ID_WINDOW_NEW));
    Pump();
    ASSERT_EQ(doc->GetFrames().size(), 2u);
    CGScChildFrm2* second = AppRun::FrameOf(doc, 1);
    EXPECT_EQ(second->GetSceneDocument(), doc);
    EXPECT_EQ(run->bars().GetActiveSceneFrame(), second);
    EXPECT_EQ(run->bars().GetActiveScene(), &doc->GetScene());
    EXPECT_EQ(frame->windowTitle(), doc->GetTitle() + QStringLiteral(":1"));
    EXPECT_EQ(second->windowTitle(), doc->GetTitle() + QStringLiteral(":2"));
}

} // namespace
} // namespace korvel::test
