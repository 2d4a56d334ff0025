#pragma once

#include <span>
#include <vector>

#include "foundation/CCS.h"

namespace korvel {

class CGSc;
struct SceneFaceWork;

// The plane of a receiving face, with the sun on its +z side, and the factors that
// project a point along the sun's rays onto it: (x, y, z) -> (x + kx z, y + ky z, 0).
struct ShadowPlane {
    CCS frame;
    double kx = 0.0;
    double ky = 0.0;
    bool flip = false; // the plane faces away from the face's normal
};

// Smallest z of the sun direction in the receiving plane for which shadows are drawn;
// at a more grazing sun the projection factors grow without bound and the face gets no
// shadow triangles.
inline constexpr double kMinShadowSunZ = 1e-6;

// The receiving plane through v0, v1 and the centre (v1, v0 and the centre when flip),
// with its origin at the centre. False when the points span no plane or the sun lies
// (nearly) in the plane.
bool MakeShadowPlane(const CVec& v0, const CVec& v1, const CVec& centre, bool flip, const CVec& sun,
                     ShadowPlane& plane);

// The part of a caster polygon (its vertices in the plane's frame) on the sun side of
// the plane, projected along the sun onto it: points (x, y, 0) in the plane's frame, in
// polygon order. Nothing when no vertex lies above the plane. A convex caster that
// crosses the plane is cut at the two crossing edges.
void ProjectCaster(std::span<const CVec> local, double kx, double ky, std::vector<CVec>& out);

// Scratch buffers reused between faces.
struct ShadowScratch {
    std::vector<CVec> local;
    std::vector<CVec> projected;
};

// The shadow triangles on face `face` of object `object` (3 world points a triangle)
// from every face that can shade it: sunward faces, whose object and zone cast shadows,
// whose boxes overlap the receiver's, other than the face itself and, for an object
// without self-shadowing, not of the same object. False (no triangles) when the
// receiver has no shadow plane. flip tells whether the triangles wind clockwise.
bool BuildShadowTriangles(const CGSc& scene, const SceneFaceWork& work, int object, int face,
                          ShadowScratch& scratch, std::vector<CVec>& triangles, bool& flip);

} // namespace korvel
