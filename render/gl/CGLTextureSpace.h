#pragma once

#include <memory>

#include "render/texture/CTx.h"

class QOpenGLContext;

namespace korvel {

// The list and texture space of a group of sharing contexts (the 3D views of a document,
// in practice every view of the program). Textures take their GL names with a release
// function from here; a name is given back under a context of the group: the current one
// when it belongs to the group (during a drawing), else any live context of the group,
// made current on a short-lived off-screen surface and left again. When every context
// of the group is gone, the names have gone with it and nothing is done.
class CGLTextureSpace {
public:
    // The space of ctx's share group.
    explicit CGLTextureSpace(QOpenGLContext* ctx);
    ~CGLTextureSpace();
    CGLTextureSpace(const CGLTextureSpace&) = delete;
    CGLTextureSpace& operator=(const CGLTextureSpace&) = delete;

    // The release function handed to CTx::SetGLName. It stays valid after this object
    // is destroyed.
    TxGLNameRelease ReleaseFunction() const;

    // Whether a context of the group is current.
    bool IsCurrent() const;

private:
    struct Group;
    std::shared_ptr<Group> m_group;
};

} // namespace korvel
