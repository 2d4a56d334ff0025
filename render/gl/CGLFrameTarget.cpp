#include "render/gl/CGLFrameTarget.h"

#include <GL/gl.h>

#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>

#include "render/gl/GLPlatform.h"

namespace korvel {

namespace {

constexpr GLenum kFramebuffer = 0x8D40;        // GL_FRAMEBUFFER
constexpr GLenum kFramebufferBinding = 0x8CA6; // GL_FRAMEBUFFER_BINDING

} // namespace

CGLFrameTarget::CGLFrameTarget(int width, int height) : m_nWidth(width), m_nHeight(height) {
    if (width <= 0 || height <= 0 || !QOpenGLContext::currentContext() ||
        !QOpenGLFramebufferObject::hasOpenGLFramebufferObjects()) {
        return;
    }
    QOpenGLFramebufferObjectFormat format;
    format.setAttachment(QOpenGLFramebufferObject::CombinedDepthStencil);
    format.setTextureTarget(GL_TEXTURE_2D);
    format.setInternalTextureFormat(GL_RGBA8);
    auto fbo = std::make_unique<QOpenGLFramebufferObject>(width, height, format);
    if (fbo->isValid()) {
        m_fbo = std::move(fbo);
    }
}

CGLFrameTarget::~CGLFrameTarget() {
    if (m_bBound) {
        Release();
    }
}

bool CGLFrameTarget::IsValid() const {
    return m_fbo != nullptr;
}

bool CGLFrameTarget::Bind() {
    QOpenGLContext* ctx = QOpenGLContext::currentContext();
    if (!m_fbo || !ctx) {
        return false;
    }
    if (!m_bBound) {
        GLint previous = 0;
        glGetIntegerv(kFramebufferBinding, &previous);
        m_nPrevious = static_cast<unsigned>(previous);
    }
    m_bBound = m_fbo->bind();
    return m_bBound;
}

void CGLFrameTarget::Release() {
    QOpenGLContext* ctx = QOpenGLContext::currentContext();
    if (!m_bBound || !ctx) {
        m_bBound = false;
        return;
    }
    ctx->functions()->glBindFramebuffer(kFramebuffer, m_nPrevious);
    m_bBound = false;
}

int CGLFrameTarget::StencilBits() {
    const bool wasBound = m_bBound;
    if (!wasBound && !Bind()) {
        return 0;
    }
    const int bits = CurrentStencilBits();
    if (!wasBound) {
        Release();
    }
    return bits;
}

QImage CGLFrameTarget::ToImage() {
    if (!m_fbo || !QOpenGLContext::currentContext()) {
        return {};
    }
    // Reads the colour attachment whatever is bound, and binds back what was bound.
    return m_fbo->toImage();
}

std::vector<std::uint8_t> CGLFrameTarget::ReadStencil() {
    std::vector<std::uint8_t> values;
    const bool wasBound = m_bBound;
    if (!wasBound && !Bind()) {
        return values;
    }
    values.assign(static_cast<std::size_t>(m_nWidth) * static_cast<std::size_t>(m_nHeight), 0);
    GLint packAlignment = 4;
    glGetIntegerv(GL_PACK_ALIGNMENT, &packAlignment);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, m_nWidth, m_nHeight, GL_STENCIL_INDEX, GL_UNSIGNED_BYTE, values.data());
    glPixelStorei(GL_PACK_ALIGNMENT, packAlignment);
    if (!wasBound) {
        Release();
    }
    return values;
}

} // namespace korvel
