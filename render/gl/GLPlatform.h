#pragma once

#include <string>

#include <QSurfaceFormat>

namespace korvel {

// Depth and stencil bits the 3D view needs: the shadows mark faces in an 8-bit stencil.
inline constexpr int kViewDepthBits = 24;
inline constexpr int kViewStencilBits = 8;

// The surface format of every 3D view: a compatibility context (fixed-function OpenGL
// with GLU), RGBA with 8 bits a channel, 24 depth and 8 stencil bits, double buffered.
QSurfaceFormat ViewSurfaceFormat();

// Makes it the default format. Call before the application object exists, together
// with Qt::AA_ShareOpenGLContexts, so that every view shares one list and texture space.
void SetDefaultViewSurfaceFormat();

// What the current context offers, read once when a view is created.
struct GLLimits {
    int maxViewportWidth = 0;
    int maxViewportHeight = 0;
    int maxLights = 0;
    int maxTextureSize = 0;
    std::string vendor;
    std::string renderer;
    std::string version;
    std::string extensions;
};

// Reads the limits and texts of the current context (all 0 and empty without one).
GLLimits QueryGLLimits();

// Takes the texture size limit of the limits for every texture (MaxTextureSize).
void ApplyTextureLimit(const GLLimits& limits);

// Stencil bits of the framebuffer bound in the current context; 0 without a context.
int CurrentStencilBits();

// The message for a framebuffer with too few stencil bits; empty when there are enough.
std::string FramebufferStencilProblem(int grantedBits);

} // namespace korvel
