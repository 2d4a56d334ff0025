#pragma once

// Geometry shared by the object types: rings, flat front-and-back sheets, planar
// texture coordinates, frame recipes and the static parameter texts.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/CCS.h"

namespace korvel {

class CGOb;

namespace geom {

inline constexpr double kPi = 3.14159265358979323846;

// ----- rings -----------------------------------------------------------------------------
// Angle of ring vertex i of n: pi/2 + i 2pi/n, so that a ring starts on the own +Y axis
// and runs counter-clockwise seen from +Z.
double RingAngle(int i, int n);
// (rx cos a, ry sin a, z).
CVec EllipsePoint(double rx, double ry, double a, double z);
// n ring points at RingAngle(i, n) with centre (cx, cy, z).
std::vector<CVec> RingPoints(int n, double rx, double ry, double z, double cx = 0.0,
                             double cy = 0.0);

// ----- topology --------------------------------------------------------------------------
// first, first + 1, ..., first + n - 1.
std::vector<int> RangeIndices(int first, int n);
// The face listed in reverse order starting at front[start]: front[start],
// front[start - 1], ... cyclically. With start 1: (1, 0, n-1, ..., 2).
std::vector<int> ReversedFace(std::span<const int> front, int start);
// Edges (first, first+1), ..., (first+n-2, first+n-1), (first+n-1, first).
void AddRingEdges(CGOb& obj, int first, int n);
// A flat polygon of n vertices: AllocMesh(n, n, 2), the ring edges, face 0 = (0 .. n-1)
// (front, normal +Z) and face 1 = ReversedFace(front, backStart) (back, normal -Z).
void BuildFlatSheet(CGOb& obj, int n, int backStart = 1);
// The zones of the flat types: zone count 2, the base SetupZones, face 0 -> zone 0,
// face 1 -> zone 1. Result: the base's result.
bool SetupFlatZones(CGOb& obj);

// ----- vertices --------------------------------------------------------------------------
// World vertex first + k := obj.LocalToWorld(local[k]).
void SetLocalVertices(CGOb& obj, std::span<const CVec> local, int first = 0);
// Reference point at obj.LocalToWorld(local); object CS = own axes there.
void SetLocalReferencePoint(CGOb& obj, const CVec& local);

// ----- texture coordinates ---------------------------------------------------------------
// For each vertex of the face: (x, y) in frame, u = x / size + 0.5, v = y / size + 0.5
// (size 1 when size is not positive). uv is cleared first; nothing for a bad face.
void PlanarTexCoords(const CGOb& obj, int face, const CCS& frame, double size,
                     std::vector<double>& uv);

// ----- frames ----------------------------------------------------------------------------
// The own CS moved by the shift plus extra (in own coordinates).
CCS ShiftedOwnCS(const CGOb& obj, const CVec& extra = CVec{});
// The frame turned by pi about its own X axis: X stays, Y and Z reversed.
CCS FlippedAboutX(const CCS& frame);

// ----- flat polygons ---------------------------------------------------------------------
// True when every vertex lies strictly to the left of the line of every edge (x, y
// only): a strictly convex, counter-clockwise, simple polygon.
bool IsStrictlyConvexCCW(std::span<const CVec> pts);
// Bounding rectangle of a polygon whose first side lies on the X axis: xmin and xmax
// over all vertices, ymax over 0 and all vertices.
struct FlatBounds {
    double xMin = 0.0;
    double xMax = 0.0;
    double yMax = 0.0;
    CVec Center() const { return {(xMin + xMax) / 2.0, yMax / 2.0, 0.0}; }
    double Size() const { return xMax - xMin > yMax ? xMax - xMin : yMax; }
};
FlatBounds FlatPolygonBounds(std::span<const CVec> pts);
// The vertices of a flat polygon sheet from its shape vertices: moved so the bounding
// rectangle's centre is at the own origin when centred; the reference point at that centre.
void SetFlatPolygonVertices(CGOb& obj, std::vector<CVec> pts, bool centred);
// Planar texture coordinates of a flat polygon sheet, scaled by its bounding rectangle.
void FlatPolygonTexCoords(const CGOb& obj, int face, std::span<const CVec> pts,
                          std::vector<double>& uv);

// ----- static parameter texts ------------------------------------------------------------
// texts[k] for k below the count, "Name" at the count, the out-of-range text beyond.
std::string ParamNameText(std::span<const std::string_view> names, int k);
// texts[k], the Name description at the count, the out-of-range text beyond.
std::string ParamDescriptionText(std::span<const std::string_view> descriptions, int k);

} // namespace geom
} // namespace korvel
