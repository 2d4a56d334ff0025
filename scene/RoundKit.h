#pragma once

// Geometry shared by the round solids: the ellipsoid and the sphere, and the caps cut
// from them by a horizontal plane. The surface is faceted by meridians and parallels:
// parallel k is a ring of ne vertices, meridian j lies at the longitude pi/2 + j 2pi/ne
// (meridian 0 on the own +Y axis, the meridians counter-clockwise seen from +Z).
//
// Vertex 0 is the north pole (the apex of a cap); vertex P(k, j) = (k - 1) ne + j + 1 is
// meridian j on parallel k. A closed solid has nm - 1 parallels and the south pole as
// its last vertex; a cap has nm parallels, the last one being the rim of its flat base.
// Faces are numbered band by band, ne to a band: band 0 is the north cap of triangles,
// the bands after it quads; a closed solid ends with the south cap of triangles, a cap
// with its base polygon.

#include <vector>

#include "foundation/CCS.h"

namespace korvel {

class CGOb;

namespace spheroid {

// The shape parameters the round solids' geometry needs, in shape coordinates.
struct RoundShape {
    int nm = 2;          // chords along a meridian
    int ne = 3;          // chords along the equator
    bool cap = false;    // a cap on a flat base, else a closed solid
    bool sphere = false; // one radius: normals from the unit sphere
    double rx = 1.0;     // radii of the full solid
    double ry = 1.0;
    double rz = 1.0;
    double angleDeg = 0.0;  // cap: the central angle of its vertical section, degrees
    double halfAngle = 0.0; // cap: half that angle in radians
    double z0 = 0.0;        // height of the full solid's centre (cap: -rz cos halfAngle)

    int VertexCount() const;
    int EdgeCount() const;
    int FaceCount() const;
    // Number of vertex rings (parallels): nm - 1 for a closed solid, nm for a cap.
    int RingCount() const { return cap ? nm : nm - 1; }
    // Vertex index of meridian j (taken modulo ne) on parallel k.
    int P(int k, int j) const;
    // Latitude of parallel k, seen from the full solid's centre.
    double Latitude(int k) const;
    // Longitude of meridian j.
    double Longitude(double j) const;
};

// A closed ellipsoid (or sphere with rx = ry = rz) centred on the shape origin.
RoundShape EllipsoidShape(int nm, int ne, double rx, double ry, double rz, bool sphere);
// A cap standing on z = 0 with the central angle angleDeg of its vertical section.
RoundShape CapShape(int nm, int ne, double rx, double ry, double rz, double angleDeg, bool sphere);

// Allocates the mesh, adds the edges and faces in their order, sets the reference CS
// count (6 for a closed solid, 7 for a cap) and points the faces of the curved surface
// at per-vertex normals of the same indices as their vertices.
void BuildRoundTopology(CGOb& ob, const RoundShape& s);
// World vertices, the reference point (the full solid's centre) and the object CS.
void ComputeRoundVertices(CGOb& ob, const RoundShape& s);
// Per-vertex normals of the curved surface in world coordinates.
void ComputeRoundNormals(CGOb& ob, const RoundShape& s);

// Zone of band b of nm bands: the six latitude zones, band by band.
int RoundBandZone(int b, int nm);
// Fills the face-to-zone map of the curved surface by latitude bands (and puts a cap's
// base into zone 6). Call after the base zone set-up.
void AssignRoundZones(CGOb& ob, const RoundShape& s);
// The zone whose texture zone z shows, for the sharing mode mapT.
int SpheroidTextureZone(int z, int mapT);
int CapTextureZone(int z, int mapT);

// Scale s of the unrolled surface (the width of the texture band around the solid).
double RoundTexScale(const RoundShape& s);
// A cap's largest extent D = max(W, H) that scales the texture of its base.
double CapTexExtent(const RoundShape& s);
// Texture coordinates of face k: the curved surface unrolled into a band of width
// RoundTexScale around the solid and pi/2 from pole to pole; a cap's base mapped in its
// face frame at the scale CapTexExtent. uv is cleared and stays empty for a bad face.
void RoundTexCoords(const CGOb& ob, const RoundShape& s, int face, std::vector<double>& uv);

// Frames of a closed solid's faces: the base face frame, except for the south-cap
// triangles, whose frame has its X axis along the rim with growing longitude like the
// other faces. (A cap's faces use the frames of a solid on a flat base,
// solid::BaseDownFaceCS.)
CCS SpheroidFaceCS(const CGOb& ob, const RoundShape& s, int face);
// Frames offered to children: poles, four sides on the equator, and for a cap the
// base centre facing down.
CCS SpheroidRefCS(const CGOb& ob, const RoundShape& s, int k);
CCS CapRefCS(const CGOb& ob, const RoundShape& s, int k);

// The colour scheme of the curved solids: the base scheme, smooth shading allowed and
// no self-shadowing.
void SetRoundScheme(CGOb& ob);

} // namespace spheroid
} // namespace korvel
