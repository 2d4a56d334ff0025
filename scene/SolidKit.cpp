/*
 * Helpers for solids made of rings of vertices: they add caps, bands and edges to a mesh, and
 * supply zones, normals, texture coordinates and face frames. The ring stack functions combine
 * them into a complete prism or cone-like solid, where BuildRingStack has to run before the
 * vertices are set and the normals are computed from those vertices. The face order top cap, bands
 * downward, bottom cap is shared by the zone, texture and frame functions.
 */
#include "scene/SolidKit.h"

#include <cmath>

#include "scene/CGOb.h"
#include "scene/GeomKit.h"

namespace korvel::solid {

namespace {

// The base face frame of face k: three-point frame at the face centre, the own CS moved
// by the shift when the face is degenerate.
CCS FaceFrame(const CGOb& obj, int k) {
    bool ok = false;
    return obj.BaseFaceCS(k, ok);
}

} // namespace

std::vector<int> ClosedColumns(int n) {
    if (n <= 0)
        return {};
    // The first column is repeated at the end to close the band: n = 4 gives 0, 1, 2, 3, 0, which
    // makes four faces.
    std::vector<int> cols = geom::RangeIndices(0, n);
    cols.push_back(0);
    return cols;
}

void AddColumnEdges(CGOb& obj, int upper, int lower, int n) {
    for (int c = 0; c < n; ++c)
        obj.AddEdge(upper + c, lower + c);
}

void AddPrismEdges(CGOb& obj, int n, int upper, int lower) {
    geom::AddRingEdges(obj, upper, n);
    AddColumnEdges(obj, upper, lower, n);
    geom::AddRingEdges(obj, lower, n);
}

int AddTopCap(CGOb& obj, int first, int n) {
    return obj.AddFaceN(geom::RangeIndices(first, n));
}

int AddBottomCap(CGOb& obj, int first, int n, int start) {
    const std::vector<int> ring = geom::RangeIndices(first, n);
    return obj.AddFaceN(geom::ReversedFace(ring, start));
}

int AddBand(CGOb& obj, int upper, int lower, std::span<const int> cols) {
    int first = -1;
    // Faces run lower a, lower b, upper b, upper a. The result is the first face's index, or -1
    // for fewer than two columns or a failed face; faces added before the failure stay in the
    // mesh.
    for (std::size_t k = 0; k + 1 < cols.size(); ++k) {
        const int a = cols[k];
        const int b = cols[k + 1];
        const int f = obj.AddFace(lower + a, lower + b, upper + b, upper + a);
        if (k == 0)
            first = f;
        if (f < 0)
            return -1;
    }
    return first;
}

bool SetupCappedZones(CGOb& obj) {
    obj.SetZoneCount(3);
    if (!obj.CGOb::SetupZones())
        return false;
    // Face 0 becomes zone 0, the last face zone 2 and those between zone 1, so the faces must
    // already exist in that order.
    const int last = obj.GetFaceCount() - 1;
    obj.SetFaceZone(0, 0);
    for (int k = 1; k < last; ++k)
        obj.SetFaceZone(k, 1);
    obj.SetFaceZone(last, 2);
    return true;
}

void SetCornerNormals(CGOb& obj, int face, std::initializer_list<int> normals) {
    int corner = 0;
    for (int idx : normals)
        obj.SetFaceVertexNormal(face, corner++, idx);
}

void SetBandNormals(CGOb& obj, int firstFace, std::span<const int> normals) {
    for (std::size_t k = 0; k + 1 < normals.size(); ++k) {
        const int a = normals[k];
        const int b = normals[k + 1];
        // Follows the corner order of AddBand, so a column has the same normal at its lower and
        // upper corner.
        SetCornerNormals(obj, firstFace + static_cast<int>(k), {a, b, b, a});
    }
}

CUVec GeneratrixNormal(const CVec& axisPoint, const CVec& bottom, const CVec& top) {
    bool ok = false;
    const CVec radial = bottom - axisPoint;
    const CVec along = top - bottom;
    // A mantle of no height (only a file can bring one) has the radial direction.
    if (Dot(along, along) == 0.0)
        return CUVec::FromVec(radial, ok);
    // Removing the part of radial that runs along the generatrix leaves the outward normal of a
    // slanted side: bottom (2, 0, 0) and top (1, 0, 1) about the origin give the direction (1, 0,
    // 1).
    return CUVec::FromVec(radial.PlaneComponent(along), ok);
}

double BandScale(double width, double slant) {
    return width <= slant ? slant : width;
}

double BandU(double x, int n, double q) {
    // Centred on 0.5 whatever q is: n = 4 and q = 2 run from -0.5 at x = 0 to 1.5 at x = 4.
    return 0.5 + (x / n - 0.5) * q;
}

void AppendUV(std::vector<double>& uv, double u, double v) {
    uv.push_back(u);
    uv.push_back(v);
}

void AppendStripUV(std::vector<double>& uv, double ua, double ub, double vLo, double vHi) {
    AppendUV(uv, ua, vLo);
    AppendUV(uv, ub, vLo);
    AppendUV(uv, ub, vHi);
    AppendUV(uv, ua, vHi);
}

void BuildRingStack(CGOb& obj, const RingStack& st) {
    const int n = st.n;
    const int bottom = st.Bottom();
    // Only the outer rings and the columns get edges, hence 3 * n for every nh; the inner rings
    // merely divide the side into faces.
    obj.AllocMesh(n * (st.nh + 1), 3 * n, st.FaceCount());
    AddPrismEdges(obj, n, 0, bottom);
    AddTopCap(obj, 0, n);
    const std::vector<int> cols = ClosedColumns(n);
    for (int j = 0; j < st.nh; ++j)
        AddBand(obj, j * n, (j + 1) * n, cols);
    AddBottomCap(obj, bottom, n, n - 1);

    // One normal per column serves all levels, because the side is straight from top to bottom.
    obj.AllocVertexNormals(n);
    for (int j = 0; j < st.nh; ++j)
        SetBandNormals(obj, 1 + j * n, cols);
}

void SetRingStackVertices(CGOb& obj, const RingStack& st) {
    for (int j = 0; j <= st.nh; ++j) {
        // Ring 0 is the top. With nh = 2, rt = 1, rb = 3 and h = 4, ring 1 gets r = 2 and z = 2.
        // nh must not be 0.
        const double r = ((st.nh - j) * st.rt + j * st.rb) / st.nh;
        const double z = (st.nh - j) * st.h / st.nh;
        geom::SetLocalVertices(obj, geom::RingPoints(st.n, r, r, z), j * st.n);
    }
    geom::SetLocalReferencePoint(obj, {0.0, 0.0, st.h / 2.0});
}

void ComputeRingStackNormals(CGOb& obj, const RingStack& st) {
    const int n = st.n;
    if (static_cast<int>(obj.GetVertexNormals().size()) != n || obj.GetVertexCount() < 2 * n)
        return;
    // The base centre serves as axis point even when ring 1 lies higher, since the part along the
    // generatrix drops out. The first two rings are enough to give its direction.
    const CVec centre = obj.LocalToWorld({0.0, 0.0, 0.0});
    const auto& v = obj.GetVertices();
    for (int i = 0; i < n; ++i)
        obj.SetVertexNormal(i, GeneratrixNormal(centre, v[static_cast<std::size_t>(n + i)],
                                                v[static_cast<std::size_t>(i)]));
}

void RingStackTexCoords(const CGOb& obj, const RingStack& st, int face, const CCS& frame,
                        std::vector<double>& uv) {
    uv.clear();
    if (face < 0 || face >= obj.GetFaceCount())
        return;
    const double girth = 2.0 * (st.rt > st.rb ? st.rt : st.rb);
    const double dr = st.rt - st.rb;
    const double slant = std::sqrt(st.h * st.h + dr * dr);
    // The larger of diameter and slant height becomes the unit, so caps and side share one scale.
    const double s = BandScale(girth, slant);
    if (face == 0 || face == obj.GetFaceCount() - 1) {
        geom::PlanarTexCoords(obj, face, frame, s, uv);
        return;
    }
    // The circumference in that unit. A diameter of 2 and a slant of 1 give s = 2, q = pi and a v
    // range of 0.25 to 0.75.
    const double q = geom::kPi * girth / s;
    // Face 0 is the top cap, hence the offset: with n = 6, face 8 is column 1 of band 1.
    const int c = (face - 1) % st.n;
    const int j = (face - 1) / st.n;
    const double vLo = 0.5 + (0.5 - static_cast<double>(j + 1) / st.nh) * slant / s;
    const double vHi = 0.5 + (0.5 - static_cast<double>(j) / st.nh) * slant / s;
    AppendStripUV(uv, BandU(c, st.n, q), BandU(c + 1, st.n, q), vLo, vHi);
}

CCS BaseDownFaceCS(const CGOb& obj, int k) {
    const int last = obj.GetFaceCount() - 1;
    // The last face is the base and gets the flipped own frame; an index out of range gets the
    // unflipped one.
    if (k >= 0 && k < last)
        return FaceFrame(obj, k);
    const CCS f0 = geom::ShiftedOwnCS(obj);
    return k == last ? geom::FlippedAboutX(f0) : f0;
}

CCS CappedFaceCS(const CGOb& obj, int k, const CVec& topCentre) {
    const int last = obj.GetFaceCount() - 1;
    if (k > 0 && k < last)
        return FaceFrame(obj, k);
    if (k == 0)
        return geom::ShiftedOwnCS(obj, topCentre);
    const CCS f0 = geom::ShiftedOwnCS(obj);
    return k == last ? geom::FlippedAboutX(f0) : f0;
}

CCS StripFrame(const CVec& origin, const CVec& topA, const CVec& topB, const CVec& bottomA,
               const CVec& bottomB) {
    // The sum of the diagonals is twice the way from the middle of the bottom edge to that of the
    // top edge; their difference points from side B to side A.
    const CVec up = (topB - bottomA) + (topA - bottomB);
    const CVec across = (topA - bottomB) - (topB - bottomA);
    bool ok = false;
    CCS frame = CCS::FromXAndPlane(origin, up, across, ok);
    // The frame was built with X up the strip. The quarter turn back makes Y point up and X run
    // from A to B.
    frame.RotateAboutAxis(2, -geom::kPi / 2.0);
    return frame;
}

CVec Mean4(const CVec& a, const CVec& b, const CVec& c, const CVec& d) {
    return 0.25 * (a + b + c + d);
}

} // namespace korvel::solid
