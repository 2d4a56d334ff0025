#pragma once

// What the four building types have in common: the footprint, the walls and the floor,
// the roof planes as an upper side and an underside, the clipping of eaves at the
// ground, the zone map, the wall frames and the order of the frames offered to children.
//
// Shape coordinates are the own CS before the shift. The footprint is the rectangle
// dX x dY centred on the origin, on z = 0; a = dX / 2, b = dY / 2. Vertices 0 .. 3 are
// the floor corners (-a, -b, 0), (a, -b, 0), (a, b, 0), (-a, b, 0). Faces 0 .. 3 are the
// front (y = -b), left (x = -a), right (x = +a) and back (y = +b) walls, face 4 the
// floor, then the upper sides of the p roof planes, then their undersides in the same
// order.

#include <array>
#include <initializer_list>
#include <span>
#include <utility>

#include "foundation/CCS.h"
#include "foundation/CParD.h"

namespace korvel {

class CGOb;

namespace bld {

// Faces before the roof: four walls and the floor.
inline constexpr int kWallCount = 4;
inline constexpr int kFirstRoofFace = 5;
// Colour zones of every building.
inline constexpr int kZoneRoofUpper = 0;
inline constexpr int kZoneRoofUnder = 1;
inline constexpr int kZoneWalls = 2;
inline constexpr int kZoneFloor = 3;
inline constexpr int kZoneCount = 4;

// A length parameter of a building: range 0 .. 1000, step 0.1.
CParD LengthRecord(double value);
// A signed position parameter: range -1000 .. 1000, step 0.1.
CParD PositionRecord(double value);

// The floor corners 0 .. 3 of a dX x dY footprint.
std::array<CVec, 4> FloorCorners(double dX, double dY);

// A face of up to six vertices given by index (-1 ends the list).
using FaceList = std::initializer_list<int>;

// The mesh of a building in one step: AllocMesh(nV, 8 + roof edges, 5 + 2 p); the four
// floor edges; the vertical wall edges from floor corner i to wallTops[i]; the roof
// edges; the walls (front, left, right, back); the floor (3, 2, 1, 0); the p upper sides
// and then their undersides. An underside lists its upper side backwards, starting at
// corner undersideStart of the upper side (1: the second corner, then the first, ...).
void BuildBuildingMesh(CGOb& obj, int nV, const std::array<int, 4>& wallTops,
                       std::initializer_list<std::pair<int, int>> roofEdges,
                       std::initializer_list<FaceList> walls,
                       std::initializer_list<FaceList> roofUpper, int undersideStart);

// Zone count 4, the base SetupZones, then walls -> zone 2, floor -> 3, the p upper sides
// -> 0, the p undersides -> 1. Result: the base's result.
bool SetupBuildingZones(CGOb& obj, int roofPlanes);

// Frame of face k of a building whose walls are hwall high at their vertical edges:
// for a wall, the frame of its first three vertices moved to half its bottom edge and
// half the wall height (X along the wall to the right seen from outside, Y up, Z
// outward); for the floor and the roof the base face frame at the face centre; the own
// CS moved by the shift for k out of range or a degenerate face.
CCS BuildingFaceCS(const CGOb& obj, int k, double hwall);

// Frame k offered to children: the upper sides of the p roof planes first, then the
// four walls (front, left, right, back), each as the object's GetFaceCS; any other k
// gives the own CS moved by the shift.
CCS BuildingRefCS(const CGOb& obj, int k, int roofPlanes);

// Reference point on the vertical axis at half the wall height (shape coordinates).
void SetBuildingReferencePoint(CGOb& obj, double hwall);

// ----- eaves -------------------------------------------------------------------------------
// A sloping eave: how far it reaches beyond the wall plane and how far it drops below
// the wall top.
struct Eave {
    double ext = 0.0;
    double drop = 0.0;
};

// The eave of a gable roof plane that rises by hr over the horizontal run from the wall
// to the ridge: drop ex hr / run; an eave that would drop below the ground (hw < drop)
// is shortened so that it lies on z = 0. run must be positive.
Eave GableEave(double ex, double hr, double run, double hw);

// The side eave of a hipped roof whose side planes rise by hr over the half width a:
// drop ex hr / a, eave height hw - drop; at or below the ground the eave is shortened
// to ext = hw a / hr and lies on z = 0. With hr = 0 nothing is shortened.
Eave HipSideEave(double ex, double hr, double a, double hw);

// The front and back eaves of a shed roof from the front wall top (height hf) to the
// back wall top (hb) over the depth dY: the extensions actually used and the eave
// heights. A sloping eave that would reach the ground is shortened to lie on z = 0, one
// that would rise to D = 10 max(dX, dY, hf, hb) is cut at that height; a flat roof is
// not limited.
struct ShedEaves {
    double front = 0.0; // y-extension beyond the front wall
    double back = 0.0;  // y-extension beyond the back wall
    double zFront = 0.0;
    double zBack = 0.0;
};
ShedEaves ShedRoofEaves(double dX, double dY, double hf, double hb, double ef, double eb);

} // namespace bld
} // namespace korvel
