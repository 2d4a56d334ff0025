// The keys, the wheel, the spins and the commands of a real 3D view: what they change in the
// view, the scene and the document, the boxes they show, and that none of it happens while the
// scene is empty or the frame is minimized.

#include "app/AppHarness.h"

#include "app/CGScStatusBar.h"
#include "app/CSpinButton.h"
#include "app/IClimateSource.h"
#include "framework/ui/CCmdUI.h"
#include "framework/ui/StdCommandIds.h"
#include "render/gl/ViewKeys.h"
#include "render/texture/CTx2_BMP.h"
#include "render/view/CGScView3D.h"
#include "scene/CGOb.h"
#include "scene/GObDefs.h"

#include <QDir>
#include <QFocusEvent>
#include <QImage>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QToolButton>
#include <QWheelEvent>

#include <string>

namespace korvel::test {
namespace {

// A Climate and Irradiance window as far as the climate key needs it.
class FakeClimateWnd : public QWidget, public IClimateSource {
public:
    const CClimate& GetClimate() const override { return climate; }
    QString GetClimateFrameTitle() const override { return QStringLiteral("Climate"); }
    CClimate climate;
};

class ViewInput : public ::testing::Test {
protected:
    void SetUp() override {
        if (!HasViewGL())
            GTEST_SKIP() << "no OpenGL context with 8 stencil bits";
        run = std::make_unique<AppRun>(tree);
        ASSERT_TRUE(run->Start());
        Open(QStringLiteral("house.kv1"));
    }
    void TearDown() override {
        if (counter && doc)
            doc->RemoveView(counter.get());
        counter.reset();
        run.reset();
    }

    void Open(const QString& name) {
        const QString path = tree.ExamplePath(name);
        ASSERT_TRUE(QFileInfo::exists(path));
        doc = run->Open(path);
        ASSERT_TRUE(doc);
        frame = AppRun::FrameOf(doc);
        ASSERT_TRUE(frame);
        view = frame->GetView3D();
        ASSERT_TRUE(view);
        ASSERT_GT(doc->GetScene().GetCount(), 0);
        ASSERT_EQ(run->bars().GetActiveView3D(), view);
        doc->SetModifiedFlag(false);
    }
    CountingView& Counter() {
        if (!counter) {
            counter = std::make_unique<CountingView>();
            doc->AddView(counter.get());
        }
        return *counter;
    }
    CCmdUI State(int id) { return run->main()->Router().QueryState(id); }
    void UpdatePass() {
        run->main()->Router().RunUpdatePass();
        Pump();
    }
    // The wheel at a point of the view; true when the view took it.
    bool Wheel(QPoint at, int delta) {
        // The view's answer alone: an event it ignores does not go on to the frame.
        view->setAttribute(Qt::WA_NoMousePropagation, true);
        QWheelEvent wheel(QPointF(at), QPointF(view->mapToGlobal(at)), QPoint(), QPoint(0, delta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(view, &wheel);
        view->setAttribute(Qt::WA_NoMousePropagation, false);
        return wheel.isAccepted();
    }

    InstallTree tree;
    std::unique_ptr<AppRun> run;
    CGScDoc* doc = nullptr;
    CGScChildFrm2* frame = nullptr;
    CGScView3D* view = nullptr;
    std::unique_ptr<CountingView> counter;
};

TEST_F(ViewInput, KeysStepTheViewAndTheStatusBarFollows) {
    struct Step {
        int key;
        Qt::KeyboardModifiers modifiers;
        int zoom, timeMin, keyMode, azimuth, elevation;
    };
    const Step steps[] = {
        {Qt::Key_PageUp, Qt::NoModifier, 9, 0, KEYMODE_VIEWPOINT, 150, 45},
        {Qt::Key_PageDown, Qt::NoModifier, 8, 0, KEYMODE_VIEWPOINT, 150, 45},
        {Qt::Key_Left, Qt::NoModifier, 8, 0, KEYMODE_VIEWPOINT, 153, 45},
        {Qt::Key_Up, Qt::NoModifier, 8, 0, KEYMODE_VIEWPOINT, 153, 48},
        {Qt::Key_2, Qt::NoModifier, 8, 0, KEYMODE_TIME, 153, 48},
        {Qt::Key_Right, Qt::NoModifier, 8, 10, KEYMODE_TIME, 153, 48},
        {Qt::Key_Up, Qt::NoModifier, 8, 10, KEYMODE_TIME, 153, 48},
        {Qt::Key_Space, Qt::NoModifier, 8, 10, KEYMODE_VIEWPOINT, 153, 48},
        {Qt::Key_Space, Qt::NoModifier, 8, 10, KEYMODE_TIME, 153, 48},
        // The digits of the numeric pad.
        {Qt::Key_1, Qt::KeypadModifier, 8, 10, KEYMODE_LATITUDE, 153, 48},
        {Qt::Key_Right, Qt::NoModifier, 8, 10, KEYMODE_LATITUDE, 153, 48},
        {Qt::Key_4, Qt::KeypadModifier, 8, 10, KEYMODE_MONTH, 153, 48},
        {Qt::Key_Left, Qt::NoModifier, 8, 0, KEYMODE_MONTH, 153, 48},
        {Qt::Key_Left, Qt::NoModifier, 8, -10, KEYMODE_MONTH, 153, 48},
        {Qt::Key_3, Qt::KeypadModifier, 8, -10, KEYMODE_VIEWPOINT, 153, 48},
        {Qt::Key_0, Qt::KeypadModifier, 8, -10, KEYMODE_VIEWPOINT, 150, 45},
    };
    CGScStatusBar* status = run->bars().GetStatusBar();
    ASSERT_TRUE(status);
    int n = 0;
    for (const Step& s : steps) {
        SendKey(view, s.key, s.modifiers);
        UpdatePass();
        SCOPED_TRACE(n++);
        EXPECT_EQ(view->m_nZoom, s.zoom);
        EXPECT_EQ(view->m_nTimeMin, s.timeMin);
        EXPECT_EQ(view->m_nKeyMode, s.keyMode);
        EXPECT_EQ(view->m_nAzimuth, s.azimuth);
        EXPECT_EQ(view->m_nElevation, s.elevation);
        // The time pane shows the view's solar time after the update pass.
        EXPECT_EQ(status->PaneText(CGScStatusBar::PANE_TIME),
                  QString::fromStdString(TimePaneText(view->ViewState())));
    }
    EXPECT_EQ(status->PaneText(CGScStatusBar::PANE_TIME), QStringLiteral("11:50"));
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(ViewInput, LettersToggleDisplayOptionsInEveryViewWithoutModifying) {
    CGSc& scene = doc->GetScene();
    for (const DisplayToggleKey& k : kDisplayToggleKeys) {
        SCOPED_TRACE(k.letter);
        const std::uint32_t before = scene.GetDisplayOptions();
        const int updates = Counter().updates;
        SendKey(view, Qt::Key_A + (k.letter - 'A'));
        EXPECT_EQ(scene.GetDisplayOptions(), before ^ k.option);
        EXPECT_EQ(Counter().updates, updates + 1);
        SendKey(view, Qt::Key_A + (k.letter - 'A'));
        EXPECT_EQ(scene.GetDisplayOptions(), before);
    }
    Pump();
    EXPECT_FALSE(doc->IsModified());
    // 'I' switches the sun marks of this view only.
    SendKey(view, Qt::Key_I);
    EXPECT_TRUE(view->m_bSunMarks);
    EXPECT_EQ(Counter().updates, 2 * int(kDisplayToggleKeys.size()));
}

TEST_F(ViewInput, CtrlZeroResetsTheAppearanceAndPlainZeroTheViewpoint) {
    CGSc& scene = doc->GetScene();
    scene.StoreDisplayOptions(GSC_SHOW_POINTS);
    view->m_nAzimuth = 30;
    SendKey(view, Qt::Key_0);
    EXPECT_EQ(view->m_nAzimuth, 150);
    EXPECT_EQ(scene.GetDisplayOptions(), GSC_SHOW_POINTS);
    EXPECT_FALSE(doc->IsModified());

    SendKey(view, Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(scene.GetDisplayOptions(), GSC_DEFAULT_OPTIONS);
    EXPECT_TRUE(doc->IsModified());
}

TEST_F(ViewInput, CtrlRAsksAndRepairsBrokenParentLinksInEveryView) {
    CGSc& scene = doc->GetScene();
    ASSERT_EQ(scene.CheckParentLinks(false), 0);
    scene.GetObjectAt(1)->StoreParentIndex(99);
    Counter();

    // No: nothing changes.
    run->dialogs->PushAnswer(IDialogs::Answer::No);
    SendKey(view, Qt::Key_R, Qt::ControlModifier);
    ASSERT_EQ(run->dialogs->Requests().size(), 1u);
    EXPECT_EQ(run->dialogs->Requests()[0].text,
              QStringLiteral("Tree of object Families:\n1 invalid reference(s)\nDo you want to "
                             "repair the tree?"));
    EXPECT_EQ(run->dialogs->Requests()[0].buttons, IDialogs::Buttons::YesNo);
    EXPECT_EQ(scene.CheckParentLinks(false), 1);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(Counter().updates, 0);

    // Yes: repaired, modified, every view updated; the display option R is not toggled.
    const std::uint32_t options = scene.GetDisplayOptions();
    run->dialogs->PushAnswer(IDialogs::Answer::Yes);
    SendKey(view, Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(scene.CheckParentLinks(false), 0);
    EXPECT_EQ(scene.GetObjectAt(1)->GetParentIndex(), -1);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(Counter().updates, 1);
    EXPECT_EQ(scene.GetDisplayOptions(), options);

    // All valid now: an OK box.
    SendKey(view, Qt::Key_R, Qt::ControlModifier);
    ASSERT_EQ(run->dialogs->Requests().size(), 3u);
    EXPECT_EQ(run->dialogs->Requests()[2].text,
              QStringLiteral("Tree of object Families:\nAll references are valid"));
    EXPECT_EQ(run->dialogs->Requests()[2].buttons, IDialogs::Buttons::Ok);
    EXPECT_EQ(run->dialogs->Unanswered(), 0);
    EXPECT_EQ(run->dialogs->Pending(), 0u);
}

TEST_F(ViewInput, F12ShowsTheGraphicsSystem) {
    view->RedrawNow();
    Pump();
    SendKey(view, Qt::Key_F12);
    const std::vector<QString> messages = run->dialogs->Messages();
    ASSERT_EQ(messages.size(), 1u);
    const QString& text = messages[0];
    EXPECT_TRUE(text.startsWith(QStringLiteral("OpenGL on your PC: \n\nPF_idx none (max none) ")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("\nStencil 8 \nPalette 0 ")));
    const QRegularExpressionMatch depth =
        QRegularExpression(QStringLiteral("\nDepth (\\d+)\n")).match(text);
    ASSERT_TRUE(depth.hasMatch()) << text.toStdString();
    EXPECT_GE(depth.captured(1).toInt(), 24);
    EXPECT_FALSE(text.contains(QStringLiteral("Max Lights 0")));
    EXPECT_FALSE(text.contains(QStringLiteral("GL_VENDOR: \n")));
}

TEST_F(ViewInput, TheClimateKeyLoadsTheClimateWindowsTable) {
    run->OpenSolarSinks();
    CGSc& scene = doc->GetScene();
    FakeClimateWnd climateWnd;
    ASSERT_TRUE(climateWnd.climate.StepMonthly(0, 1, +1));
    ASSERT_FALSE(scene.Climate() == climateWnd.climate);
    run->bars().SetSolarWindow(CGScCtrlBars::SolarWnd::Climate, nullptr, &climateWnd);

    // Closed window: nothing.
    SendKey(view, Qt::Key_C);
    EXPECT_TRUE(run->dialogs->Requests().empty());

    g_bClimateWndOpen = true;
    run->dialogs->PushAnswer(IDialogs::Answer::No);
    SendKey(view, Qt::Key_C);
    ASSERT_EQ(run->dialogs->Requests().size(), 1u);
    EXPECT_EQ(
        run->dialogs->Requests()[0].text,
        QString::fromStdString(ClimateLoadQuestion("Climate", frame->windowTitle().toStdString())));
    EXPECT_FALSE(scene.Climate() == climateWnd.climate);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_TRUE(run->TakeEvents().empty());

    run->dialogs->PushAnswer(IDialogs::Answer::Yes);
    SendKey(view, Qt::Key_C);
    EXPECT_TRUE(scene.Climate() == climateWnd.climate);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(run->TakeEvents(), std::vector<int>{SCEVT_SOLAR_DATA_CHANGED});
}

TEST_F(ViewInput, TheWheelZoomsInsideTheViewUnderTheGuard) {
    const QPoint centre = view->rect().center();
    EXPECT_TRUE(Wheel(centre, 120));
    EXPECT_EQ(view->m_nZoom, 9);
    EXPECT_TRUE(Wheel(centre, -120));
    EXPECT_TRUE(Wheel(centre, -120));
    EXPECT_EQ(view->m_nZoom, 7);
    // Outside the view: taken, nothing changes.
    EXPECT_TRUE(Wheel(QPoint(-5, -5), 120));
    EXPECT_EQ(view->m_nZoom, 7);

    // A minimized frame takes neither the wheel nor keys.
    frame->showMinimized();
    Pump();
    ASSERT_TRUE(view->Guard().frameMinimized);
    EXPECT_FALSE(Wheel(centre, 120));
    SendKey(view, Qt::Key_PageUp);
    EXPECT_EQ(view->m_nZoom, 7);
    frame->showNormal();
    Pump();

    // Nor does the view of an empty scene.
    CGScDoc* empty = run->New();
    ASSERT_TRUE(empty);
    CGScView3D* emptyView = AppRun::FrameOf(empty)->GetView3D();
    ASSERT_TRUE(emptyView);
    view = emptyView;
    EXPECT_FALSE(Wheel(view->rect().center(), 120));
    SendKey(view, Qt::Key_PageUp);
    SendKey(view, Qt::Key_S);
    EXPECT_EQ(view->m_nZoom, 8);
    EXPECT_EQ(empty->GetScene().GetDisplayOptions(), GSC_DEFAULT_OPTIONS);
    EXPECT_FALSE(State(ID_SCENE_STRUCTURE).IsEnabled());
    EXPECT_FALSE(State(IDC_ZOOM_SPIN).IsEnabled());
}

TEST_F(ViewInput, TheSpinsStepTheActiveView) {
    CGScCtrlBars& bars = run->bars();
    UpdatePass();
    for (CSpinButton* spin :
         {bars.TimeSpin(), bars.ElevationSpin(), bars.AzimuthSpin(), bars.ZoomSpin()})
        ASSERT_TRUE(spin->isEnabled());

    // The right or up arrow: later, higher, zoomed in; the azimuth turns down.
    struct Click {
        CSpinButton* spin;
        bool up;
        int GScViewState::*field;
        int after;
        int keyMode;
    };
    const Click clicks[] = {
        {bars.TimeSpin(), true, &GScViewState::m_nTimeMin, 10, KEYMODE_TIME},
        {bars.TimeSpin(), false, &GScViewState::m_nTimeMin, 0, KEYMODE_TIME},
        {bars.ElevationSpin(), true, &GScViewState::m_nElevation, 48, KEYMODE_VIEWPOINT},
        {bars.AzimuthSpin(), true, &GScViewState::m_nAzimuth, 147, KEYMODE_VIEWPOINT},
        {bars.AzimuthSpin(), false, &GScViewState::m_nAzimuth, 150, KEYMODE_VIEWPOINT},
        {bars.ZoomSpin(), true, &GScViewState::m_nZoom, 9, KEYMODE_VIEWPOINT},
        {bars.ZoomSpin(), false, &GScViewState::m_nZoom, 8, KEYMODE_VIEWPOINT},
    };
    int n = 0;
    for (const Click& c : clicks) {
        SCOPED_TRACE(n++);
        (c.up ? c.spin->UpButton() : c.spin->DownButton())->click();
        EXPECT_EQ(view->ViewState().*c.field, c.after);
        EXPECT_EQ(view->m_nKeyMode, c.keyMode);
    }
    // The status bar follows the time spin.
    bars.TimeSpin()->Step(+1);
    UpdatePass();
    EXPECT_EQ(bars.GetStatusBar()->PaneText(CGScStatusBar::PANE_TIME), QStringLiteral("12:10"));

    // In View from Sun the viewpoint spins are disabled.
    ASSERT_TRUE(run->main()->Router().Execute(ID_VIEW_FROM_SUN));
    EXPECT_TRUE(view->m_bViewFromSun);
    EXPECT_FALSE(bars.ElevationSpin()->isEnabled());
    EXPECT_FALSE(bars.AzimuthSpin()->isEnabled());
    EXPECT_TRUE(bars.TimeSpin()->isEnabled());
    bars.ElevationSpin()->Step(+1);
    EXPECT_EQ(view->m_nElevation, 48);
    ASSERT_TRUE(run->main()->Router().Execute(ID_VIEW_FROM_SUN));

    // Losing the focus disables the spins until the next update pass.
    QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
    QCoreApplication::sendEvent(view, &out);
    for (CSpinButton* spin :
         {bars.TimeSpin(), bars.ElevationSpin(), bars.AzimuthSpin(), bars.ZoomSpin()})
        EXPECT_FALSE(spin->isEnabled());
    run->main()->Router().RunUpdatePass();
    EXPECT_TRUE(bars.ZoomSpin()->isEnabled());
    EXPECT_TRUE(bars.ElevationSpin()->isEnabled());
}

TEST_F(ViewInput, TheViewsCommandsAndTheirStates) {
    CCommandRouter& router = run->main()->Router();
    // Toggles with check marks.
    for (const int id : {ID_SUN_MARKS, ID_OBJECT_NUMBERS, ID_VIEW_FROM_SUN}) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(State(id).IsEnabled());
        EXPECT_EQ(State(id).Checked(), std::optional<bool>(false));
        ASSERT_TRUE(router.Execute(id));
        EXPECT_EQ(State(id).Checked(), std::optional<bool>(true));
    }
    EXPECT_TRUE(view->m_bSunMarks);
    EXPECT_TRUE(view->m_bObjectNumbers);
    EXPECT_TRUE(view->m_bViewFromSun);
    EXPECT_EQ(view->m_nKeyMode, KEYMODE_TIME);
    EXPECT_FALSE(State(IDC_ELEVATION_SPIN).IsEnabled());
    EXPECT_FALSE(State(IDC_AZIMUTH_SPIN).IsEnabled());
    for (const int id : {IDC_LATITUDE_SPIN, IDC_MONTH_SPIN, IDC_DAY_SPIN, IDC_TIME_SPIN})
        EXPECT_TRUE(State(id).IsEnabled()) << id;
    for (const int id : {IDC_SUN_ELEVATION_SPIN, IDC_SUN_AZIMUTH_SPIN})
        EXPECT_FALSE(State(id).IsEnabled()) << id;
    // The overlays draw.
    view->RedrawNow();
    Pump();
    EXPECT_TRUE(view->m_bReady);

    // The scene structure in an information box.
    ASSERT_TRUE(router.Execute(ID_SCENE_STRUCTURE));
    const std::vector<QString> messages = run->dialogs->Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], QString::fromStdString(SceneStructureText(doc->GetScene())));
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("The structure of the active scene")));
    EXPECT_EQ(run->dialogs->Requests()[0].icon, IDialogs::Icon::Information);
}

TEST_F(ViewInput, TextureLinkCommandsFollowTheScenesTextures) {
    const int ids[] = {ID_TEX_STATISTICS,      ID_TEX_LINKS,  ID_TEX_BROKEN_LINKS,
                       ID_TEX_REDIRECT_BROKEN, ID_TEX_EXPORT, ID_TEX_REDIRECT_ALL};
    auto states = [&] {
        std::vector<bool> on;
        for (const int id : ids)
            on.push_back(State(id).IsEnabled());
        return on;
    };
    // The house has a brick texture, made without a file.
    EXPECT_EQ(states(), (std::vector<bool>{true, false, false, false, false, false}));
    // A list filled by hand is not what the states read.
    CGSc& scene = doc->GetScene();
    scene.BrokenLinks().push_back("/nowhere/tx_lost.bmp");
    EXPECT_EQ(states(), (std::vector<bool>{true, false, false, false, false, false}));
    scene.BrokenLinks().clear();

    // A picture texture linked to a missing file.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string root = QFile::encodeName(dir.path()).toStdString();
    CGOb* obj = scene.GetObjectAt(0);
    int zone = 0;
    while (zone < obj->GetZoneCount() && obj->GetZoneTexture(zone))
        ++zone;
    ASSERT_LT(zone, obj->GetZoneCount());
    ASSERT_TRUE(
        obj->SetZoneTexture(zone, std::make_unique<CTx2_BMP>(kTxNew, root + "/gone/pic.bmp")));
    EXPECT_EQ(states(), std::vector<bool>(6, true));

    // Redirected through the view to a folder that holds the file: the document is modified
    // and every view of it updated, so that the repair is saved.
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(QDir().mkpath(dir.path() + QStringLiteral("/fix")));
    ASSERT_TRUE(picture.save(dir.path() + QStringLiteral("/fix/pic.bmp"), "BMP"));
    CountingView& counter = Counter();
    run->dialogs->PushOpenFile(dir.path() + QStringLiteral("/fix/any name"));
    EXPECT_TRUE(run->main()->Router().Execute(ID_TEX_REDIRECT_BROKEN));
    EXPECT_EQ(obj->GetZoneTexture(zone)->GetPath(), root + "/fix/pic.bmp");
    EXPECT_TRUE(doc->IsModified());
    EXPECT_GT(counter.updates, 0);
    EXPECT_EQ(states(), (std::vector<bool>{true, true, false, false, true, true}));
    ASSERT_TRUE(obj->RemoveZoneTexture(zone));

    // An example without textures.
    Open(QStringLiteral("street.kv1"));
    EXPECT_EQ(states(), std::vector<bool>(6, false));
}

} // namespace
} // namespace korvel::test
