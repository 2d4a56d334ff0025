#include "render/gl/CGLOffscreenContext.h"

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>

namespace korvel {

CGLOffscreenContext::CGLOffscreenContext() = default;

CGLOffscreenContext::~CGLOffscreenContext() {
    if (m_context && QOpenGLContext::currentContext() == m_context.get()) {
        m_context->doneCurrent();
    }
    m_context.reset();
    m_surface.reset();
}

bool CGLOffscreenContext::Create(const QSurfaceFormat& format, std::string* error,
                                 QOpenGLContext* shareWith) {
    auto fail = [error](const char* text) {
        if (error) {
            *error = text;
        }
        return false;
    };
    if (!QGuiApplication::instance()) {
        return fail("No application object: OpenGL cannot be used yet.");
    }
    auto context = std::make_unique<QOpenGLContext>();
    context->setFormat(format);
    QOpenGLContext* share = shareWith ? shareWith : QOpenGLContext::globalShareContext();
    if (share) {
        context->setShareContext(share);
    }
    if (!context->create()) {
        return fail("The graphics system offers no OpenGL context.");
    }
    auto surface = std::make_unique<QOffscreenSurface>();
    surface->setFormat(context->format());
    surface->create();
    if (!surface->isValid()) {
        return fail("The graphics system offers no off-screen surface for OpenGL.");
    }
    if (!context->makeCurrent(surface.get())) {
        return fail("The OpenGL context cannot be made current.");
    }
    m_surface = std::move(surface);
    m_context = std::move(context);
    return true;
}

bool CGLOffscreenContext::IsValid() const {
    return m_context && m_context->isValid() && m_surface && m_surface->isValid();
}

bool CGLOffscreenContext::MakeCurrent() {
    return IsValid() && m_context->makeCurrent(m_surface.get());
}

void CGLOffscreenContext::DoneCurrent() {
    if (m_context && QOpenGLContext::currentContext() == m_context.get()) {
        m_context->doneCurrent();
    }
}

} // namespace korvel
