/*
 * Gives the vertices of a face their texture coordinates. SetFaceTexCoords either takes the pairs
 * the object itself offers and runs them through TransformUV, or asks TexProjectionFrame and
 * TexProjectionScale for a frame and a factor and hands both to TxProjectFace. Frame and scale are
 * chosen independently, so a texture may sit in the parent's frame yet be sized by the scene.
 */
#include "render/gl/FaceTexCoords.h"

#include <cmath>

#include "render/texture/CTx.h"
#include "render/texture/TxProjection.h"
#include "scene/CGOb.h"
#include "scene/CGSc.h"

namespace korvel {

namespace {

// The root ancestor, or the object itself when the chain of parents is circular.
const CGOb* RootOf(const CGSc& scene, int object, const CGOb* self) {
    const CGOb* root = scene.GetObjectAt(scene.GetRootIndex(object));
    return root ? root : self;
}

const CGOb* ParentOf(const CGSc& scene, const CGOb* self) {
    const CGOb* parent = scene.GetObjectAt(self->GetParentIndex());
    return parent ? parent : self;
}

double InverseRadius(double r) {
    // An infinite radius would give a factor of 0, and a NaN fails the first comparison; both end
    // at 1.
    return (r > 0.0 && std::isfinite(r)) ? 1.0 / r : 1.0;
}

} // namespace

CCS TexProjectionFrame(const CGSc& scene, int object, const CTx& tx, const CCS& faceCS) {
    // Tested before the object is looked up, so the face projection works even when the index
    // names no object.
    if (tx.GetPrType() == TXPR_FACE) {
        return faceCS;
    }
    const CGOb* self = scene.GetObjectAt(object);
    CCS world;
    if (!self) {
        return world;
    }
    switch (tx.GetPrCS()) {
    case 0:
        world.SetOrigin(scene.GetCenter());
        return world;
    case 1:
        return RootOf(scene, object, self)->GetObjectCS();
    case 2:
        return ParentOf(scene, self)->GetObjectCS();
    case 3:
        return self->GetObjectCS();
    default:
        return world;
    }
}

double TexProjectionScale(const CGSc& scene, int object, const CTx& tx) {
    const CGOb* self = scene.GetObjectAt(object);
    if (!self) {
        return 1.0;
    }
    switch (tx.GetScale()) {
    case 0:
        return InverseRadius(scene.GetFullRadius());
    case 1:
        return InverseRadius(RootOf(scene, object, self)->GetBoundRadius());
    case 2:
        return InverseRadius(ParentOf(scene, self)->GetBoundRadius());
    case 3:
        return InverseRadius(self->GetBoundRadius());
    default:
        return 1.0;
    }
}

void SetFaceTexCoords(const CGSc& scene, int object, int face, const CTx& tx, const CCS& faceCS,
                      std::vector<double>& uv) {
    uv.clear();
    const CGOb* obj = scene.GetObjectAt(object);
    const CGObFace* f = obj ? obj->GetFace(face) : nullptr;
    if (!f) {
        return;
    }
    const int prType = tx.GetPrType();
    if (prType < TXPR_ALONG_X || prType > TXPR_FACE) {
        // The list is then cut or filled to the vertex count before the transform, so filled-in
        // pairs are transformed too: three pairs for a four-vertex face gain (0.5, 0.5) as the
        // fourth.
        obj->GetTexCoords(face, uv);
        // Every vertex gets a pair, whatever the type offered.
        uv.resize(2 * static_cast<std::size_t>(f->GetVertexCount()), 0.5);
        for (std::size_t i = 0; i + 1 < uv.size(); i += 2) {
            TransformUV(tx, uv[i], uv[i + 1]);
        }
        return;
    }
    const CCS P = TexProjectionFrame(scene, object, tx, faceCS);
    const double k = TexProjectionScale(scene, object, tx);
    TxProjectFace(tx, P, k, f->GetNormal(), obj->GetVertices(), f->GetVertices(), uv);
}

} // namespace korvel
