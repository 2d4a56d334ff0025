/*
 * Describes the OpenGL surface the 3D view asks for and reads back what a context really offers.
 * The format is a request made in advance; QueryGLLimits and CurrentStencilBits read from
 * whichever context is current, and FramebufferStencilProblem turns a bit count into a message for
 * the user.
 */
#include "render/gl/GLPlatform.h"

#include <GL/gl.h>

#include <QOpenGLContext>

#include "render/texture/TxImage.h"

namespace korvel {

namespace {

std::string GLText(GLenum name) {
    // glGetString returns null on an error, and a std::string must not be built from null.
    const auto* s = reinterpret_cast<const char*>(glGetString(name));
    return s ? std::string(s) : std::string();
}

} // namespace

QSurfaceFormat ViewSurfaceFormat() {
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setRedBufferSize(8);
    format.setGreenBufferSize(8);
    format.setBlueBufferSize(8);
    format.setAlphaBufferSize(8);
    format.setDepthBufferSize(kViewDepthBits);
    format.setStencilBufferSize(kViewStencilBits);
    format.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
    return format;
}

void SetDefaultViewSurfaceFormat() {
    QSurfaceFormat::setDefaultFormat(ViewSurfaceFormat());
}

GLLimits QueryGLLimits() {
    GLLimits limits;
    // OpenGL calls without a current context are undefined, so the zero defaults go back.
    if (!QOpenGLContext::currentContext()) {
        return limits;
    }
    GLint dims[2] = {0, 0};
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, dims);
    GLint lights = 0;
    glGetIntegerv(GL_MAX_LIGHTS, &lights);
    GLint texSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &texSize);
    limits.maxViewportWidth = dims[0];
    limits.maxViewportHeight = dims[1];
    limits.maxLights = lights;
    limits.maxTextureSize = texSize;
    limits.vendor = GLText(GL_VENDOR);
    limits.renderer = GLText(GL_RENDERER);
    limits.version = GLText(GL_VERSION);
    // A compatibility context of a newer version still answers the old query.
    limits.extensions = GLText(GL_EXTENSIONS);
    // Reading the error clears its flag, so a later check does not take it for its own.
    glGetError(); // an answer the context does not give is no fault of ours
    return limits;
}

void ApplyTextureLimit(const GLLimits& limits) {
    SetMaxTextureSize(limits.maxTextureSize);
}

int CurrentStencilBits() {
    if (!QOpenGLContext::currentContext()) {
        return 0;
    }
    GLint bits = 0;
    glGetIntegerv(GL_STENCIL_BITS, &bits);
    return bits;
}

std::string FramebufferStencilProblem(int grantedBits) {
    // A count of 0, as CurrentStencilBits gives without a context, yields the message as well.
    if (grantedBits >= kViewStencilBits) {
        return {};
    }
    return "The graphics system grants the 3D view only " + std::to_string(grantedBits) +
           " stencil bits;\n" + std::to_string(kViewStencilBits) +
           " are needed to draw the shadows.";
}

} // namespace korvel
