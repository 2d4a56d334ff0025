#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <QImage>

class QOpenGLFramebufferObject;

namespace korvel {

// An off-screen framebuffer of the current context with colour, 24 depth and 8 stencil
// bits: the 3D view draws a frame into it for printing and for the tests.
class CGLFrameTarget {
public:
    // Made in the current context; IsValid tells whether the graphics system gave it.
    CGLFrameTarget(int width, int height);
    ~CGLFrameTarget();
    CGLFrameTarget(const CGLFrameTarget&) = delete;
    CGLFrameTarget& operator=(const CGLFrameTarget&) = delete;

    bool IsValid() const;
    int Width() const { return m_nWidth; }
    int Height() const { return m_nHeight; }

    // Draws into it from now on (the framebuffer bound before is remembered).
    bool Bind();
    // Back to the framebuffer bound before Bind.
    void Release();
    // Stencil bits of the framebuffer (binds it for the query).
    int StencilBits();

    // The colour image, top row first.
    QImage ToImage();
    // The stencil values, bottom row first, one byte a pixel.
    std::vector<std::uint8_t> ReadStencil();

private:
    int m_nWidth = 0;
    int m_nHeight = 0;
    std::unique_ptr<QOpenGLFramebufferObject> m_fbo;
    unsigned m_nPrevious = 0;
    bool m_bBound = false;
};

} // namespace korvel
