#pragma once

#include <memory>
#include <string>

#include <QSurfaceFormat>

class QOpenGLContext;
class QOffscreenSurface;

namespace korvel {

// A rendering context with an off-screen surface, for work without a window: the
// start-up query of the limits, printing and the tests. Needs the application object.
class CGLOffscreenContext {
public:
    CGLOffscreenContext();
    ~CGLOffscreenContext();
    CGLOffscreenContext(const CGLOffscreenContext&) = delete;
    CGLOffscreenContext& operator=(const CGLOffscreenContext&) = delete;

    // Creates the context (sharing lists and textures with shareWith, or with the
    // program-wide share context when there is one) and makes it current. False, with a
    // message, when the platform gives no OpenGL or the context cannot be made current.
    bool Create(const QSurfaceFormat& format, std::string* error = nullptr,
                QOpenGLContext* shareWith = nullptr);
    bool IsValid() const;
    bool MakeCurrent();
    void DoneCurrent();
    QOpenGLContext* Context() const { return m_context.get(); }
    QOffscreenSurface* Surface() const { return m_surface.get(); }

private:
    std::unique_ptr<QOffscreenSurface> m_surface;
    std::unique_ptr<QOpenGLContext> m_context;
};

} // namespace korvel
