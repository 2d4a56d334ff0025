#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "foundation/CCS.h"

namespace korvel {

class CGSc;

// Render bits of a face, recomputed on every drawing.
inline constexpr std::uint8_t GOBF_SMOOTH = 0x01;   // per-vertex normals are used
inline constexpr std::uint8_t GOBF_SPECULAR = 0x02; // specular material
inline constexpr std::uint8_t GOBF_CULLED = 0x04;   // wholly outside the view volume
inline constexpr std::uint8_t GOBF_FRONT = 0x08;    // turned toward the eye: drawn
inline constexpr std::uint8_t GOBF_SUNWARD = 0x10;  // normal toward the sun: casts shadows
inline constexpr std::uint8_t GOBF_SUNLIT = 0x20;   // some part receives sun: receives shadows

// An axis-parallel box in the sun frame: min x, max x, min y, max y, min z, max z.
struct SunBox {
    std::array<double, 6> v{};

    double MinX() const { return v[0]; }
    double MaxX() const { return v[1]; }
    double MinY() const { return v[2]; }
    double MaxY() const { return v[3]; }
    double MinZ() const { return v[4]; }
    double MaxZ() const { return v[5]; }

    // All six bounds at the point.
    static SunBox AtPoint(const CVec& p);
    // A later point: a bound it passes moves to its coordinate, 1e-6 beyond.
    void AddPoint(const CVec& p);
    // Takes in another box.
    void Merge(const SunBox& other);
};

// Whether a caster box can shade a receiving face's box: they overlap across the sun
// (x and y), and the caster reaches at least as far toward the sun as the lowest point
// of the receiver.
bool SunBoxOverlap(const SunBox& receiver, const SunBox& caster);

// The box of the points idx of verts in the sun frame (first point exact, the later
// ones widened); a box at the origin for no points.
SunBox FaceSunBox(const CCS& sunCS, std::span<const CVec> verts, std::span<const int> idx);

// Work of one drawing: which objects are culled and, while shadows are drawn, the sun
// frame boxes of every object and face.
struct SceneFaceWork {
    bool shadows = false;
    std::vector<std::uint8_t> objectCulled;
    std::vector<SunBox> objectBox;
    std::vector<std::size_t> faceStart; // per object: its first face's slot in faceBox
    std::vector<SunBox> faceBox;

    const SunBox& FaceBox(int object, int face) const {
        return faceBox[faceStart[static_cast<std::size_t>(object)] +
                       static_cast<std::size_t>(face)];
    }
};

// Render bits, culling and sun incidence (renderer value 0) of every face for the
// scene's camera and sun; with shadows the sun-frame boxes of faces and objects. An
// object's box is the union of its sunward faces in zones that cast shadows, started
// at the first vertex of its first face.
void PrepareFaces(CGSc& scene, bool shadows, SceneFaceWork& work);

} // namespace korvel
