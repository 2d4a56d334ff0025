/*
 * Connects the window, the document and the drawing core for one 3D view. Keys, spins and the
 * wheel are handed, with a fresh Guard(), to free functions that change m_view and m_modes and
 * report what is left to do: a redraw, a step on the document or a box. Painting goes through
 * paintGL, which checks the context on the first paint and holds m_bReady false while the frame is
 * drawn, so that Guard() turns input away meanwhile. Printing keeps its state in m_bPrinting and
 * two size fields and expects the order prepare, begin, print, end.
 */
#include "render/view/CGScView3D.h"

#include "foundation/CUVec.h"
#include "foundation/SunTime.h"
#include "framework/ui/CCmdUI.h"
#include "framework/ui/CDocument.h"
#include "framework/ui/CMDIChildFrame.h"
#include "framework/ui/CPrintInfo.h"
#include "framework/ui/IDialogs.h"
#include "framework/ui/WindowImages.h"
#include "render/gl/CView3DRenderer.h"
#include "render/gl/GLPlatform.h"
#include "render/gl/PrintLayout.h"
#include "render/gl/QtDrawClock.h"
#include "render/texture/CTx.h"
#include "render/view/IGScDocument.h"
#include "render/view/TextureLinkCommands.h"
#include "render/view/ViewGLProbe.h"
#include "res/CommandIds.h"
#include "scene/CGOb.h"
#include "scene/CGSc.h"
#include "scene/TextureLinks.h"

#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWheelEvent>

#include <bit>
#include <cmath>
#include <optional>

namespace korvel {

namespace {

// Negative values are mirrored before the floor so that halves move away from zero: -2.5 becomes
// -floor(3.0) = -3, where floor(-2.5 + 0.5) would give -2.
int RoundHalfAway(double v) {
    return int(v < 0.0 ? -std::floor(-v + 0.5) : std::floor(v + 0.5));
}

// The view's name of a key. The digits of the numeric pad come as the same keys (with the
// keypad modifier) while Num Lock is on; without it they are the cursor keys they show.
ViewKey ViewKeyOf(int key) {
    switch (key) {
    case Qt::Key_PageUp:
        return ViewKey::PageUp;
    case Qt::Key_PageDown:
        return ViewKey::PageDown;
    case Qt::Key_Space:
        return ViewKey::Space;
    case Qt::Key_Left:
        return ViewKey::Left;
    case Qt::Key_Right:
        return ViewKey::Right;
    case Qt::Key_Up:
        return ViewKey::Up;
    case Qt::Key_Down:
        return ViewKey::Down;
    case Qt::Key_0:
        return ViewKey::Digit0;
    case Qt::Key_1:
        return ViewKey::Digit1;
    case Qt::Key_2:
        return ViewKey::Digit2;
    case Qt::Key_3:
        return ViewKey::Digit3;
    case Qt::Key_4:
        return ViewKey::Digit4;
    case Qt::Key_9:
        return ViewKey::Digit9;
    case Qt::Key_P:
        return ViewKey::P;
    case Qt::Key_E:
        return ViewKey::E;
    case Qt::Key_F:
        return ViewKey::F;
    case Qt::Key_R:
        return ViewKey::R;
    case Qt::Key_S:
        return ViewKey::S;
    case Qt::Key_O:
        return ViewKey::O;
    case Qt::Key_A:
        return ViewKey::A;
    case Qt::Key_H:
        return ViewKey::H;
    case Qt::Key_T:
        return ViewKey::T;
    case Qt::Key_I:
        return ViewKey::I;
    case Qt::Key_C:
        return ViewKey::C;
    case Qt::Key_F12:
        return ViewKey::F12;
    default:
        // keyPressEvent does not accept an Other key, so a key missing from this list still
        // reaches the frame. A new view key needs a case here first.
        return ViewKey::Other;
    }
}

// The commands whose state the view gives.
constexpr int kStateIds[] = {
    ID_VIEW_FROM_SUN,       IDC_LATITUDE_SPIN,    IDC_MONTH_SPIN,      IDC_DAY_SPIN,
    IDC_TIME_SPIN,          IDC_ELEVATION_SPIN,   IDC_AZIMUTH_SPIN,    IDC_ZOOM_SPIN,
    IDC_SUN_ELEVATION_SPIN, IDC_SUN_AZIMUTH_SPIN, ID_SUN_MARKS,        ID_OBJECT_NUMBERS,
    ID_SCENE_STRUCTURE,     ID_TEX_STATISTICS,    ID_TEX_LINKS,        ID_TEX_BROKEN_LINKS,
    ID_TEX_REDIRECT_BROKEN, ID_TEX_EXPORT,        ID_TEX_REDIRECT_ALL, ID_COPY_VIEW3D};

// These three are on/off switches; UpdateCommandState sets a check mark for them and leaves the
// mark of other commands alone.
bool IsCheckCommand(int id) {
    return id == ID_VIEW_FROM_SUN || id == ID_SUN_MARKS || id == ID_OBJECT_NUMBERS;
}

// A plain range test with both ends included: an id numbered between these two counts as a
// texture-link command and makes UpdateCommandState examine the scene's textures.
bool IsTextureLinkCommand(int id) {
    return id >= ID_TEX_STATISTICS && id <= ID_TEX_REDIRECT_ALL;
}

} // namespace

CGScView3D::CGScView3D(QWidget* parent)
    : QOpenGLWidget(parent), CView(this), m_renderer(std::make_unique<CView3DRenderer>()),
      m_timer(MakeViewDrawTimer()) {
    // Lets the view take the keyboard focus by click as well as by Tab; without the focus
    // keyPressEvent would not be reached.
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(8, 8);
    OnCommand(ID_COPY_VIEW3D, [this] { CopyClientToClipboard(this); });
    EnablePrinting();
    OnCommand(ID_VIEW_FROM_SUN, [this] {
        if (ToggleViewFromSun(Guard(), m_view, m_modes))
            RedrawNow();
    });
    OnCommand(ID_SUN_MARKS, [this] {
        if (ToggleSunMarks(Guard(), m_modes))
            RedrawNow();
    });
    OnCommand(ID_OBJECT_NUMBERS, [this] {
        if (ToggleObjectNumbers(Guard(), m_modes))
            RedrawNow();
    });
    OnCommand(ID_SCENE_STRUCTURE, [this] { OnSceneStructure(); });
    OnTextureLinkCommand(ID_TEX_STATISTICS, &ShowTextureStatistics);
    OnTextureLinkCommand(ID_TEX_LINKS, &ShowTextureLinks);
    OnTextureLinkCommand(ID_TEX_BROKEN_LINKS, &ShowBrokenLinks);
    OnTextureLinkCommand(ID_TEX_REDIRECT_BROKEN, &RedirectBrokenLinks);
    OnTextureLinkCommand(ID_TEX_EXPORT, &ExportTextureFiles);
    OnTextureLinkCommand(ID_TEX_REDIRECT_ALL, &RedirectAllLinks);
    // One handler serves every listed id and tells them apart by ui.Id(). A command bound above
    // but missing from kStateIds would get no state from this view.
    for (const int id : kStateIds)
        OnUpdateCommand(id, [this](CCmdUI& ui) { UpdateCommandState(ui); });
}

CGScView3D::~CGScView3D() {
    // The font lists (and, for the document's last view, its textures) go while the context
    // still exists. A view that has left its document gives back only the font lists.
    if (m_renderer->Initialized() && context()) {
        // This has to happen in the destructor's body, because the base class destroys the context
        // afterwards and GL objects can only be deleted while it is current. GetScene() is null
        // here when the document has already gone.
        makeCurrent();
        m_renderer->ShutdownGL(GetScene(), IsLastViewOfDocument());
        doneCurrent();
    }
}

IGScDocument* CGScView3D::GetSceneDocument() const {
    // The cast gives null both without a document and for a document that is not a scene document,
    // so callers have a single case to test.
    return dynamic_cast<IGScDocument*>(GetDocument());
}

CGSc* CGScView3D::GetScene() const {
    IGScDocument* doc = GetSceneDocument();
    return doc ? &doc->GetScene() : nullptr;
}

// Assigning over m_modes changes its values in place, so the public reference members bound to its
// fields, such as m_nKeyMode, stay bound to the live state.
void CGScView3D::SetViewDefaults() {
    m_view.SetDefaults();
    m_modes = View3DModes{};
    m_bReady = true;
}

// Computed anew at each call, as the scene, the frame and m_bReady can change between two inputs.
// A view without a parent frame counts as not minimized, but one without a scene counts as empty.
ViewGuard CGScView3D::Guard() const {
    ViewGuard guard;
    const CGSc* scene = GetScene();
    guard.sceneHasObjects = scene && scene->GetCount() > 0;
    const CMDIChildFrame* frame = GetParentFrame();
    guard.frameMinimized = frame && IsMinimized(frame);
    guard.ready = m_bReady;
    return guard;
}

// Each question is asked only when the one before it was answered yes, so a scene without textures
// is not searched for files or broken links. Without a scene the facts keep their initial values.
SceneTextureFacts CGScView3D::TextureFacts() const {
    SceneTextureFacts facts;
    if (const CGSc* scene = GetScene()) {
        facts.hasTexture = HasTextures(*scene);
        facts.hasFileTextures = facts.hasTexture && HasFileTextures(*scene);
        facts.hasBrokenLink = facts.hasFileTextures && HasBrokenLinks(*scene);
    }
    return facts;
}

template <class Command> void CGScView3D::OnTextureLinkCommand(int id, Command command) {
    OnCommand(id, [this, command] {
        // Checked when the command runs, not only when its menu state was last updated, since the
        // scene may have been emptied in between.
        if (!GetScene() || !Guard().Passes())
            return;
        TextureLinkContext ctx;
        ctx.parent = window();
        // The command gets a way to look the scene up, not the scene itself. A view closed while a
        // dialog is open clears the QPointer, and the command then sees null.
        ctx.scene = [view = QPointer<CGScView3D>(this)]() -> CGSc* {
            return view ? view->GetScene() : nullptr;
        };
        // Called by the command once it has changed links. The document is looked up at that
        // moment through the same kind of guarded pointer, and nothing happens when the view or
        // its document has gone.
        ctx.changed = [view = QPointer<CGScView3D>(this)] {
            CDocument* doc = view ? view->GetDocument() : nullptr;
            if (!doc)
                return;
            // A repaired link is part of the scene file: it must not be lost on close.
            doc->SetModifiedFlag(true);
            doc->UpdateAllViews(nullptr);
        };
        command(ctx);
    });
}

void CGScView3D::UpdateCommandState(CCmdUI& ui) const {
    const int id = ui.Id();
    // Gathering the facts goes through the scene's textures, and command states are asked for
    // often, so the other commands get an empty set.
    const SceneTextureFacts facts = IsTextureLinkCommand(id) ? TextureFacts() : SceneTextureFacts{};
    const std::optional<ViewCommandState> state =
        ViewCommandStateOf(id, Guard(), m_view, m_modes, facts);
    // No state means that the id is not one the view answers for; routing goes on so that another
    // target can set it.
    if (!state) {
        ui.ContinueRouting();
        return;
    }
    // A view that has left its frame copies nothing.
    ui.Enable(state->enabled && (id != ID_COPY_VIEW3D || GetParentFrame()));
    if (IsCheckCommand(id))
        ui.SetCheck(state->checked ? 1 : 0);
}

// HandleViewSpin has already changed m_view when it returns. The latitude belongs to the scene, so
// it comes back only as a sign, which AfterStep passes to the document.
void CGScView3D::OnSpin(int id, int delta) {
    const ViewSpinResult result = HandleViewSpin(id, delta, Guard(), m_view, m_modes);
    if (result.redraw)
        RedrawNow();
    AfterStep(result.latitudeSign, result.dayChanged);
}

// Either part may be absent: a sign of 0 leaves the latitude alone, and dayChanged only reports
// the new day, which the view itself already holds.
void CGScView3D::AfterStep(int latitudeSign, bool dayChanged) {
    IGScDocument* doc = GetSceneDocument();
    if (!doc)
        return;
    // A new latitude updates every view of the document, this one too.
    if (latitudeSign != 0)
        doc->StepLatitude(latitudeSign);
    if (dayChanged)
        doc->OnViewDayChanged();
}

void CGScView3D::OnLatitudeSpin(int delta) {
    OnSpin(IDC_LATITUDE_SPIN, delta);
}

void CGScView3D::OnMonthSpin(int delta) {
    OnSpin(IDC_MONTH_SPIN, delta);
}

void CGScView3D::OnDaySpin(int delta) {
    OnSpin(IDC_DAY_SPIN, delta);
}

void CGScView3D::OnTimeSpin(int delta) {
    OnSpin(IDC_TIME_SPIN, delta);
}

void CGScView3D::OnElevationSpin(int delta) {
    OnSpin(IDC_ELEVATION_SPIN, delta);
}

void CGScView3D::OnAzimuthSpin(int delta) {
    OnSpin(IDC_AZIMUTH_SPIN, delta);
}

void CGScView3D::OnZoomSpin(int delta) {
    OnSpin(IDC_ZOOM_SPIN, delta);
}

void CGScView3D::OnSceneStructure() {
    CGSc* scene = GetScene();
    if (!scene || !Guard().Passes())
        return;
    UiDialogs().MessageBox(window(), QString::fromStdString(SceneStructureText(*scene)),
                           IDialogs::Buttons::Ok, IDialogs::Icon::Information);
}

// HandleViewKey changes the view state first, then the redraw, the action and the report of a new
// day follow in that order. When the guard fails, no action is carried out and the key is left to
// the base class.
void CGScView3D::keyPressEvent(QKeyEvent* event) {
    const ViewKey key = ViewKeyOf(event->key());
    const bool ctrl = (event->modifiers() & Qt::ControlModifier) != 0;
    const ViewKeyResult result = HandleViewKey(key, ctrl, Guard(), m_view, m_modes);
    if (result.redraw)
        RedrawNow();
    if (result.guardPassed)
        CarryOut(result);
    // Only the day is reported here. A latitude step made by a key arrives as the action
    // StepLatitude and goes through CarryOut, so passing its sign here too would step twice.
    if (result.dayChanged)
        AfterStep(0, true);
    // The base class marks a key event as ignored, so it has to run before the accept() below; in
    // the other order the key would still travel on to the parent widgets.
    QOpenGLWidget::keyPressEvent(event);
    // A key the view took does not go on to the frame and the MDI area (which would scroll).
    if (result.guardPassed && key != ViewKey::Other)
        event->accept();
}

// Runs only after the guard has passed. It needs both a document and a scene, so a view that has
// left its document drops the action, ShowGLInfo included.
void CGScView3D::CarryOut(const ViewKeyResult& result) {
    CDocument* doc = GetDocument();
    CGSc* scene = GetScene();
    if (!doc || !scene)
        return;
    switch (result.action) {
    case ViewKeyAction::None:
        break;
    case ViewKeyAction::ToggleDisplayOption:
        // The display options are not part of the modified state.
        scene->ToggleDisplayOption(std::countr_zero(result.displayOption));
        doc->UpdateAllViews(nullptr);
        break;
    case ViewKeyAction::ResetAppearance:
        scene->ResetAppearance();
        // Unlike the display options above, a reset appearance counts as a change of the document.
        doc->SetModifiedFlag(true);
        doc->UpdateAllViews(nullptr);
        break;
    case ViewKeyAction::CheckParentLinks:
        CheckParentLinks();
        break;
    case ViewKeyAction::LoadClimate:
        if (IGScDocument* sceneDoc = GetSceneDocument()) {
            const CMDIChildFrame* frame = GetParentFrame();
            // The document is given the title of this view's frame, or an empty string when the
            // view has no frame.
            sceneDoc->LoadClimateFromClimateWindow(frame ? frame->windowTitle().toStdString()
                                                         : std::string());
        }
        break;
    case ViewKeyAction::ShowGLInfo:
        ShowGLInfo();
        break;
    case ViewKeyAction::StepLatitude:
        AfterStep(result.latitudeSign, false);
        break;
    }
}

// Works in two passes: the call with false supplies the number of invalid links for the message,
// and only a Yes leads to the call with true, which repairs them and marks the document modified.
void CGScView3D::CheckParentLinks() {
    CDocument* doc = GetDocument();
    CGSc* scene = GetScene();
    if (!doc || !scene)
        return;
    const int invalid = scene->CheckParentLinks(false);
    const QString text = QString::fromStdString(ParentLinksMessage(invalid));
    if (invalid <= 0) {
        UiDialogs().MessageBox(window(), text, IDialogs::Buttons::Ok, IDialogs::Icon::Information);
        return;
    }
    if (UiDialogs().MessageBox(window(), text, IDialogs::Buttons::YesNo,
                               IDialogs::Icon::Question) != IDialogs::Answer::Yes)
        return;
    // The document may have gone while the box was open.
    if (GetScene() != scene)
        return;
    scene->CheckParentLinks(true);
    doc->SetModifiedFlag(true);
    // Every view shows the repaired families.
    doc->UpdateAllViews(nullptr);
}

void CGScView3D::ShowGLInfo() {
    GLInfo info;
    if (QOpenGLContext* ctx = context()) {
        const QSurfaceFormat format = ctx->format();
        // Alpha is left out of the sum, so a format with 8 bits each for red, green and blue shows
        // 24.
        info.colorBits =
            format.redBufferSize() + format.greenBufferSize() + format.blueBufferSize();
        info.depthBits = format.depthBufferSize();
        // The count found at the first paint describes the framebuffer really in use and is
        // preferred; before that paint, or when it was 0, the format's figure is shown.
        info.stencilBits = m_nStencilBits > 0 ? m_nStencilBits : format.stencilBufferSize();
        // GL can answer the limits only with the context current, and it is released again before
        // the box opens. Without a context the box still appears, with the initial values of
        // GLInfo.
        makeCurrent();
        const GLLimits limits = QueryGLLimits();
        doneCurrent();
        info.maxViewportWidth = limits.maxViewportWidth;
        info.maxViewportHeight = limits.maxViewportHeight;
        info.maxTextureSize = limits.maxTextureSize;
        info.maxLights = limits.maxLights;
        info.vendor = limits.vendor;
        info.renderer = limits.renderer;
        info.version = limits.version;
    }
    UiDialogs().MessageBox(window(), QString::fromStdString(GLInfoText(info)),
                           IDialogs::Buttons::Ok, IDialogs::Icon::Information);
}

void CGScView3D::wheelEvent(QWheelEvent* event) {
    const int delta = event->angleDelta().y();
    const bool inside = rect().contains(event->position().toPoint());
    bool invalidate = false;
    if (!HandleViewWheel(delta, inside, Guard(), m_view, invalidate)) {
        // An ignored wheel event goes on to the parent widget. One the view took is accepted below
        // even when nothing needs repainting.
        event->ignore();
        return;
    }
    event->accept();
    if (invalidate)
        update();
}

void CGScView3D::focusOutEvent(QFocusEvent* event) {
    QOpenGLWidget::focusOutEvent(event);
    DisableView3DSpins();
}

void CGScView3D::DisableView3DSpins() {
    // The controls of the toolbars carry their command id; the 3D View toolbar its own.
    QWidget* top = window();
    // A view that is itself the top-level window has no toolbars around it to search.
    if (!top || top == this)
        return;
    // findChildren searches all levels, so a docked bar is found wherever it is nested. A widget
    // without the property reads as 0 and is passed over.
    for (QWidget* bar : top->findChildren<QWidget*>()) {
        if (bar->property("korvelId").toInt() != ID_TOOLBAR_VIEW3D)
            continue;
        for (QWidget* control : bar->findChildren<QWidget*>()) {
            const int id = control->property("korvelId").toInt();
            // Relies on the spin ids being numbered in one run from latitude to sun azimuth; other
            // controls of the bar keep their state.
            if (id >= IDC_LATITUDE_SPIN && id <= IDC_SUN_AZIMUTH_SPIN)
                control->setEnabled(false);
        }
    }
}

// paintGL, RenderToImage and OnPrint each call this just before they draw, so that a switch
// toggled since the last frame shows in the window, in images and on paper alike.
void CGScView3D::PassOverlayModes() {
    m_renderer->SetOverlayModes(
        CView3DRenderer::OverlayModes{m_modes.m_bSunMarks, m_modes.m_bObjectNumbers});
}

void CGScView3D::OnInitialUpdate() {
    CView::OnInitialUpdate();
    // Follows the base class call and overwrites any day, time or viewpoint given to the view
    // earlier; a caller that wants its own values must set them after the initial update.
    SetViewDefaults();
}

void CGScView3D::OnUpdate(CView*, long, CObject*) {
    // A document update only repaints the view.
    update();
}

// update() alone waits for the event loop; repaint() paints a visible view before returning, so
// each step of a held key is seen. Not for use inside paintGL, where it would start a paint within
// a paint.
void CGScView3D::RedrawNow() {
    update();
    repaint();
}

// The latitude is the scene's but the day and hour are this view's, so two views of one document
// can give different angles. On false the two outputs are left untouched.
bool CGScView3D::GetRoundedSunAngles(int& azimuth, int& elevation) const {
    const CGSc* scene = GetScene();
    if (!scene)
        return false;
    const CUVec sun = SunVector(scene->GetLatitude(), m_nDay, m_dSolarHours);
    bool ok = false;
    double az = CVec(sun.x, sun.y, sun.z).AzimuthDeg(ok);
    if (!ok)
        az = 180.0;
    azimuth = RoundHalfAway(az);
    elevation = RoundHalfAway(sun.ElevationDeg());
    return true;
}

// Falls back from the widget's own screen to the primary one and then to 1024, so that the drawing
// core gets a width even with no screen present.
int CGScView3D::HorzRes() const {
    const QScreen* scr = screen() ? screen() : QGuiApplication::primaryScreen();
    return scr ? scr->geometry().width() : 1024;
}

// Only other 3D views count; views of another kind on the same document do not. The destructor
// uses the answer to decide whether the scene's textures are given back with the font lists.
bool CGScView3D::IsLastViewOfDocument() const {
    const CDocument* doc = GetDocument();
    if (!doc)
        return true;
    for (const CView* v : doc->GetViews())
        if (v != this && dynamic_cast<const CGScView3D*>(v))
            return false;
    return true;
}

QImage CGScView3D::RenderToImage(int width, int height, std::string* error) {
    CGSc* scene = GetScene();
    // The drawing core is initialized by initializeGL, which Qt calls when the widget is first
    // shown, so a view never shown ends here with a null image.
    if (!scene || !context() || !m_renderer->Initialized()) {
        if (error)
            *error = "The 3D view has no scene or no OpenGL context to draw it.";
        return QImage();
    }
    PassOverlayModes();
    makeCurrent();
    QImage image = m_renderer->RenderToImage(*scene, m_view, width, height, HorzRes(), error);
    doneCurrent();
    return image;
}

bool CGScView3D::OnPreparePrinting(CPrintInfo& info) {
    m_bPrinting = true;
    // Clears the size left by an earlier job, so PrintPictureSize() is empty until OnBeginPrinting
    // has worked out the new one.
    m_nPrintWidth = 0;
    m_nPrintHeight = 0;
    info.minPage = 1;
    info.maxPage = 1;
    return DoPreparePrinting(info);
}

void CGScView3D::OnBeginPrinting(QPainter&, CPrintInfo& info) {
    // Each job, and each layout of the preview, stands on its own.
    m_bPrinting = true;
    // Qt measures widgets in logical units, so the ratio turns them into real pixels: 480 x 360 at
    // a ratio of 1.5 becomes 720 x 540.
    const qreal ratio = devicePixelRatioF();
    const int clientW = int(std::lround(width() * ratio));
    const int clientH = int(std::lround(height() * ratio));
    const std::optional<PrintImageSize> size = PrintImageSizeFor(
        info.pageRect.width(), info.pageRect.height(), clientW, clientH, info.preview);
    if (!size || !GetScene() || !context() || !m_renderer->Initialized()) {
        // OnPrint tests this flag first, so clearing it is what leaves the page blank.
        m_bPrinting = false;
        return;
    }
    m_nPrintWidth = size->width;
    m_nPrintHeight = size->height;
    // The graphics system draws no larger picture than its viewport: halve as the pixel
    // limit does, keeping the shape.
    const GLLimits& limits = m_renderer->Limits();
    // A limit of 0 is not applied. Both sides are halved together: with limits of 4096, a picture
    // of 10000 x 6000 goes through 5000 x 3000 to 2500 x 1500.
    while ((limits.maxViewportWidth > 0 && m_nPrintWidth > limits.maxViewportWidth) ||
           (limits.maxViewportHeight > 0 && m_nPrintHeight > limits.maxViewportHeight)) {
        m_nPrintWidth /= 2;
        m_nPrintHeight /= 2;
    }
    // Halving can bring the short side of a very narrow picture to 0, as 9000 x 1 becomes 4500 x
    // 0; such a job prints nothing.
    if (m_nPrintWidth < 1 || m_nPrintHeight < 1)
        m_bPrinting = false;
}

void CGScView3D::OnPrint(QPainter& painter, CPrintInfo& info) {
    if (!m_bPrinting)
        return;
    CGSc* scene = GetScene();
    if (!scene)
        return;
    PassOverlayModes();
    makeCurrent();
    // ViewSize keeps the camera of the window although the image has another size. No error text
    // is asked for, as a null image simply leaves the page blank.
    const QImage image =
        m_renderer->RenderToImage(*scene, m_view, m_nPrintWidth, m_nPrintHeight, HorzRes(), nullptr,
                                  CView3DRenderer::FrameCamera::ViewSize);
    doneCurrent();
    if (image.isNull())
        return;
    const std::optional<PrintRect> place = PrintPlacement(
        info.pageRect.width(), info.pageRect.height(), image.width(), image.height());
    if (!place)
        return;
    // PrintPlacement works from the page's size alone, so the page's own corner is added: a place
    // at (20, 0) on a page starting at (100, 50) is drawn at (120, 50).
    painter.drawImage(QRect(info.pageRect.x() + place->x, info.pageRect.y() + place->y,
                            place->width, place->height),
                      image);
}

void CGScView3D::OnEndPrinting(QPainter&, CPrintInfo&) {
    m_bPrinting = false;
    m_nPrintWidth = 0;
    m_nPrintHeight = 0;
}

void CGScView3D::initializeGL() {
    if (!context())
        return;
    // Also takes the texture limit of this context, as the first view did at start-up.
    std::string error;
    // A failure is only stored here; CheckStencilBits picks the text up at the first paint and has
    // it reported.
    if (!m_renderer->InitializeGL(font(), &error))
        m_strInitProblem = QString::fromStdString(error);
}

// Qt passes logical sizes, while the drawing core works in real pixels: a width of 300 at a ratio
// of 1.25 is passed on as 375.
void CGScView3D::resizeGL(int w, int h) {
    const qreal ratio = devicePixelRatioF();
    m_renderer->Resize(int(std::lround(w * ratio)), int(std::lround(h * ratio)));
}

void CGScView3D::CheckStencilBits() {
    QOpenGLContext* ctx = context();
    QOpenGLFunctions* gl = ctx->functions();
    // The framebuffer of the widget exists from the first paint on.
    GLint stencil = 0;
    gl->glGetIntegerv(GL_STENCIL_BITS, &stencil);
    // A core profile does not know GL_STENCIL_BITS: the query then raises an error and leaves the
    // 0, so the context's format is asked instead.
    if (gl->glGetError() != GL_NO_ERROR)
        stencil = ctx->format().stencilBufferSize();
    m_nStencilBits = stencil;
    m_strContextProblem = StencilBitsProblem(stencil);
    // A stencil problem goes before one from initializeGL. With neither, the empty text makes the
    // context ready, and either outcome keeps paintGL from checking again.
    if (m_strContextProblem.isEmpty())
        m_strContextProblem = m_strInitProblem;
    m_bContextReady = m_strContextProblem.isEmpty();
    if (!m_bContextReady)
        ReportContextProblem();
}

void CGScView3D::ReportContextProblem() {
    if (m_bProblemReported)
        return;
    // Reported and closed after the paint: no dialog may run inside it.
    m_bProblemReported = true;
    QPointer<CGScView3D> self(this);
    // Giving the view as context object cancels the call if the view is destroyed first.
    QTimer::singleShot(0, this, [self] {
        if (!self)
            return;
        UiDialogs().MessageBox(self->window(), self->m_strContextProblem, IDialogs::Buttons::Ok,
                               IDialogs::Icon::Error);
        // Tested again because the message box runs an event loop in which the view may have been
        // closed.
        if (self)
            if (CMDIChildFrame* frame = self->GetParentFrame())
                frame->ForceClose();
    });
}

void CGScView3D::paintGL() {
    QOpenGLContext* ctx = context();
    if (!ctx)
        return;
    // Holds only until the first check, which leaves either a ready context or a problem text.
    if (!m_bContextReady && m_strContextProblem.isEmpty())
        CheckStencilBits();
    IGScDocument* doc = GetSceneDocument();
    if (!m_bContextReady || !m_renderer->Initialized() || !doc) {
        // Nothing to draw: black.
        QOpenGLFunctions* gl = ctx->functions();
        gl->glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        gl->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        return;
    }
    // Makes Guard() fail for input that arrives during the drawing. No return may be placed before
    // the flag is set again below, or the view would stay deaf to input.
    m_bReady = false;
    PassOverlayModes();
    bool slow = doc->IsSlowDrawing();
    m_renderer->PaintFrame(doc->GetScene(), m_view, HorzRes(), m_timer, slow);
    // The slow flag lives in the document, so what this frame leaves in it is what the next paint
    // of any 3D view of the document starts with.
    doc->SetSlowDrawing(slow);
    m_bReady = true;
}

} // namespace korvel
