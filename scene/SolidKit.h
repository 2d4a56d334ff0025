#pragma once

// Building blocks of the solid object types: prisms and stacks of rings joined by
// side bands, caps, smooth mantle normals, unrolled band texture coordinates and the
// frames of caps and mantle strips.
//
// Conventions. A ring of n vertices occupies the indices first .. first + n - 1 and
// runs counter-clockwise seen from +Z of the own CS. A column c is the pair of vertices
// (upper + c, lower + c) of two rings. A band joins two rings over a sequence of
// columns; each strip between columns a and b is the quad
// (lower + a, lower + b, upper + b, upper + a): bottom left, bottom right, top right,
// top left seen from outside. All faces come out counter-clockwise seen from outside.
//
//   AllocMesh(2n, 3n, n + 2);
//   solid::AddPrismEdges(obj, n, 0, n);            // top ring, verticals, bottom ring
//   solid::AddTopCap(obj, 0, n);                   // face 0, normal +Z
//   solid::AddBand(obj, 0, n, solid::ClosedColumns(n));
//   solid::AddBottomCap(obj, n, n, n - 1);         // (2n-1, ..., n), normal -Z

#include <initializer_list>
#include <span>
#include <vector>

#include "foundation/CCS.h"

namespace korvel {

class CGOb;

namespace solid {

// ----- topology --------------------------------------------------------------------------
// The closed column sequence 0, 1, ..., n-1, 0 (a band all round a ring).
std::vector<int> ClosedColumns(int n);
// Vertical edges (upper + c, lower + c) for c = 0 .. n-1.
void AddColumnEdges(CGOb& obj, int upper, int lower, int n);
// The edges of a prism between two rings of n: the upper ring, the verticals, the lower
// ring (ring edges as geom::AddRingEdges).
void AddPrismEdges(CGOb& obj, int n, int upper, int lower);
// The top cap (first, first + 1, ..., first + n - 1), normal +Z. Result: the face index.
int AddTopCap(CGOb& obj, int first, int n);
// The bottom cap: the ring in reverse order starting at first + start, normal -Z.
// Result: the face index.
int AddBottomCap(CGOb& obj, int first, int n, int start);
// One strip per consecutive pair of columns (cols[k], cols[k + 1]). Result: the index
// of the first strip face (-1 when there is none or a face was refused).
int AddBand(CGOb& obj, int upper, int lower, std::span<const int> cols);

// ----- zones -----------------------------------------------------------------------------
// The zones of a solid with a top cap (face 0) and a bottom cap (the last face): zone
// count 3, the base SetupZones, then the top -> zone 0, every face in between -> zone 1,
// the bottom -> zone 2. Result: the base's result.
bool SetupCappedZones(CGOb& obj);

// ----- smooth normals --------------------------------------------------------------------
// Corner c of the face refers to vertex normal normals[c].
void SetCornerNormals(CGOb& obj, int face, std::initializer_list<int> normals);
// Strip k of a band that starts at firstFace refers to (N[a], N[b], N[b], N[a]) with
// a = normals[k], b = normals[k + 1]: one normal per column, shared by both its rows.
void SetBandNormals(CGOb& obj, int firstFace, std::span<const int> normals);
// Outward normal of a mantle along the generatrix from bottom to top: the direction
// from the axis point to the bottom point with its part along the generatrix removed
// ((0, 0, 1) when that is zero).
CUVec GeneratrixNormal(const CVec& axisPoint, const CVec& bottom, const CVec& top);

// ----- unrolled band texture coordinates -------------------------------------------------
// A mantle of width `width` (the unrolled girth's reference diameter or chord) and
// slant height `slant` is mapped at one scale s with the flat faces: s = slant when
// width <= slant, else width.
double BandScale(double width, double slant);
// u of column position x (0 .. n, fractions allowed) on a band of n columns whose full
// width is q texture units, centred on u = 0.5: 0.5 + (x / n - 0.5) q.
double BandU(double x, int n, double q);
// Appends one (u, v) pair.
void AppendUV(std::vector<double>& uv, double u, double v);
// Appends the corners of a strip in face order: (ua, vLo), (ub, vLo), (ub, vHi), (ua, vHi).
void AppendStripUV(std::vector<double>& uv, double ua, double ub, double vLo, double vHi);

// ----- capped ring stacks (the cylinders) ------------------------------------------------
// A circular truncated cone between a top ring of radius rt at height h and a bottom
// ring of radius rb at height 0, its mantle cut into nh bands of equal height. Ring
// j = 0 .. nh holds the vertices j n .. j n + n - 1 (ring 0 the top, ring nh the
// bottom), radius ((nh - j) rt + j rb) / nh at height (nh - j) h / nh; vertex i of a
// ring lies at geom::RingAngle(i, n). With nh = 1 it is the plain cylinder.
struct RingStack {
    int n = 3;
    int nh = 1;
    double rt = 1.0;
    double rb = 1.0;
    double h = 1.0;

    // The first vertex of the bottom ring.
    int Bottom() const { return nh * n; }
    int FaceCount() const { return n * nh + 2; }
};
// AllocMesh(n (nh + 1), 3n, n nh + 2); edges: the top ring, the verticals from the top
// ring straight to the bottom ring, the bottom ring (the inner rings have no edges, so
// the wire frame is the plain cylinder's); faces: 0 the top cap, 1 + j n + i strip i of
// band j, the last the bottom cap (B + n - 1, ..., B); n column normals, every strip of
// column i referring to (i, i', i', i) with i' = (i + 1) mod n.
void BuildRingStack(CGOb& obj, const RingStack& st);
// The world vertices of every ring and the reference point (0, 0, h/2).
void SetRingStackVertices(CGOb& obj, const RingStack& st);
// Column normal i: the mantle's outward normal along the generatrix through top vertex
// i and vertex n + i of ring 1 (all rings of a column lie on one generatrix).
void ComputeRingStackNormals(CGOb& obj, const RingStack& st);
// Texture coordinates of face k: the mantle unrolled into a band of the larger ring's
// girth and the slant height, split evenly by the bands; the caps mapped in their face
// frames (frame); all at one scale. Nothing for k out of range.
void RingStackTexCoords(const CGOb& obj, const RingStack& st, int face, const CCS& frame,
                        std::vector<double>& uv);

// ----- frames ----------------------------------------------------------------------------
// Face frames of a pointed or domed solid whose last face is its flat base (cone and
// caps): the base face frame for 0 <= k < face count - 1; for the last face the own CS
// moved by the shift and turned by pi about X (Z down); any other k the own CS moved by
// the shift.
CCS BaseDownFaceCS(const CGOb& obj, int k);
// Face frames of a solid with a top cap (face 0) and a bottom cap (the last face): the
// base face frame for the faces in between; for face 0 the own CS moved by the shift
// plus topCentre (own axes); for the last face the own CS moved by the shift and turned
// by pi about X; any other k the own CS moved by the shift.
CCS CappedFaceCS(const CGOb& obj, int k, const CVec& topCentre);
// Frame of a mantle strip between column a and the next column b (b following a
// counter-clockwise seen from above): X across the strip from a towards b, Y up the
// strip, Z outward, origin at `origin`. Built from the strip's two diagonals: U = (top b -
// bottom a) + (top a - bottom b) up the strip, W = (top a - bottom b) - (top b - bottom a)
// across it; CCS::FromXAndPlane(origin, U, W) turned by -pi/2 about its Z axis.
CCS StripFrame(const CVec& origin, const CVec& topA, const CVec& topB, const CVec& bottomA,
               const CVec& bottomB);
// The mean of four points.
CVec Mean4(const CVec& a, const CVec& b, const CVec& c, const CVec& d);

} // namespace solid
} // namespace korvel
