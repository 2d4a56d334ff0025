#include "render/gl/CView3DRenderer.h"

#include <GL/gl.h>

#include <QFont>
#include <QOpenGLContext>

#include "render/gl/CDrawTimer.h"
#include "render/gl/CGLBitmapFont.h"
#include "render/gl/CGLFrameTarget.h"
#include "render/gl/CGLTextureSpace.h"
#include "render/gl/GScViewState.h"
#include "scene/CGSc.h"

namespace korvel {

CView3DRenderer::CView3DRenderer() = default;

CView3DRenderer::~CView3DRenderer() = default;

bool CView3DRenderer::InitializeGL(const QFont& font, std::string* error) {
    QOpenGLContext* ctx = QOpenGLContext::currentContext();
    if (!ctx) {
        if (error) {
            *error = "The 3D view has no OpenGL context.";
        }
        return false;
    }
    const std::string stencil = FramebufferStencilProblem(ctx->format().stencilBufferSize());
    if (!stencil.empty()) {
        if (error) {
            *error = stencil;
        }
        return false;
    }
    if (!m_bFontTaken) {
        m_bFontTaken = CGLBitmapFont::Acquire(font);
    }
    m_fontMetrics = OverlayFontMetricsOf(font);
    m_limits = QueryGLLimits();
    ApplyTextureLimit(m_limits);
    m_space = std::make_unique<CGLTextureSpace>(ctx);
    m_drawer.SetTextureRelease(m_space->ReleaseFunction());
    m_bInitialized = true;
    return true;
}

void CView3DRenderer::ShutdownGL(CGSc* scene, bool lastViewOfDocument) {
    if (!QOpenGLContext::currentContext()) {
        return;
    }
    if (lastViewOfDocument && scene) {
        CSceneDrawer::ReleaseTextures(*scene, TXS_NEW);
    }
    if (m_bFontTaken) {
        CGLBitmapFont::Release();
        m_bFontTaken = false;
    }
    m_bInitialized = false;
}

void CView3DRenderer::Resize(int width, int height) {
    if (m_camera.SetViewport(width, height) && QOpenGLContext::currentContext()) {
        glViewport(0, 0, width, height);
    }
}

void CView3DRenderer::SetFrameState() {
    if (m_nFrameWidth > 0 && m_nFrameHeight > 0) {
        glViewport(0, 0, m_nFrameWidth, m_nFrameHeight);
    } else {
        glViewport(0, 0, m_camera.ViewportWidth(), m_camera.ViewportHeight());
    }
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_TEXTURE_1D);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_NORMALIZE);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_LINE_STIPPLE);
    glDisable(GL_POLYGON_STIPPLE);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glFrontFace(GL_CCW);
    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClearDepth(1.0);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void CView3DRenderer::SetLights(CGSc& scene) {
    const SunLight sun = scene.SetSunLight();
    const GLfloat ambient[4] = {sun.ambient, sun.ambient, sun.ambient, 1.0f};
    const GLfloat diffuse[4] = {sun.diffuse, sun.diffuse, sun.diffuse, 1.0f};
    const GLfloat specular[4] = {sun.specular, sun.specular, sun.specular, 1.0f};
    const GLfloat none[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    glLightfv(GL_LIGHT0, GL_POSITION, sun.position.data());
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
    glLightfv(GL_LIGHT0, GL_AMBIENT, none);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
    glLightfv(GL_LIGHT0, GL_SPECULAR, specular);

    const ViewLight view = scene.SetViewLight();
    glLightfv(GL_LIGHT1, GL_POSITION, view.position.data());
    glLightfv(GL_LIGHT1, GL_AMBIENT, none);
    glLightfv(GL_LIGHT1, GL_DIFFUSE, view.diffuse.data());
    glLightfv(GL_LIGHT1, GL_SPECULAR, view.specular.data());
}

void CView3DRenderer::DrawFrame(CGSc& scene, const GScViewState& view, int horzRes) {
    SetFrameState();

    m_camera.UpdateViewVolume(scene, view, horzRes);
    m_camera.SetupModelView(view);
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixd(m_camera.ModelViewMatrix().data());
    m_camera.PassCameraToScene(scene, view.m_bLandscape);
    // Light positions are taken through the modelview: in world coordinates here.
    SetLights(scene);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    const double hw = m_camera.HalfWidth();
    const double hh = m_camera.HalfHeight();
    if (m_camera.Perspective()) {
        glFrustum(-hw, hw, -hh, hh, m_camera.EyeDistance(), m_camera.FarDistance());
    } else {
        glOrtho(-hw, hw, -hh, hh, m_camera.EyeDistance(), m_camera.FarDistance());
    }

    const bool empty = scene.GetCount() == 0;
    m_landscape.DrawLandscape(!empty && view.m_bLandscape, m_camera, scene, view);
    m_drawer.Draw(scene, !empty && m_camera.Sun().z >= 0.0);
    m_overlays.DrawEmptySceneHelp(empty, m_camera, m_fontMetrics);
    m_overlays.DrawSunMarks(!empty && m_overlayModes.sunMarks, m_camera, view, scene,
                            m_fontMetrics);
    m_overlays.DrawObjectNumbers(!empty && m_overlayModes.objectNumbers, m_camera, scene);
    // The picture is opaque. Translucent textures and colours leave their alpha in the
    // frame, which the window's composition and the images read from it would take for
    // transparency: only the alpha is set back to 1.
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glFinish();
}

void CView3DRenderer::PaintFrame(CGSc& scene, const GScViewState& view, int horzRes,
                                 CDrawTimer& timer, bool& slowFlag) {
    const CDrawTimingScope timing(timer, scene.HasDisplayOption(GSC_SHOW_SHADOWS), slowFlag);
    DrawFrame(scene, view, horzRes);
}

bool CView3DRenderer::RenderToTarget(CGLFrameTarget& target, CGSc& scene, const GScViewState& view,
                                     int horzRes, std::string* error, FrameCamera camera) {
    auto fail = [error](const std::string& text) {
        if (error) {
            *error = text;
        }
        return false;
    };
    if (!QOpenGLContext::currentContext()) {
        return fail("The 3D view has no OpenGL context.");
    }
    if (!target.IsValid()) {
        return fail("The graphics system gives no off-screen framebuffer of this size.");
    }
    const std::string stencil = FramebufferStencilProblem(target.StencilBits());
    if (!stencil.empty()) {
        return fail(stencil);
    }
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    const int oldW = m_camera.ViewportWidth();
    const int oldH = m_camera.ViewportHeight();
    // A view that was never sized has no picture of its own: the image's size stands in.
    const bool viewCamera = camera == FrameCamera::ViewSize && oldW > 0 && oldH > 0;
    if (viewCamera) {
        m_nFrameWidth = target.Width();
        m_nFrameHeight = target.Height();
    } else {
        m_camera.SetViewport(target.Width(), target.Height());
    }
    target.Bind();
    DrawFrame(scene, view, horzRes);
    target.Release();
    m_nFrameWidth = 0;
    m_nFrameHeight = 0;
    m_camera.SetViewport(oldW, oldH);
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    return true;
}

QImage CView3DRenderer::RenderToImage(CGSc& scene, const GScViewState& view, int width, int height,
                                      int horzRes, std::string* error, FrameCamera camera) {
    if (!QOpenGLContext::currentContext()) {
        if (error) {
            *error = "The 3D view has no OpenGL context.";
        }
        return {};
    }
    CGLFrameTarget target(width, height);
    if (!RenderToTarget(target, scene, view, horzRes, error, camera)) {
        return {};
    }
    return target.ToImage();
}

} // namespace korvel
