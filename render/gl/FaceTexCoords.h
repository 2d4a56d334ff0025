#pragma once

#include <vector>

#include "foundation/CCS.h"

namespace korvel {

class CGSc;
class CTx;

// The projection frame of a texture for object `object` of the scene: the face's own
// frame for the face projection, else by PrCS the scene axes at the scene centre, the
// object frame of the root ancestor, of the parent or of the object itself, or the world
// axes for any other value. Parent links that name no object, or a chain of parents that
// runs in a circle, fall back to the object itself.
CCS TexProjectionFrame(const CGSc& scene, int object, const CTx& tx, const CCS& faceCS);

// The scale factor: 1 / the radius of the scene (its full box), the root ancestor, the
// parent or the object by the texture's Scale, 1 for any other value or a radius that
// is not positive.
double TexProjectionScale(const CGSc& scene, int object, const CTx& tx);

// The texture coordinates of face `face` of object `object` for the texture that
// applies to it (two values a vertex, in the face's vertex order): the object type's
// own pairs for the generic projection (and for a projection type no texture can
// hold), else the projection of the texture's type; then shifted, rotated and
// magnified. Empty for an object or face that does not exist.
void SetFaceTexCoords(const CGSc& scene, int object, int face, const CTx& tx, const CCS& faceCS,
                      std::vector<double>& uv);

} // namespace korvel
