#include "render/view/ViewGLProbe.h"

#include "render/texture/TxImage.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>

namespace korvel {

namespace {

ViewGLInfo RunProbe() {
    ViewGLInfo info;
    if (!QCoreApplication::instance())
        return info;
    info.strPlatform = QGuiApplication::platformName();
    info.bWidgetPlatform = PlatformShowsGLWidgets(info.strPlatform);
    QOpenGLContext context;
    context.setFormat(QSurfaceFormat::defaultFormat());
    if (!context.create())
        return info;
    QOffscreenSurface surface;
    surface.setFormat(context.format());
    surface.create();
    if (!surface.isValid() || !context.makeCurrent(&surface))
        return info;
    info.bContext = true;
    QOpenGLFunctions* gl = context.functions();
    const GLLimits limits = QueryGLLimits();
    info.nMaxTextureSize = limits.maxTextureSize;
    info.strVersion = QString::fromStdString(limits.version);
    info.strRenderer = QString::fromStdString(limits.renderer);
    {
        // The view draws into a framebuffer with a combined depth and stencil attachment, as
        // the widget makes it: its bits are what the shadows get.
        QOpenGLFramebufferObject fbo(16, 16, QOpenGLFramebufferObject::CombinedDepthStencil);
        if (fbo.isValid() && fbo.bind()) {
            GLint depth = 0;
            GLint stencil = 0;
            gl->glGetIntegerv(GL_DEPTH_BITS, &depth);
            gl->glGetIntegerv(GL_STENCIL_BITS, &stencil);
            // A core context answers with an error here: the format tells then.
            if (gl->glGetError() == GL_NO_ERROR) {
                info.nDepthBits = depth;
                info.nStencilBits = stencil;
            }
            fbo.release();
        }
    }
    if (info.nStencilBits == 0 && info.nDepthBits == 0) {
        info.nDepthBits = context.format().depthBufferSize();
        info.nStencilBits = context.format().stencilBufferSize();
    }
    context.doneCurrent();
    return info;
}

} // namespace

bool PlatformShowsGLWidgets(const QString& platformName) {
    // The window systems whose Qt plugins compose OpenGL widgets into their windows.
    static const char* const kPlatforms[] = {"xcb", "wayland", "eglfs", "windows", "cocoa"};
    for (const char* p : kPlatforms)
        if (platformName.startsWith(QLatin1String(p)))
            return true;
    return false;
}

void SetDefaultView3DFormat() {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    SetDefaultViewSurfaceFormat();
}

const ViewGLInfo& ProbeViewGL() {
    static const ViewGLInfo info = RunProbe();
    return info;
}

QString StencilBitsProblem(int grantedBits) {
    const std::string problem = FramebufferStencilProblem(grantedBits);
    if (problem.empty())
        return QString();
    return QString::fromStdString(problem) + QStringLiteral("\nThe scene window cannot be opened.");
}

QString ViewGLProblem(const ViewGLInfo& info) {
    if (!info.bWidgetPlatform)
        return QStringLiteral("The window system of this session (Qt platform '%1') cannot show "
                              "OpenGL views.\nThe scene window cannot be opened.")
            .arg(info.strPlatform);
    if (!info.bContext)
        return QStringLiteral("Unable to create an OpenGL rendering context for the 3D view.\n"
                              "The 3D view needs OpenGL with %1 depth bits and %2 stencil bits.\n"
                              "The scene window cannot be opened.")
            .arg(kViewDepthBits)
            .arg(kViewStencilBits);
    return StencilBitsProblem(info.nStencilBits);
}

bool InitTextureLimitFromGL() {
    const ViewGLInfo& info = ProbeViewGL();
    if (!info.bContext)
        return false;
    SetMaxTextureSize(info.nMaxTextureSize);
    return true;
}

} // namespace korvel
