#include "render/gl/SceneFaceWork.h"

#include "render/gl/CViewVolume.h"
#include "scene/CGOb.h"
#include "scene/CGSc.h"

namespace korvel {

namespace {

constexpr double kBoxMargin = 1e-6;

} // namespace

SunBox SunBox::AtPoint(const CVec& p) {
    return SunBox{{p.x, p.x, p.y, p.y, p.z, p.z}};
}

void SunBox::AddPoint(const CVec& p) {
    const double c[3] = {p.x, p.y, p.z};
    for (int k = 0; k < 3; ++k) {
        if (c[k] < v[2 * k]) {
            v[2 * k] = c[k] - kBoxMargin;
        }
        if (c[k] > v[2 * k + 1]) {
            v[2 * k + 1] = c[k] + kBoxMargin;
        }
    }
}

void SunBox::Merge(const SunBox& other) {
    for (int k = 0; k < 3; ++k) {
        if (other.v[2 * k] < v[2 * k]) {
            v[2 * k] = other.v[2 * k];
        }
        if (other.v[2 * k + 1] > v[2 * k + 1]) {
            v[2 * k + 1] = other.v[2 * k + 1];
        }
    }
}

bool SunBoxOverlap(const SunBox& receiver, const SunBox& caster) {
    return receiver.MinX() <= caster.MaxX() && receiver.MaxX() >= caster.MinX() &&
           receiver.MinY() <= caster.MaxY() && receiver.MaxY() >= caster.MinY() &&
           receiver.MinZ() <= caster.MaxZ();
}

SunBox FaceSunBox(const CCS& sunCS, std::span<const CVec> verts, std::span<const int> idx) {
    SunBox box;
    bool first = true;
    for (int i : idx) {
        const CVec p = (i >= 0 && static_cast<std::size_t>(i) < verts.size())
                           ? sunCS.ToLocal(verts[static_cast<std::size_t>(i)])
                           : sunCS.ToLocal(CVec{});
        if (first) {
            box = SunBox::AtPoint(p);
            first = false;
        } else {
            box.AddPoint(p);
        }
    }
    return box;
}

void PrepareFaces(CGSc& scene, bool shadows, SceneFaceWork& work) {
    const int count = scene.GetCount();
    const auto n = static_cast<std::size_t>(count);
    work.shadows = shadows;
    work.objectCulled.assign(n, 0);
    work.objectBox.assign(n, SunBox{});
    work.faceStart.assign(n + 1, 0);
    std::size_t total = 0;
    for (int i = 0; i < count; ++i) {
        work.faceStart[static_cast<std::size_t>(i)] = total;
        if (const CGOb* obj = scene.GetObjectAt(i)) {
            total += static_cast<std::size_t>(obj->GetFaceCount());
        }
    }
    work.faceStart[n] = total;
    work.faceBox.assign(shadows ? total : 0, SunBox{});

    const GScCamera& cam = scene.Camera();
    const bool perspective = scene.HasDisplayOption(GSC_PERSPECTIVE);
    const CViewVolume volume(cam, perspective);
    const CUVec sun = scene.GetSunDir();
    const CCS& sunCS = scene.GetSunCS();
    const bool reflection = scene.HasDisplayOption(GSC_SHOW_REFLECTION);

    for (int i = 0; i < count; ++i) {
        CGOb* obj = scene.GetObjectAt(i);
        if (!obj) {
            work.objectCulled[static_cast<std::size_t>(i)] = 1;
            continue;
        }
        const bool culled = volume.SphereOutside(obj->GetBoundCenter(), obj->GetBoundRadius());
        work.objectCulled[static_cast<std::size_t>(i)] = culled ? 1 : 0;
        const bool smooth = obj->HasFlag(GOB_SMOOTH_ALLOWED) && obj->HasFlag(GOB_SMOOTH);
        const bool objSpecular = reflection && !obj->HasFlag(GOB_NO_SPECULAR);
        const std::vector<CVec>& verts = obj->GetVertices();
        std::vector<CGObFace>& faces = obj->GetFaces();
        SunBox& objBox = work.objectBox[static_cast<std::size_t>(i)];
        if (shadows && !faces.empty()) {
            objBox = FaceSunBox(sunCS, verts,
                                std::span<const int>(faces[0].GetVertices())
                                    .first(faces[0].GetVertexCount() > 0 ? 1 : 0));
        }

        for (std::size_t f = 0; f < faces.size(); ++f) {
            CGObFace& face = faces[f];
            const CUVec& normal = face.GetNormal();
            std::uint8_t bits = 0;
            if (smooth) {
                bits |= GOBF_SMOOTH;
            }
            if (objSpecular && (face.GetZoneFlags() & GOBZ_SPECULAR) != 0) {
                bits |= GOBF_SPECULAR;
            }
            const bool faceCulled =
                culled || volume.SphereOutside(face.GetCenter(), face.GetRadius());
            if (faceCulled) {
                bits |= GOBF_CULLED;
            } else {
                const double facing = perspective ? Dot(normal, face.GetCenter() - cam.eye)
                                                  : Dot(normal, cam.viewDir);
                if (facing < 0.0) {
                    bits |= GOBF_FRONT;
                }
            }
            const double incidence = Dot(normal, sun);
            const bool sunward = incidence > 0.0;
            if (sunward) {
                bits |= GOBF_SUNWARD;
            }
            bool sunlit = sunward;
            if (smooth) {
                sunlit = false;
                const int nv = face.GetVertexCount();
                for (int c = 0; c < nv && !sunlit; ++c) {
                    sunlit = Dot(obj->GetFaceVertexNormal(static_cast<int>(f), c), sun) > 0.0;
                }
            }
            if (sunlit) {
                bits |= GOBF_SUNLIT;
            }
            face.RenderBits() = bits;
            face.RendererValues()[0] = incidence;

            if (shadows) {
                SunBox& box = work.faceBox[work.faceStart[static_cast<std::size_t>(i)] + f];
                box = FaceSunBox(sunCS, verts, face.GetVertices());
                if (sunward && (face.GetZoneFlags() & GOBZ_NO_SHADOWER) == 0) {
                    objBox.Merge(box);
                }
            }
        }
    }
}

} // namespace korvel
