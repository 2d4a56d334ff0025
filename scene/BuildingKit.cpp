#include "scene/BuildingKit.h"

#include <algorithm>
#include <vector>

#include "scene/CGOb.h"
#include "scene/GeomKit.h"

namespace korvel::bld {

namespace {

std::span<const int> AsSpan(FaceList face) {
    return {face.begin(), face.size()};
}

} // namespace

CParD LengthRecord(double value) {
    return CParD(0.0, 1000.0, 0.1, value);
}

CParD PositionRecord(double value) {
    return CParD(-1000.0, 1000.0, 0.1, value);
}

std::array<CVec, 4> FloorCorners(double dX, double dY) {
    const double a = dX / 2.0;
    const double b = dY / 2.0;
    return {{{-a, -b, 0.0}, {a, -b, 0.0}, {a, b, 0.0}, {-a, b, 0.0}}};
}

void BuildBuildingMesh(CGOb& obj, int nV, const std::array<int, 4>& wallTops,
                       std::initializer_list<std::pair<int, int>> roofEdges,
                       std::initializer_list<FaceList> walls,
                       std::initializer_list<FaceList> roofUpper, int undersideStart) {
    const int nE = 2 * kWallCount + static_cast<int>(roofEdges.size());
    const int nF = kFirstRoofFace + 2 * static_cast<int>(roofUpper.size());
    obj.AllocMesh(nV, nE, nF);

    geom::AddRingEdges(obj, 0, kWallCount);
    for (int i = 0; i < kWallCount; ++i)
        obj.AddEdge(i, wallTops[static_cast<std::size_t>(i)]);
    for (const auto& [i, j] : roofEdges)
        obj.AddEdge(i, j);

    for (FaceList wall : walls)
        obj.AddFaceN(AsSpan(wall));
    obj.AddFace(3, 2, 1, 0);
    for (FaceList upper : roofUpper)
        obj.AddFaceN(AsSpan(upper));
    for (FaceList upper : roofUpper)
        obj.AddFaceN(geom::ReversedFace(AsSpan(upper), undersideStart));
}

bool SetupBuildingZones(CGOb& obj, int roofPlanes) {
    obj.SetZoneCount(kZoneCount);
    if (!obj.CGOb::SetupZones())
        return false;
    for (int k = 0; k < kWallCount; ++k)
        obj.SetFaceZone(k, kZoneWalls);
    obj.SetFaceZone(kWallCount, kZoneFloor);
    for (int r = 0; r < roofPlanes; ++r) {
        obj.SetFaceZone(kFirstRoofFace + r, kZoneRoofUpper);
        obj.SetFaceZone(kFirstRoofFace + roofPlanes + r, kZoneRoofUnder);
    }
    return true;
}

CCS BuildingFaceCS(const CGOb& obj, int k, double hwall) {
    if (k < 0 || k >= kWallCount) {
        bool ok = false;
        CCS frame = obj.BaseFaceCS(k, ok);
        return ok ? frame : obj.GetShiftedOwnCS();
    }
    const CGObFace* face = obj.GetFace(k);
    if (!face || face->GetVertexCount() < 3)
        return obj.GetShiftedOwnCS();
    const auto& verts = obj.GetVertices();
    const CVec& p0 = verts[static_cast<std::size_t>(face->GetVertex(0))];
    const CVec& p1 = verts[static_cast<std::size_t>(face->GetVertex(1))];
    const CVec& p2 = verts[static_cast<std::size_t>(face->GetVertex(2))];
    bool ok = false;
    CCS frame = CCS::From3Points(p0, p1, p2, ok);
    if (!ok)
        return obj.GetShiftedOwnCS();
    frame.MoveLocal(CVec{(p1 - p0).Length() / 2.0, hwall / 2.0, 0.0});
    return frame;
}

CCS BuildingRefCS(const CGOb& obj, int k, int roofPlanes) {
    if (k >= 0 && k < roofPlanes)
        return obj.GetFaceCS(kFirstRoofFace + k);
    if (k >= roofPlanes && k < roofPlanes + kWallCount)
        return obj.GetFaceCS(k - roofPlanes);
    return obj.GetShiftedOwnCS();
}

void SetBuildingReferencePoint(CGOb& obj, double hwall) {
    geom::SetLocalReferencePoint(obj, CVec{0.0, 0.0, hwall / 2.0});
}

Eave GableEave(double ex, double hr, double run, double hw) {
    Eave e{ex, ex * hr / run};
    if (hw < e.drop) {
        e.ext = ex * hw / e.drop;
        e.drop = hw;
    }
    return e;
}

Eave HipSideEave(double ex, double hr, double a, double hw) {
    Eave e{ex, ex * hr / a};
    if (hw - e.drop <= 0.0) {
        e.ext = hw * a / hr;
        e.drop = hw;
    }
    return e;
}

ShedEaves ShedRoofEaves(double dX, double dY, double hf, double hb, double ef, double eb) {
    const double m = (hb - hf) / dY;
    ShedEaves s{ef, eb, hf - m * ef, hb + m * eb};
    const double D = 10.0 * std::max({dX, dY, hf, hb});
    if (m > 0.0) {
        if (s.zFront <= 0.0) {
            s.front = hf / m;
            s.zFront = 0.0;
        }
        if (s.zBack >= D) {
            s.back = (D - hb) / m;
            s.zBack = D;
        }
    } else if (m < 0.0) {
        if (s.zBack <= 0.0) {
            s.back = hb / (-m);
            s.zBack = 0.0;
        }
        if (s.zFront >= D) {
            s.front = (D - hf) / (-m);
            s.zFront = D;
        }
    }
    return s;
}

} // namespace korvel::bld
