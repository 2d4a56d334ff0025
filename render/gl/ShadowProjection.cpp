#include "render/gl/ShadowProjection.h"

#include "render/gl/SceneFaceWork.h"
#include "scene/CGOb.h"
#include "scene/CGSc.h"

namespace korvel {

bool MakeShadowPlane(const CVec& v0, const CVec& v1, const CVec& centre, bool flip, const CVec& sun,
                     ShadowPlane& plane) {
    bool ok = false;
    CCS frame = flip ? CCS::From3Points(v1, v0, centre, ok) : CCS::From3Points(v0, v1, centre, ok);
    if (!ok) {
        return false;
    }
    frame.SetOrigin(centre);
    CVec s;
    frame.GetLocalDir(sun, s);
    if (!(s.z > kMinShadowSunZ)) {
        return false;
    }
    plane.frame = frame;
    plane.kx = -s.x / s.z;
    plane.ky = -s.y / s.z;
    plane.flip = flip;
    return true;
}

void ProjectCaster(std::span<const CVec> local, double kx, double ky, std::vector<CVec>& out) {
    out.clear();
    const std::size_t n = local.size();
    bool anyAbove = false;
    bool anyBelow = false;
    for (const CVec& p : local) {
        anyAbove = anyAbove || p.z > 0.0;
        anyBelow = anyBelow || p.z < 0.0;
    }
    if (!anyAbove) {
        return;
    }
    auto proj = [kx, ky](const CVec& p) { return CVec(p.x + kx * p.z, p.y + ky * p.z, 0.0); };
    if (!anyBelow) {
        for (const CVec& p : local) {
            out.push_back(proj(p));
        }
        return;
    }
    // Where an edge from a vertex below the plane to one above it crosses the plane:
    // the projection is linear, so the crossing of the projected edge is the same.
    auto crossing = [&](const CVec& below, const CVec& above) {
        const double t = below.z / (below.z - above.z);
        const CVec pb = proj(below);
        return pb + t * (proj(above) - pb);
    };
    bool entry = false;
    bool exit = false;
    for (std::size_t k = 0; k < n; ++k) {
        const CVec& p = local[k];
        if (!(p.z < 0.0)) {
            out.push_back(proj(p));
            continue;
        }
        const CVec& prev = local[(k + n - 1) % n];
        const CVec& next = local[(k + 1) % n];
        if (prev.z > 0.0 && !entry) {
            entry = true;
            out.push_back(crossing(p, prev));
        }
        if (next.z > 0.0 && !exit) {
            exit = true;
            out.push_back(crossing(p, next));
        }
    }
}

bool BuildShadowTriangles(const CGSc& scene, const SceneFaceWork& work, int object, int face,
                          ShadowScratch& scratch, std::vector<CVec>& triangles, bool& flip) {
    triangles.clear();
    flip = false;
    const CGOb* recvObj = scene.GetObjectAt(object);
    if (!recvObj || !work.shadows || face < 0 || face >= recvObj->GetFaceCount()) {
        return false;
    }
    const CGObFace& recv = recvObj->GetFaces()[static_cast<std::size_t>(face)];
    const std::vector<CVec>& recvVerts = recvObj->GetVertices();
    if (recv.GetVertexCount() < 3) {
        return false;
    }
    flip = (recv.RenderBits() & GOBF_SMOOTH) != 0 && recv.RendererValues()[0] < 0.0;
    ShadowPlane plane;
    const CVec& v0 = recvVerts[static_cast<std::size_t>(recv.GetVertex(0))];
    const CVec& v1 = recvVerts[static_cast<std::size_t>(recv.GetVertex(1))];
    if (!MakeShadowPlane(v0, v1, recv.GetCenter(), flip, scene.GetSunDir(), plane)) {
        return false;
    }

    const SunBox& recvBox = work.FaceBox(object, face);
    const int count = scene.GetCount();
    for (int j = 0; j < count; ++j) {
        const CGOb* caster = scene.GetObjectAt(j);
        if (!caster || caster->HasFlag(GOB_NO_SHADOWER)) {
            continue;
        }
        if (j == object && caster->HasFlag(GOB_NO_SELF_SHADOW)) {
            continue;
        }
        if (!SunBoxOverlap(recvBox, work.objectBox[static_cast<std::size_t>(j)])) {
            continue;
        }
        const std::vector<CVec>& verts = caster->GetVertices();
        const std::vector<CGObFace>& faces = caster->GetFaces();
        for (std::size_t c = 0; c < faces.size(); ++c) {
            const CGObFace& cf = faces[c];
            if ((cf.RenderBits() & GOBF_SUNWARD) == 0 ||
                (cf.GetZoneFlags() & GOBZ_NO_SHADOWER) != 0 || cf.GetVertexCount() < 3) {
                continue;
            }
            if (j == object && static_cast<int>(c) == face) {
                continue;
            }
            if (!SunBoxOverlap(recvBox, work.FaceBox(j, static_cast<int>(c)))) {
                continue;
            }
            scratch.local.clear();
            for (int idx : cf.GetVertices()) {
                scratch.local.push_back(plane.frame.ToLocal(verts[static_cast<std::size_t>(idx)]));
            }
            ProjectCaster(scratch.local, plane.kx, plane.ky, scratch.projected);
            const std::size_t m = scratch.projected.size();
            if (m < 3) {
                continue;
            }
            const CVec p0 = plane.frame.ToGlobal(scratch.projected[0]);
            CVec prev = plane.frame.ToGlobal(scratch.projected[1]);
            for (std::size_t i = 2; i < m; ++i) {
                const CVec cur = plane.frame.ToGlobal(scratch.projected[i]);
                triangles.push_back(p0);
                triangles.push_back(prev);
                triangles.push_back(cur);
                prev = cur;
            }
        }
    }
    return true;
}

} // namespace korvel
