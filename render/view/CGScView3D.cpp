#include "render/view/CGScView3D.h"

#include "foundation/CUVec.h"
#include "foundation/SunTime.h"
#include "framework/ui/CCmdUI.h"
#include "framework/ui/CDocument.h"
#include "framework/ui/CMDIChildFrame.h"
#include "framework/ui/IDialogs.h"
#include "framework/ui/WindowImages.h"
#include "render/texture/TxImage.h"
#include "render/view/IGScDocument.h"
#include "render/view/ViewGLProbe.h"
#include "res/CommandIds.h"
#include "scene/CGSc.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QPointer>
#include <QTimer>

#include <cmath>

namespace korvel {

namespace {

int RoundHalfAway(double v) {
    return int(v < 0.0 ? -std::floor(-v + 0.5) : std::floor(v + 0.5));
}

} // namespace

CGScView3D::CGScView3D(QWidget* parent) : QOpenGLWidget(parent), CView(this) {
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(8, 8);
    OnCommand(ID_COPY_VIEW3D, [this] { CopyClientToClipboard(this); });
    OnUpdateCommand(ID_COPY_VIEW3D, [this](CCmdUI& ui) {
        CMDIChildFrame* frame = GetParentFrame();
        ui.Enable(frame && !IsMinimized(frame) && m_bReady);
    });
}

CGScView3D::~CGScView3D() = default;

IGScDocument* CGScView3D::GetSceneDocument() const {
    return dynamic_cast<IGScDocument*>(GetDocument());
}

CGSc* CGScView3D::GetScene() const {
    IGScDocument* doc = GetSceneDocument();
    return doc ? &doc->GetScene() : nullptr;
}

void CGScView3D::SetViewDefaults() {
    m_nZoom = 8;
    m_bReady = true;
    m_nKeyMode = KEYMODE_VIEWPOINT;
    m_bViewFromSun = false;
    m_nAzimuth = 150;
    m_nElevation = 45;
    m_nDay = 80;
    m_nTimeMin = 0;
    m_dSolarHours = 0.0;
    m_bLandscape = true;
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

void CGScView3D::initializeGL() {
    QOpenGLContext* ctx = context();
    if (!ctx)
        return;
    GLint maxTexture = 0;
    ctx->functions()->glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTexture);
    // Every view takes the limit of its context, as the first one did at start-up.
    SetMaxTextureSize(maxTexture);
}

void CGScView3D::resizeGL(int w, int h) {
    if (w <= 0 || h <= 0)
        return;
    m_nViewportWidth = w;
    m_nViewportHeight = h;
}

void CGScView3D::paintGL() {
    QOpenGLContext* ctx = context();
    if (!ctx)
        return;
    QOpenGLFunctions* gl = ctx->functions();
    if (!m_bContextReady && m_strContextProblem.isEmpty()) {
        // The framebuffer of the widget exists from the first paint on.
        GLint stencil = 0;
        gl->glGetIntegerv(GL_STENCIL_BITS, &stencil);
        if (gl->glGetError() != GL_NO_ERROR)
            stencil = ctx->format().stencilBufferSize();
        m_nStencilBits = stencil;
        m_strContextProblem = StencilBitsProblem(stencil);
        m_bContextReady = m_strContextProblem.isEmpty();
        if (!m_bContextReady && !m_bProblemReported) {
            // Reported and closed after the paint: no dialog may run inside it.
            m_bProblemReported = true;
            QPointer<CGScView3D> self(this);
            QTimer::singleShot(0, this, [self] {
                if (!self)
                    return;
                UiDialogs().MessageBox(self->window(), self->m_strContextProblem,
                                       IDialogs::Buttons::Ok, IDialogs::Icon::Error);
                if (self)
                    if (CMDIChildFrame* frame = self->GetParentFrame())
                        frame->ForceClose();
            });
        }
    }
    m_bReady = false;
    gl->glViewport(0, 0, m_nViewportWidth > 0 ? m_nViewportWidth : width(),
                   m_nViewportHeight > 0 ? m_nViewportHeight : height());
    // The clear colour is never set: black.
    gl->glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    gl->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    m_bReady = true;
}

} // namespace korvel
