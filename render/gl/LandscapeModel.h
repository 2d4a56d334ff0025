#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "foundation/CCS.h"

// The landscape behind the scene, computed without OpenGL: the split of the near
// rectangle into sky and ground, the sky and ground grids with their vertex colours, the
// sun disc, the glints and the ground shadows. Every point is a world point; the sky and
// the ground are grids laid on a rectangle just behind the near plane (at the text depth
// D), whose vertex colours come from the world direction (sky) or the ground point
// (ground, the plane z = 0) that each vertex sees. A GL pass draws the results as they
// are: vertices are CVec (three doubles), colours three floats in [0, 1].

namespace korvel {

class CGSc;
class CViewCamera;
struct GScViewState;

using LandscapeRGB = std::array<float, 3>;

// Angular radius of the sun's disc, radians.
inline constexpr double kSunAngularRadius = 0.0046542;
// Cells a side of the sky grid and of the ground grid.
inline constexpr int kSkyCells = 20;
inline constexpr int kGroundCells = 50;
// A ray or a view direction whose z is not below minus this meets no ground.
inline constexpr double kGroundRayMinDown = 1e-6;
// Smallest sun z for which the scene casts shadows on the ground.
inline constexpr double kMinGroundShadowSunZ = 1e-6;

// What the landscape takes of the camera of one drawing.
struct LandscapeCamera {
    CCS frame;                // origin at the eye; X right, Y up the screen, Z toward the eye
    CVec eye;                 // the frame's origin
    CUVec viewDir;            // minus the frame's Z axis
    double halfWidth = 1.0;   // hw, hh: half extents of the view volume at the near distance
    double halfHeight = 1.0;  //
    double textDepth = 1.0;   // D = 1.0001 d, the depth of the landscape rectangle
    double farDistance = 3.0; // distance of the far plane from the eye
    double elevation = 0.0;   // the camera's elevation, radians
    bool perspective = true;
    int viewportWidth = 1;
    int viewportHeight = 1;
    int zoom = 0; // zoom index: the seed of the glints
    CUVec sun;    // unit vector toward the sun
};

// The camera of a drawing, after CViewCamera::UpdateViewVolume and SetupModelView.
LandscapeCamera LandscapeCameraOf(const CViewCamera& camera, const GScViewState& view);

// What the landscape takes of the scene.
struct LandscapeLook {
    LandscapeRGB landColor{0.0f, 1.0f, 0.0f};
    LandscapeRGB spotColor{0.0f, 1.0f, 0.0f};
    bool reflection = false; // the landscape reflection switch: spot and glints
    double spotWidthDeg = 10.0;
    double spotStrength = 0.4;
    double ambient = 0.0; // light levels of the current sun
    double diffuse = 0.0;
    double specular = 0.0;
    double nearRadius = 1.0; // R
    double farRadius = 1.0;  // Rf
    CVec centre;             // the scene centre (its z is cz)
};

// The scene's landscape settings, light levels (after CGSc::SetSunLight) and extent.
LandscapeLook LandscapeLookOf(const CGSc& scene);

// The near rectangle split into sky and ground. Heights are camera-frame y values on the
// rectangle; quads are world points, corners in the order (-hw, -hh), (hw, -hh),
// (hw, hh), (-hw, hh) of their part of the rectangle.
//
// There is no ground when the eye is at or below the ground plane, or in an
// orthographic projection along the horizon (a view direction that does not point
// down): the sky then fills the rectangle (eye at or below the ground) or the part above
// the ground line (a level orthographic view above the ground).
struct LandscapeLayout {
    std::array<CVec, 4> corners; // c0..c3
    double horizon = 0.0;        // t
    double groundLine = 0.0;     // y2: where the near rectangle meets the ground
    double farLine = 0.0;        // y3: rays from here meet the ground at the far plane
    bool hasSky = false;
    std::array<CVec, 4> skyQuad;
    bool hasGround = false;
    std::array<CVec, 4> groundQuad;
    // The ground plane itself, for the depth buffer only (G0..G3 on z = 0).
    bool hasWorldGround = false;
    std::array<CVec, 4> worldGround;
    // The band of the near rectangle below the ground line (c0, c1, Q1, Q0), depth only.
    bool hasBelowGroundBand = false;
    std::array<CVec, 4> belowGroundBand;
};

LandscapeLayout ComputeLandscapeLayout(const LandscapeCamera& camera, const LandscapeLook& look);

// Brightness of the sky for a sun of height sz: 0.9 + 0.2 sz above the horizon,
// 0.9 + 3 sz below, within 0..1 (black once the sun is 0.3 below).
double SkyBrightness(double sunZ);
// The sky's colour in direction u (unit) for the sun (unit); the sun's own disc aside.
LandscapeRGB SkyColor(const CVec& u, const CUVec& sun);
// (1, 1, sun z), sun z within 0..1.
LandscapeRGB SunColor(double sunZ);

// Weight of the spot colour in the ground's pattern at ground point g for the pattern
// scale s = 5 max(R, cz). Straight below the origin (|g| = 0) the limit of the pattern
// is taken (exp(-2.8)); far away it tends to 0.35. 0.35 when s is not positive.
double GroundPatternWeight(const CVec& groundPoint, double scale);

// A grid of (cells + 1)^2 vertices, row r, column c at r (cells + 1) + c; rows run from
// the bottom edge of its quad to the top, columns from left to right.
struct LandscapeGrid {
    int cells = 0;
    std::vector<CVec> vertices;
    std::vector<LandscapeRGB> colors;       // the sky's colours, the ground's lit colours
    std::vector<LandscapeRGB> shadowColors; // ground only: colours where shadows fall
};

// Four vertex indexes a cell, cell (r, c) as (r, c), (r, c + 1), (r + 1, c + 1),
// (r + 1, c) (counter-clockwise on the screen), cells row by row. Built once.
const std::vector<std::uint32_t>& LandscapeCellIndices(int cells);

struct SunDisc {
    bool visible = false;
    std::vector<CVec> points; // 18 points of the disc's outline, one polygon
    LandscapeRGB color{1.0f, 1.0f, 1.0f};
};

struct LandscapeGlints {
    std::vector<CVec> points; // drawn as points
    LandscapeRGB color{1.0f, 1.0f, 1.0f};
};

// Everything of one landscape drawing but the ground shadows.
struct LandscapeFrame {
    LandscapeLayout layout;
    LandscapeGrid sky; // empty without sky
    SunDisc sunDisc;
    LandscapeGrid ground; // empty without ground
    LandscapeGlints glints;
};

// Fills the sky grid (cleared without sky).
void ComputeSky(const LandscapeCamera& camera, const LandscapeLayout& layout, LandscapeGrid& sky);
// The disc where the ray to the sun crosses the landscape rectangle: only with sky, in
// perspective, and with the sun in front of the eye.
SunDisc ComputeSunDisc(const LandscapeCamera& camera, const LandscapeLayout& layout);
// Fills the ground grid with its lit and shadow colours (cleared without ground).
void ComputeGround(const LandscapeCamera& camera, const LandscapeLook& look,
                   const LandscapeLayout& layout, LandscapeGrid& ground);
// The glints of reflected sun: only with ground, the reflection switch on and the sun
// above the horizon. The pseudo-random sequence is seeded with the zoom index, so the
// glints stay put until the zoom changes. One attempt per 40 viewport pixels.
void ComputeGlints(const LandscapeCamera& camera, const LandscapeLook& look,
                   const LandscapeLayout& layout, LandscapeGlints& glints);
// All of the above; the vectors of out are reused.
void ComputeLandscape(const LandscapeCamera& camera, const LandscapeLook& look,
                      LandscapeFrame& out);

// Polygons in one vertex list: polygon k has sizes[k] points, following those before it.
struct LandscapePolygons {
    std::vector<CVec> points;
    std::vector<int> sizes;
    void Clear() {
        points.clear();
        sizes.clear();
    }
};

// The shadow of one face on the ground, mapped onto the landscape rectangle: the part of
// the face on or above z = 0 projected along the sun onto the ground, cut off 0.01 D in
// front of the eye, then moved along the ray from the eye (the view direction in
// orthographic projection) to depth D. False (out empty) when the sun is at or below
// the horizon or nothing remains.
bool ProjectGroundShadow(std::span<const CVec> face, const LandscapeCamera& camera,
                         std::vector<CVec>& out);

// The ground shadows of every face that casts them: objects without GOB_NO_SHADOWER
// (hidden ones too), faces whose zone lacks GOBZ_NO_SHADOWER and whose normal has a
// positive part along the sun. None without ground or with the sun at or below the
// horizon. The GL pass marks their pixels in the stencil and darkens the ground there.
void BuildGroundShadows(const CGSc& scene, const LandscapeCamera& camera,
                        const LandscapeLayout& layout, LandscapePolygons& out);

} // namespace korvel
