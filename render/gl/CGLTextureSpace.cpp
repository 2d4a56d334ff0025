#include "render/gl/CGLTextureSpace.h"

#include <GL/gl.h>

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QPointer>

namespace korvel {

struct CGLTextureSpace::Group {
    QPointer<QOpenGLContextGroup> group;

    bool Owns(const QOpenGLContext* ctx) const {
        return ctx && group && ctx->shareGroup() == group.data();
    }

    void Release(std::uint32_t name) const {
        if (name == 0 || !group || !QGuiApplication::instance()) {
            return;
        }
        QOpenGLContext* current = QOpenGLContext::currentContext();
        const GLuint glName = name;
        if (Owns(current)) {
            if (glIsTexture(glName)) {
                glDeleteTextures(1, &glName);
            }
            return;
        }
        const QList<QOpenGLContext*> contexts = group->shares();
        QOpenGLContext* target = nullptr;
        for (QOpenGLContext* ctx : contexts) {
            if (ctx && ctx->isValid()) {
                target = ctx;
                break;
            }
        }
        if (!target) {
            return;
        }
        QSurface* previousSurface = current ? current->surface() : nullptr;
        QOffscreenSurface surface;
        surface.setFormat(target->format());
        surface.create();
        if (!surface.isValid() || !target->makeCurrent(&surface)) {
            return;
        }
        if (glIsTexture(glName)) {
            glDeleteTextures(1, &glName);
        }
        target->doneCurrent();
        if (current && previousSurface) {
            current->makeCurrent(previousSurface);
        }
    }
};

CGLTextureSpace::CGLTextureSpace(QOpenGLContext* ctx) : m_group(std::make_shared<Group>()) {
    if (ctx) {
        m_group->group = ctx->shareGroup();
    }
}

CGLTextureSpace::~CGLTextureSpace() = default;

TxGLNameRelease CGLTextureSpace::ReleaseFunction() const {
    std::shared_ptr<const Group> group = m_group;
    return [group](std::uint32_t name) { group->Release(name); };
}

bool CGLTextureSpace::IsCurrent() const {
    return m_group->Owns(QOpenGLContext::currentContext());
}

} // namespace korvel
