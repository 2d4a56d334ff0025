#pragma once

#include "render/gl/GLPlatform.h"

#include <QString>

namespace korvel {

// Makes the 3D views' surface format (ViewSurfaceFormat) the default one and lets every context
// share one list and texture space. To be called before the QApplication exists.
void SetDefaultView3DFormat();

// What the graphics system grants a 3D view, found once with a short-lived context of the
// default format rendering into a framebuffer like the view's.
struct ViewGLInfo {
    // The window system can show OpenGL widgets (not so the offscreen and frame-buffer ones).
    bool bWidgetPlatform = false;
    QString strPlatform;
    bool bContext = false; // a context could be made current
    int nDepthBits = 0;
    int nStencilBits = 0;
    int nMaxTextureSize = 0; // GL_MAX_TEXTURE_SIZE
    QString strVersion;
    QString strRenderer;
};

// Whether a platform plugin of Qt (QGuiApplication::platformName) can show OpenGL widgets.
bool PlatformShowsGLWidgets(const QString& platformName);

// The probe, made at its first call and kept for the run (the QApplication must exist).
const ViewGLInfo& ProbeViewGL();

// Why a 3D view cannot be made with what the system granted, for the user; empty when it can.
QString ViewGLProblem(const ViewGLInfo& info);
// The same for the stencil bits of a context already made.
QString StencilBitsProblem(int grantedBits);

// At start-up, before any document is read: the texture size limit of the graphics system
// becomes the limit of every texture (MaxTextureSize). False when no context could be made; the
// limit then stays at its default.
bool InitTextureLimitFromGL();

} // namespace korvel
