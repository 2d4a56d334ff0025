#pragma once

#include <memory>
#include <string>

#include <QImage>

#include "render/gl/CLandscapeDrawer.h"
#include "render/gl/COverlayDrawer.h"
#include "render/gl/CSceneDrawer.h"
#include "render/gl/CViewCamera.h"
#include "render/gl/GLPlatform.h"

class QFont;
class QOpenGLContext;

namespace korvel {

class CDrawTimer;
class CGLFrameTarget;
class CGLTextureSpace;
class CGSc;
struct GScViewState;

// The drawing core of one 3D view. The view's widget makes its context current and
// calls, in this order over its life:
//
//   InitializeGL(font)           once the context exists (font lists, limits)
//   Resize(w, h)                 on every resize
//   PaintFrame(scene, view, hres, timer, slowFlag)  on every paint (DrawFrame, timed)
//   ShutdownGL(scene, lastView)  before the context goes
//
// and RenderToImage for the same frame off-screen (printing). Every entry point needs
// the view's context current and leaves it current.
class CView3DRenderer {
public:
    CView3DRenderer();
    ~CView3DRenderer();
    CView3DRenderer(const CView3DRenderer&) = delete;
    CView3DRenderer& operator=(const CView3DRenderer&) = delete;

    // Takes the shared bitmap-font lists (the first view builds them from the font),
    // reads the context's limits, applies its texture size limit and keeps the context's
    // list space for the texture names and the font's line height and ascent for the
    // text overlays. False, with a message, without a current context or with fewer than
    // 8 stencil bits in the context's format.
    bool InitializeGL(const QFont& font, std::string* error = nullptr);
    bool Initialized() const { return m_bInitialized; }

    // Gives the font lists back (the last view deletes them). For the document's last
    // view, every zone texture of the scene loses its GL texture (state TXS_NEW).
    void ShutdownGL(CGSc* scene, bool lastViewOfDocument);

    // A new viewport size; zero or negative sizes are ignored.
    void Resize(int width, int height);

    // One drawing into the bound framebuffer: cleared to black with depth and stencil,
    // camera, lights and projection set, the landscape (while the scene has objects and
    // the view shows it), the scene (shadows only while the scene has objects and the sun
    // is not below the horizon), the text overlays (the help of an empty scene, or the
    // Sun marks and the object numbers by the overlay modes); glFinish. horzRes is the
    // screen width in pixels (it sets the eye distance).
    void DrawFrame(CGSc& scene, const GScViewState& view, int horzRes);

    // One drawing as the view's paint makes it: DrawFrame timed by the drawing-time rule
    // while the scene shows shadows, with slowFlag the document's flag (read before the
    // drawing for the wait cursor, written after it).
    void PaintFrame(CGSc& scene, const GScViewState& view, int horzRes, CDrawTimer& timer,
                    bool& slowFlag);

    // Which camera an off-screen frame takes: one for the image's own size (the frame as a
    // view of that size would show it), or the view's, for the view's picture at the
    // image's resolution (printing: the image has the window's shape).
    enum class FrameCamera { TargetSize, ViewSize };

    // The same frame into an off-screen framebuffer of width x height with depth and
    // stencil, read back as an image. A null image, with a message, when no such
    // framebuffer can be made.
    QImage RenderToImage(CGSc& scene, const GScViewState& view, int width, int height, int horzRes,
                         std::string* error = nullptr,
                         FrameCamera camera = FrameCamera::TargetSize);
    // The same into a target the caller made (and may read further, e.g. its stencil).
    bool RenderToTarget(CGLFrameTarget& target, CGSc& scene, const GScViewState& view, int horzRes,
                        std::string* error = nullptr, FrameCamera camera = FrameCamera::TargetSize);

    // The view's own overlay switches (the Sun marks and the object numbers), taken by
    // every following drawing.
    struct OverlayModes {
        bool sunMarks = false;
        bool objectNumbers = false;
    };
    void SetOverlayModes(const OverlayModes& modes) { m_overlayModes = modes; }
    const OverlayModes& GetOverlayModes() const { return m_overlayModes; }

    const CViewCamera& Camera() const { return m_camera; }
    const CSceneDrawer& Drawer() const { return m_drawer; }
    const CLandscapeDrawer& Landscape() const { return m_landscape; }
    const COverlayDrawer& Overlays() const { return m_overlays; }
    // Line height and ascent of the view's font, from InitializeGL.
    const OverlayFontMetrics& FontMetrics() const { return m_fontMetrics; }
    const GLLimits& Limits() const { return m_limits; }

private:
    void SetFrameState();
    void SetLights(CGSc& scene);

    CViewCamera m_camera;
    CLandscapeDrawer m_landscape;
    CSceneDrawer m_drawer;
    COverlayDrawer m_overlays;
    OverlayFontMetrics m_fontMetrics;
    GLLimits m_limits;
    std::unique_ptr<CGLTextureSpace> m_space;
    OverlayModes m_overlayModes;
    // The viewport of the frame being drawn when it is not the camera's (0: the camera's).
    int m_nFrameWidth = 0;
    int m_nFrameHeight = 0;
    bool m_bInitialized = false;
    bool m_bFontTaken = false;
};

} // namespace korvel
