/*
 * Turns shape-local points, index lists and frames into the topology, vertices, zones and texture
 * coordinates of an object. BuildFlatSheet lays down edges and faces only; positions come
 * separately from SetLocalVertices, which passes them through the object's LocalToWorld. The
 * flat-polygon functions take both centring and texture scale from FlatPolygonBounds. Nothing is
 * kept between calls.
 */
#include "scene/GeomKit.h"

#include <algorithm>
#include <cmath>

#include "scene/CGOb.h"
#include "scene/GObDefs.h"

namespace korvel::geom {

// n must not be 0. The 2.0 makes the division floating-point: n = 4 gives pi/2, pi, 3pi/2 and 2pi.
double RingAngle(int i, int n) {
    return kPi / 2.0 + i * 2.0 * kPi / n;
}

CVec EllipsePoint(double rx, double ry, double a, double z) {
    return {rx * std::cos(a), ry * std::sin(a), z};
}

std::vector<CVec> RingPoints(int n, double rx, double ry, double z, double cx, double cy) {
    std::vector<CVec> pts;
    if (n <= 0)
        return pts;
    pts.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const double a = RingAngle(i, n);
        pts.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a), z});
    }
    return pts;
}

std::vector<int> RangeIndices(int first, int n) {
    // A negative n cast to size_t would ask for a huge vector, so it is raised to 0 first.
    std::vector<int> idx(static_cast<std::size_t>(std::max(n, 0)));
    for (int k = 0; k < n; ++k)
        idx[static_cast<std::size_t>(k)] = first + k;
    return idx;
}

std::vector<int> ReversedFace(std::span<const int> front, int start) {
    const int n = static_cast<int>(front.size());
    std::vector<int> back;
    if (n == 0)
        return back;
    back.reserve(front.size());
    // The remainder of a negative number is negative in C++, so n is added before a second
    // remainder: start -1 with n = 4 gives 3. The loop wraps the same way, and from start 1 it
    // visits 1, 0, 3, 2.
    const int s = ((start % n) + n) % n;
    for (int k = 0; k < n; ++k)
        back.push_back(front[static_cast<std::size_t>(((s - k) % n + n) % n)]);
    return back;
}

void AddRingEdges(CGOb& obj, int first, int n) {
    // The wrap applies to k + 1 before first is added; first 8 and n = 4 end with edge (11, 8).
    for (int k = 0; k < n; ++k)
        obj.AddEdge(first + k, first + (k + 1) % n);
}

void BuildFlatSheet(CGOb& obj, int n, int backStart) {
    obj.AllocMesh(n, n, 2);
    AddRingEdges(obj, 0, n);
    const std::vector<int> front = RangeIndices(0, n);
    obj.AddFaceN(front);
    obj.AddFaceN(ReversedFace(front, backStart));
}

bool SetupFlatZones(CGOb& obj) {
    obj.SetZoneCount(2);
    // The qualified call runs the base version even where the object's type overrides it, so an
    // override can use this helper without calling itself.
    if (!obj.CGOb::SetupZones())
        return false;
    obj.SetFaceZone(0, 0);
    obj.SetFaceZone(1, 1);
    return true;
}

void SetLocalVertices(CGOb& obj, std::span<const CVec> local, int first) {
    for (std::size_t k = 0; k < local.size(); ++k)
        obj.SetVertex(first + static_cast<int>(k), obj.LocalToWorld(local[k]));
}

void SetLocalReferencePoint(CGOb& obj, const CVec& local) {
    obj.SetReferencePoint(obj.LocalToWorld(local));
}

void PlanarTexCoords(const CGOb& obj, int face, const CCS& frame, double size,
                     std::vector<double>& uv) {
    uv.clear();
    const CGObFace* f = obj.GetFace(face);
    if (!f)
        return;
    // A NaN size also fails this test and becomes 1. With size 4, x from -2 to 2 gives u from 0 to
    // 1.
    const double s = size > 0.0 ? size : 1.0;
    const auto& verts = obj.GetVertices();
    uv.reserve(2 * f->GetVertices().size());
    for (int idx : f->GetVertices()) {
        double x = 0.0;
        double y = 0.0;
        frame.GetLocalXY(verts[static_cast<std::size_t>(idx)], x, y);
        uv.push_back(x / s + 0.5);
        uv.push_back(y / s + 0.5);
    }
}

CCS ShiftedOwnCS(const CGOb& obj, const CVec& extra) {
    CCS frame = obj.GetOwnCS();
    frame.MoveLocal(obj.GetShift() + extra);
    return frame;
}

CCS FlippedAboutX(const CCS& frame) {
    CCS f = frame;
    f.RotateAboutAxis(0, kPi);
    return f;
}

bool IsStrictlyConvexCCW(std::span<const CVec> pts) {
    const std::size_t n = pts.size();
    if (n < 3)
        return false;
    for (std::size_t i = 0; i < n; ++i) {
        const CVec& a = pts[i];
        const CVec& b = pts[(i + 1) % n];
        // Every other vertex is tested against each edge, not just the next one: a five-pointed
        // star turns left at every corner and would pass a corner-by-corner test.
        for (std::size_t k = 0; k < n; ++k) {
            if (k == i || k == (i + 1) % n)
                continue;
            const CVec& p = pts[k];
            const double side = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
            // Written as a negation so that NaN is rejected along with collinear and repeated
            // points.
            if (!(side > 0.0))
                return false;
        }
    }
    return true;
}

FlatBounds FlatPolygonBounds(std::span<const CVec> pts) {
    FlatBounds b;
    if (pts.empty())
        return b;
    // The x range starts at a real vertex, because starting at 0 would stretch it for a polygon
    // away from the origin; yMax keeps its start of 0. For (0,0), (4,0), (1,3) the centre is (2,
    // 1.5) and the size 4.
    b.xMin = b.xMax = pts.front().x;
    for (const CVec& p : pts) {
        b.xMin = std::min(b.xMin, p.x);
        b.xMax = std::max(b.xMax, p.x);
        b.yMax = std::max(b.yMax, p.y);
    }
    return b;
}

std::string ParamNameText(std::span<const std::string_view> names, int k) {
    const int count = static_cast<int>(names.size());
    if (k >= 0 && k < count)
        return std::string(names[static_cast<std::size_t>(k)]);
    return std::string(k == count ? kGObNameParamName : kGObParamOutOfRange);
}

std::string ParamDescriptionText(std::span<const std::string_view> descriptions, int k) {
    const int count = static_cast<int>(descriptions.size());
    if (k >= 0 && k < count)
        return std::string(descriptions[static_cast<std::size_t>(k)]);
    return std::string(k == count ? kGObNameParamDescription : kGObParamOutOfRange);
}

void SetFlatPolygonVertices(CGOb& obj, std::vector<CVec> pts, bool centred) {
    const CVec c = FlatPolygonBounds(pts).Center();
    if (centred)
        for (CVec& p : pts)
            p = p - c;
    SetLocalVertices(obj, pts);
    SetLocalReferencePoint(obj, c);
}

void FlatPolygonTexCoords(const CGOb& obj, int face, std::span<const CVec> pts,
                          std::vector<double>& uv) {
    uv.clear();
    // Tested here as well, because GetFaceCS is evaluated before PlanarTexCoords can check the
    // face.
    if (face < 0 || face >= obj.GetFaceCount())
        return;
    PlanarTexCoords(obj, face, obj.GetFaceCS(face), FlatPolygonBounds(pts).Size(), uv);
}

} // namespace korvel::geom
