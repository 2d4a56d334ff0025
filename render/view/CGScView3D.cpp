#include "render/view/CGScView3D.h"

#include "foundation/CUVec.h"
#include "foundation/SunTime.h"
#include "framework/ui/CCmdUI.h"
#include "framework/ui/CDocument.h"
#include "framework/ui/CMDIChildFrame.h"
#include "framework/ui/IDialogs.h"
#include "framework/ui/WindowImages.h"
#include "render/gl/CView3DRenderer.h"
#include "render/gl/QtDrawClock.h"
#include "render/view/IGScDocument.h"
#include "render/view/ViewGLProbe.h"
#include "res/CommandIds.h"
#include "scene/CGSc.h"

#include <QGuiApplication>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QPointer>
#include <QScreen>
#include <QTimer>

#include <cmath>

namespace korvel {

namespace {

int RoundHalfAway(double v) {
    return int(v < 0.0 ? -std::floor(-v + 0.5) : std::floor(v + 0.5));
}

} // namespace

CGScView3D::CGScView3D(QWidget* parent)
    : QOpenGLWidget(parent), CView(this), m_renderer(std::make_unique<CView3DRenderer>()),
      m_timer(MakeViewDrawTimer()) {
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(8, 8);
    OnCommand(ID_COPY_VIEW3D, [this] { CopyClientToClipboard(this); });
    OnUpdateCommand(ID_COPY_VIEW3D, [this](CCmdUI& ui) {
        CMDIChildFrame* frame = GetParentFrame();
        ui.Enable(frame && !IsMinimized(frame) && m_bReady);
    });
}

CGScView3D::~CGScView3D() {
    // The font lists (and, for the document's last view, its textures) go while the context
    // still exists. A view that has left its document gives back only the font lists.
    if (m_renderer->Initialized() && context()) {
        makeCurrent();
        m_renderer->ShutdownGL(GetScene(), IsLastViewOfDocument());
        doneCurrent();
    }
}

IGScDocument* CGScView3D::GetSceneDocument() const {
    return dynamic_cast<IGScDocument*>(GetDocument());
}

CGSc* CGScView3D::GetScene() const {
    IGScDocument* doc = GetSceneDocument();
    return doc ? &doc->GetScene() : nullptr;
}

void CGScView3D::SetViewDefaults() {
    m_view.SetDefaults();
    m_bReady = true;
    m_nKeyMode = KEYMODE_VIEWPOINT;
    m_bSunMarks = false;
    m_bObjectNumbers = false;
}

void CGScView3D::OnInitialUpdate() {
    CView::OnInitialUpdate();
    SetViewDefaults();
}

void CGScView3D::OnUpdate(CView*, long, CObject*) {
    // A document update only repaints the view.
    update();
}

void CGScView3D::RedrawNow() {
    update();
    repaint();
}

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

int CGScView3D::HorzRes() const {
    const QScreen* scr = screen() ? screen() : QGuiApplication::primaryScreen();
    return scr ? scr->geometry().width() : 1024;
}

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
    if (!scene || !context() || !m_renderer->Initialized()) {
        if (error)
            *error = "The 3D view has no scene or no OpenGL context to draw it.";
        return QImage();
    }
    makeCurrent();
    QImage image = m_renderer->RenderToImage(*scene, m_view, width, height, HorzRes(), error);
    doneCurrent();
    return image;
}

void CGScView3D::initializeGL() {
    if (!context())
        return;
    // Also takes the texture limit of this context, as the first view did at start-up.
    std::string error;
    if (!m_renderer->InitializeGL(font(), &error))
        m_strInitProblem = QString::fromStdString(error);
}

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
    if (gl->glGetError() != GL_NO_ERROR)
        stencil = ctx->format().stencilBufferSize();
    m_nStencilBits = stencil;
    m_strContextProblem = StencilBitsProblem(stencil);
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
    QTimer::singleShot(0, this, [self] {
        if (!self)
            return;
        UiDialogs().MessageBox(self->window(), self->m_strContextProblem, IDialogs::Buttons::Ok,
                               IDialogs::Icon::Error);
        if (self)
            if (CMDIChildFrame* frame = self->GetParentFrame())
                frame->ForceClose();
    });
}

void CGScView3D::paintGL() {
    QOpenGLContext* ctx = context();
    if (!ctx)
        return;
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
    m_bReady = false;
    bool slow = doc->IsSlowDrawing();
    m_renderer->PaintFrame(doc->GetScene(), m_view, HorzRes(), m_timer, slow);
    doc->SetSlowDrawing(slow);
    m_bReady = true;
}

} // namespace korvel
