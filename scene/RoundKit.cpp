/*
 * Turns a RoundShape into the mesh of an ellipsoid, sphere or cap and derives its zones, texture
 * coordinates and frames. EllipsoidShape or CapShape fills the shape, BuildRoundTopology allocates
 * and links the mesh, then ComputeRoundVertices and ComputeRoundNormals fill in positions and
 * normals. Those two return without effect when the object's counts do not match the shape, so the
 * topology has to come first. Indices are recomputed from nm and ne on each call, so the same
 * shape must be passed throughout.
 */
#include "scene/RoundKit.h"

#include <algorithm>
#include <cmath>

#include "foundation/SunTime.h"
#include "scene/CGOb.h"
#include "scene/GeomKit.h"
#include "scene/SolidKit.h"

namespace korvel {
namespace spheroid {

namespace {

constexpr double kHalfPi = kPi / 2.0;

// The four side frames on the equator of the full solid; the Z axis points outward and
// the Y axis up.
enum class Side { Front, Left, Right, Back };

// The move comes first, while the axes are still those in which origin is given. The turn about Z
// then picks the side, and the last quarter turn about X tips Z from up to outward and Y to up.
CCS SideFrame(CCS f, const CVec& origin, Side side) {
    f.MoveLocal(origin);
    switch (side) {
    case Side::Front:
        break;
    case Side::Left:
        f.RotateAboutAxis(2, -kHalfPi);
        break;
    case Side::Right:
        f.RotateAboutAxis(2, kHalfPi);
        break;
    case Side::Back:
        f.RotateAboutAxis(2, kPi);
        break;
    }
    f.RotateAboutAxis(0, kHalfPi);
    return f;
}

CCS Moved(CCS f, const CVec& v) {
    f.MoveLocal(v);
    return f;
}

CCS UpsideDown(const CCS& f) {
    return geom::FlippedAboutX(f);
}

} // namespace

// ----- layout --------------------------------------------------------------------------

int RoundShape::VertexCount() const {
    // With nm = 4 and ne = 8 a cap has 4 rings and the apex, 33 vertices; a closed solid has 3
    // rings and two poles, 26.
    return cap ? nm * ne + 1 : (nm - 1) * ne + 2;
}

int RoundShape::EdgeCount() const {
    // The parallels give RingCount() * ne edges and the meridians nm * ne. For nm = 4, ne = 8 that
    // is 64 for a cap and 24 + 32 = 56 for a closed solid.
    return cap ? 2 * nm * ne : (2 * nm - 1) * ne;
}

int RoundShape::FaceCount() const {
    return cap ? nm * ne + 1 : nm * ne;
}

int RoundShape::P(int k, int j) const {
    // The double modulo also wraps a negative j: with ne = 8, P(2, 8) is 9 and P(2, -1) is 16. The
    // poles are not covered, so k has to lie in 1..RingCount().
    return (k - 1) * ne + ((j % ne) + ne) % ne + 1;
}

double RoundShape::Latitude(int k) const {
    // A cap spreads its nm chords over half its angle, from apex to rim; a closed solid spreads
    // them over the half circle from pole to pole.
    const double step = cap ? halfAngle : kPi;
    return kHalfPi - k * step / nm;
}

double RoundShape::Longitude(double j) const {
    // j may be fractional. With ne = 4, j = 1 gives pi, the -X axis.
    return kHalfPi + j * 2.0 * kPi / ne;
}

RoundShape EllipsoidShape(int nm, int ne, double rx, double ry, double rz, bool sphere) {
    RoundShape s;
    s.nm = nm;
    s.ne = ne;
    s.cap = false;
    s.sphere = sphere;
    s.rx = rx;
    s.ry = ry;
    s.rz = rz;
    return s;
}

RoundShape CapShape(int nm, int ne, double rx, double ry, double rz, double angleDeg, bool sphere) {
    RoundShape s = EllipsoidShape(nm, ne, rx, ry, rz, sphere);
    s.cap = true;
    s.angleDeg = angleDeg;
    s.halfAngle = DegToRad(angleDeg) / 2.0;
    // Lowers the full solid's centre until the rim, at height rz * cos(halfAngle) above it, lands
    // on z = 0. For rz = 2 and 120 degrees z0 is -1 and the apex lies at 1; above 180 degrees z0
    // becomes positive.
    s.z0 = -rz * std::cos(s.halfAngle);
    return s;
}

// ----- topology ------------------------------------------------------------------------

void BuildRoundTopology(CGOb& ob, const RoundShape& s) {
    const int ne = s.ne;
    const int nV = s.VertexCount();
    const int rings = s.RingCount();
    ob.AllocMesh(nV, s.EdgeCount(), s.FaceCount());

    // Edges: the parallels, then the meridians from the north pole down.
    for (int k = 1; k <= rings; ++k)
        for (int j = 0; j < ne; ++j)
            ob.AddEdge(s.P(k, j), s.P(k, j + 1));
    // The meridians are added one whole meridian at a time; a cap's end at the rim, a closed
    // solid's go on to the south pole.
    for (int j = 0; j < ne; ++j) {
        ob.AddEdge(0, s.P(1, j));
        for (int k = 1; k < rings; ++k)
            ob.AddEdge(s.P(k, j), s.P(k + 1, j));
        if (!s.cap)
            ob.AddEdge(s.P(rings, j), nV - 1);
    }

    // Faces, counter-clockwise seen from outside, band by band.
    for (int j = 0; j < ne; ++j)
        ob.AddFace(s.P(1, j), s.P(1, j + 1), 0);
    // Each quad starts at its lower left corner. RoundTexCoords emits its pairs in this same
    // corner order, so the two must change together.
    for (int b = 1; b < rings; ++b)
        for (int j = 0; j < ne; ++j)
            ob.AddFace(s.P(b + 1, j), s.P(b + 1, j + 1), s.P(b, j + 1), s.P(b, j));
    // The rim holds the last ne vertices. Listing them backwards makes the base counter-clockwise
    // seen from below: nm = 2, ne = 4 gives 8, 7, 6, 5.
    if (s.cap) {
        std::vector<int> base(static_cast<std::size_t>(ne));
        for (int i = 0; i < ne; ++i)
            base[static_cast<std::size_t>(i)] = nV - 1 - i;
        ob.AddFaceN(base);
    } else {
        // Here the pole comes first and j + 1 before j, which keeps the winding outward;
        // SpheroidFaceCS relies on this corner order.
        for (int j = 0; j < ne; ++j)
            ob.AddFace(nV - 1, s.P(rings, j + 1), s.P(rings, j));
    }

    // Must match the numbered cases of CapRefCS and SpheroidRefCS.
    ob.SetRefCSCount(s.cap ? 7 : 6);

    // Smooth normals: one per vertex; the corners of the curved faces use the normal of
    // their vertex, a cap's base keeps its flat normal.
    ob.AllocVertexNormals(nV);
    const int curved = s.cap ? s.FaceCount() - 1 : s.FaceCount();
    for (int f = 0; f < curved; ++f) {
        const CGObFace* face = ob.GetFace(f);
        if (!face)
            continue;
        for (int c = 0; c < face->GetVertexCount(); ++c)
            ob.SetFaceVertexNormal(f, c, face->GetVertex(c));
    }
}

// ----- geometry ------------------------------------------------------------------------

void ComputeRoundVertices(CGOb& ob, const RoundShape& s) {
    const int nV = s.VertexCount();
    const int rings = s.RingCount();
    // An object whose mesh was not built for this shape is left untouched.
    if (ob.GetVertexCount() != nV)
        return;
    ob.SetVertex(0, ob.LocalToWorld(CVec{0.0, 0.0, s.z0 + s.rz}));
    if (!s.cap)
        ob.SetVertex(nV - 1, ob.LocalToWorld(CVec{0.0, 0.0, -s.rz}));
    for (int k = 1; k <= rings; ++k) {
        const double lat = s.Latitude(k);
        // The latitude is a parameter angle: scaling cosine and sine by the separate radii keeps
        // the point on the ellipsoid even when the radii differ.
        const double cl = std::cos(lat);
        // The rim of a cap lies exactly in its base plane.
        const double z = (s.cap && k == s.nm) ? 0.0 : s.rz * std::sin(lat) + s.z0;
        for (int j = 0; j < s.ne; ++j) {
            const double phi = s.Longitude(j);
            ob.SetVertex(s.P(k, j), ob.LocalToWorld(CVec{s.rx * cl * std::cos(phi),
                                                         s.ry * cl * std::sin(phi), z}));
        }
    }
    ob.SetReferencePoint(ob.LocalToWorld(CVec{0.0, 0.0, s.z0}));
}

void ComputeRoundNormals(CGOb& ob, const RoundShape& s) {
    const int nV = s.VertexCount();
    const int rings = s.RingCount();
    if (static_cast<int>(ob.GetVertexNormals().size()) != nV)
        return;
    const CCS& own = ob.GetOwnCS();
    // The gradient of the ellipsoid's implicit function, up to a common factor.
    const double gx = s.sphere ? 1.0 : s.ry * s.rz;
    // The common factor is rx * ry * rz, which avoids dividing by a radius: radii 1, 2, 3 give the
    // weights 6, 3, 2. The centre height z0 plays no part, since normals depend only on the
    // angles.
    const double gy = s.sphere ? 1.0 : s.rx * s.rz;
    const double gz = s.sphere ? 1.0 : s.rx * s.ry;
    ob.SetVertexNormal(0, own.ToGlobalUnit(CVec{0.0, 0.0, 1.0}));
    if (!s.cap)
        ob.SetVertexNormal(nV - 1, own.ToGlobalUnit(CVec{0.0, 0.0, -1.0}));
    for (int k = 1; k <= rings; ++k) {
        const double lat = s.Latitude(k);
        const double cl = std::cos(lat);
        const double sl = std::sin(lat);
        for (int j = 0; j < s.ne; ++j) {
            const double phi = s.Longitude(j);
            const CUVec n(CVec{gx * cl * std::cos(phi), gy * cl * std::sin(phi), gz * sl});
            ob.SetVertexNormal(s.P(k, j), own.ToGlobalUnit(n));
        }
    }
}

// ----- zones ---------------------------------------------------------------------------

int RoundBandZone(int b, int nm) {
    // The middle of the band decides. With nm = 12 each zone gets two bands; with nm = 4 the bands
    // fall into zones 0, 2, 3 and 5, and zones 1 and 4 stay without faces.
    const int z = static_cast<int>(std::floor((b + 0.5) * 6.0 / nm));
    return std::clamp(z, 0, 5);
}

void AssignRoundZones(CGOb& ob, const RoundShape& s) {
    // Relies on the face numbering of BuildRoundTopology, where band b starts at face b * ne,
    // triangles and quads alike.
    for (int b = 0; b < s.nm; ++b) {
        const int z = RoundBandZone(b, s.nm);
        for (int j = 0; j < s.ne; ++j)
            ob.SetFaceZone(b * s.ne + j, z);
    }
    if (s.cap)
        ob.SetFaceZone(s.FaceCount() - 1, 6);
}

// The sharing modes run from 0 (none) to 3 (all); a value from outside the record's
// range is held to the nearer end.
int SpheroidTextureZone(int z, int mapT) {
    // Mode 1 shares in pairs (zones 0 to 5 give 0, 0, 1, 1, 2, 2) and mode 2 in threes. Mode 3
    // needs its own case because z / 4 would send zones 4 and 5 to 1.
    const int m = std::clamp(mapT, 0, 3);
    return m == 3 ? 0 : z / (m + 1);
}

int CapTextureZone(int z, int mapT) {
    // The base, zone 6, keeps a texture apart from the curved zones in every mode: it maps to 6,
    // 3, 2 and 1 for modes 0 to 3.
    const int m = std::clamp(mapT, 0, 3);
    return m == 3 ? z / 6 : z / (m + 1);
}

// ----- texture coordinates -------------------------------------------------------------

namespace {

double CapWidth(const RoundShape& s) {
    const double w = 2.0 * std::max(s.rx, s.ry);
    // From 180 degrees on the cap contains the equator, so its width is the full diameter; below
    // that the rim is widest, for example 2 * sin(30 degrees) = 1 at radius 1 and 60 degrees.
    return s.angleDeg >= 180.0 ? w : w * std::sin(s.halfAngle);
}

double CapHeight(const RoundShape& s) {
    return s.rz * (1.0 - std::cos(s.halfAngle));
}

} // namespace

double RoundTexScale(const RoundShape& s) {
    if (s.cap) {
        const double w = CapWidth(s);
        return kPi * w / std::max(w, CapHeight(s));
    }
    // A sphere gives pi; a solid twice as high as it is wide gives pi / 2.
    const double rxy = std::max(s.rx, s.ry);
    return kPi * rxy / std::max(rxy, s.rz);
}

double CapTexExtent(const RoundShape& s) {
    return std::max(CapWidth(s), CapHeight(s));
}

void RoundTexCoords(const CGOb& ob, const RoundShape& s, int face, std::vector<double>& uv) {
    uv.clear();
    const int nF = s.FaceCount();
    const int ne = s.ne;
    // Checked against both the shape and the mesh, which need not agree.
    if (face < 0 || face >= nF || face >= ob.GetFaceCount())
        return;
    if (s.cap && face == nF - 1) {
        geom::PlanarTexCoords(ob, face, ob.GetFaceCS(face), CapTexExtent(s), uv);
        return;
    }
    const double sc = RoundTexScale(s);
    const auto u = [&](double t) { return solid::BandU(t, ne, sc); };
    // Runs from 0.5 + pi/4 at the north end to 0.5 - pi/4 at the last parallel or south pole.
    const auto v = [&](double b) { return (0.5 - b / s.nm) * kHalfPi + 0.5; };
    const auto put = [&uv](double a, double b) { solid::AppendUV(uv, a, b); };
    const int j = face % ne;
    const int b = face / ne;
    // The pole is one vertex shared by ne triangles, so each triangle puts it halfway between its
    // two meridians. j + 1 is left unwrapped in u, so the last sector ends at the band's right
    // edge instead of jumping back to the left.
    if (face < ne) {
        put(u(j), v(1));
        put(u(j + 1), v(1));
        put(u(j + 0.5), v(0));
    } else if (!s.cap && face >= nF - ne) {
        put(u(j + 0.5), v(s.nm));
        put(u(j + 1), v(s.nm - 1));
        put(u(j), v(s.nm - 1));
    } else {
        put(u(j), v(b + 1));
        put(u(j + 1), v(b + 1));
        put(u(j + 1), v(b));
        put(u(j), v(b));
    }
}

// ----- frames --------------------------------------------------------------------------

CCS SpheroidFaceCS(const CGOb& ob, const RoundShape& s, int face) {
    const int nF = s.FaceCount();
    if (face < 0 || face >= nF || face >= ob.GetFaceCount())
        return ob.GetShiftedOwnCS();
    // The last ne faces are the south-cap triangles; the others take the base frame, or the
    // shifted own CS when that frame fails.
    if (face < nF - s.ne) {
        bool ok = false;
        const CCS f = ob.BaseFaceCS(face, ok);
        return ok ? f : ob.GetShiftedOwnCS();
    }
    // South-cap triangle (pole, A, B): measured from A toward B, then turned half a turn
    // so that X runs with growing longitude like the X axes of the other faces.
    const CGObFace* f = ob.GetFace(face);
    const std::vector<CVec>& vs = ob.GetVertices();
    const CVec& pole = vs[static_cast<std::size_t>(f->GetVertex(0))];
    const CVec& a = vs[static_cast<std::size_t>(f->GetVertex(1))];
    const CVec& b = vs[static_cast<std::size_t>(f->GetVertex(2))];
    bool ok = false;
    CCS cs = CCS::From3Points(a, b, pole, ok);
    // Halfway between the pole and the middle of the rim edge, a point inside the triangle.
    cs.SetOrigin(pole.Midpoint(a.Midpoint(b)));
    cs.RotateAboutAxis(2, kPi);
    return cs;
}

CCS SpheroidRefCS(const CGOb& ob, const RoundShape& s, int k) {
    const CCS f = ob.GetShiftedOwnCS();
    switch (k) {
    case 0:
        return Moved(f, CVec{0.0, 0.0, s.rz});
    case 1:
        return SideFrame(f, CVec{0.0, -s.ry, 0.0}, Side::Front);
    case 2:
        return SideFrame(f, CVec{-s.rx, 0.0, 0.0}, Side::Left);
    case 3:
        return SideFrame(f, CVec{s.rx, 0.0, 0.0}, Side::Right);
    case 4:
        return SideFrame(f, CVec{0.0, s.ry, 0.0}, Side::Back);
    case 5:
        return UpsideDown(Moved(f, CVec{0.0, 0.0, -s.rz}));
    default:
        return f;
    }
}

CCS CapRefCS(const CGOb& ob, const RoundShape& s, int k) {
    // The side frames sit on the full solid's equator at height z0, which is below the base plane
    // for a cap under 180 degrees. Frame 6 needs no move because the base centre is the shape
    // origin.
    const CCS f = ob.GetShiftedOwnCS();
    switch (k) {
    case 0:
        return Moved(f, CVec{0.0, 0.0, s.z0});
    case 1:
        return Moved(f, CVec{0.0, 0.0, s.z0 + s.rz});
    case 2:
        return SideFrame(f, CVec{0.0, -s.ry, s.z0}, Side::Front);
    case 3:
        return SideFrame(f, CVec{-s.rx, 0.0, s.z0}, Side::Left);
    case 4:
        return SideFrame(f, CVec{s.rx, 0.0, s.z0}, Side::Right);
    case 5:
        return SideFrame(f, CVec{0.0, s.ry, s.z0}, Side::Back);
    case 6:
        return UpsideDown(f);
    default:
        return f;
    }
}

// ----- appearance ----------------------------------------------------------------------

void SetRoundScheme(CGOb& ob) {
    // The qualified call runs the base version whatever the object's class, so an override may
    // call this function without re-entering itself.
    ob.CGOb::SetDefaultScheme();
    // Comes after the base scheme and only adds bits, so the flags already set are kept.
    ob.StoreFlags(ob.GetFlags() | GOB_SMOOTH_ALLOWED | GOB_NO_SELF_SHADOW);
}

} // namespace spheroid
} // namespace korvel
