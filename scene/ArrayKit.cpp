#include "scene/ArrayKit.h"

#include <cmath>

#include "scene/CGOb.h"
#include "scene/GeomKit.h"

namespace korvel::arr {

CParN CountRecord(int value) {
    return CParN(1, 100, value);
}

CParD SizeRecord(double value, double step) {
    return CParD(0.0, 100.0, step, value);
}

bool TooManyElements(int nx, int ny) {
    return nx * ny > kMaxElements;
}

void LimitRows(const CParN& nx, CParN& ny) {
    if (nx.value > 0 && TooManyElements(nx.value, ny.value))
        ny.SetValue(kMaxElements / nx.value);
}

Layout MakeLayout(int nx, int ny, double dX, double dY, double gX, double gY) {
    Layout l;
    l.nx = nx;
    l.ny = ny;
    l.px = gX + dX;
    l.py = gY + dY;
    l.x0 = -(nx - 1) * l.px / 2.0;
    l.y0 = (ny - 1) * l.py / 2.0;
    return l;
}

void BuildFlatElements(CGOb& obj, int n) {
    obj.AllocMesh(4 * n, 4 * n, n);
    for (int e = 0; e < n; ++e)
        geom::AddRingEdges(obj, 4 * e, 4);
    for (int e = 0; e < n; ++e) {
        const int b = 4 * e;
        obj.AddFace(b, b + 1, b + 2, b + 3);
    }
}

void BuildInclinedElements(CGOb& obj, int n) {
    obj.AllocMesh(8 * n, 8 * n, 2 * n);
    for (int e = 0; e < n; ++e) {
        const int b = 8 * e;
        geom::AddRingEdges(obj, b, 4);
        for (int i = 0; i < 4; ++i)
            obj.AddEdge(b + i, b + 4 + i);
    }
    for (int e = 0; e < n; ++e) {
        const int b = 8 * e;
        obj.AddFace(b, b + 1, b + 2, b + 3);
        obj.AddFace(b + 1, b, b + 3, b + 2);
    }
}

void BuildTrackingElements(CGOb& obj, int n) {
    obj.AllocMesh(7 * n, 6 * n, 2 * n);
    for (int e = 0; e < n; ++e) {
        const int b = 7 * e;
        geom::AddRingEdges(obj, b, 4);
        obj.AddEdge(b + 4, b + 5);
        obj.AddEdge(b + 5, b + 6);
    }
    for (int e = 0; e < n; ++e) {
        const int b = 7 * e;
        obj.AddFace(b, b + 1, b + 2, b + 3);
        obj.AddFace(b + 1, b, b + 3, b + 2);
    }
}

bool SetupFrontBackZones(CGOb& obj) {
    obj.SetZoneCount(2);
    if (!obj.CGOb::SetupZones())
        return false;
    for (int k = 0; k < obj.GetFaceCount(); ++k)
        obj.SetFaceZone(k, (k % 2 == 0) ? kZoneFront : kZoneBack);
    return true;
}

std::array<CVec, 4> FlatCorners(double xc, double yc, double dX, double dY, double z) {
    const double hx = dX / 2.0;
    const double hy = dY / 2.0;
    return {{{xc - hx, yc - hy, z},
             {xc + hx, yc - hy, z},
             {xc + hx, yc + hy, z},
             {xc - hx, yc + hy, z}}};
}

std::array<CVec, 4> InclinedCorners(double xc, double yc, double dX, double dY, double hZ,
                                    double iA) {
    const double t = iA * geom::kPi / 180.0;
    const double c = std::cos(t);
    const double s = std::sin(t);
    const double yL = yc - c * dY / 2.0;
    const double yH = yc + c * dY / 2.0;
    const double zL = iA > 0.0 ? hZ : hZ - s * dY;
    const double zH = iA > 0.0 ? hZ + s * dY : hZ;
    const double hx = dX / 2.0;
    return {{{xc - hx, yL, zL}, {xc + hx, yL, zL}, {xc + hx, yH, zH}, {xc - hx, yH, zH}}};
}

TrackingFrame SunTrackingFrame(const CCS& own, const CUVec& sunWorld) {
    TrackingFrame f;
    f.up = own.ToLocalUnit(CVec{0.0, 0.0, 1.0});
    if (std::fabs(sunWorld.x) + std::fabs(sunWorld.y) >= 1e-9) {
        const CUVec s = own.ToLocalUnit(sunWorld);
        f.z = s;
        f.x = CUVec::UnitCross(f.up, s);
        f.y = CUVec::UnitCross(s, f.x);
    } else {
        f.x = own.ToLocalUnit(CVec{1.0, 0.0, 0.0});
        f.y = own.ToLocalUnit(CVec{0.0, 1.0, 0.0});
        f.z = f.up;
    }
    return f;
}

void PictureTexCoords(int nx, int ny, double dX, double dY, int i, int j, std::vector<double>& uv) {
    uv.clear();
    const double W = nx * dX;
    const double H = ny * dY;
    const double L = W > H ? W : H;
    if (!(L > 0.0)) {
        uv.assign(8, 0.5);
        return;
    }
    const double cx = (i + 0.5) * dX - W / 2.0;
    const double cy = (ny - j - 1 + 0.5) * dY - H / 2.0;
    const double uA = (cx - dX / 2.0) / L + 0.5;
    const double uB = (cx + dX / 2.0) / L + 0.5;
    const double vA = (cy - dY / 2.0) / L + 0.5;
    const double vB = (cy + dY / 2.0) / L + 0.5;
    uv = {uA, vA, uB, vA, uB, vB, uA, vB};
}

} // namespace korvel::arr
