/*
 * Builds coordinate frames from Euler angles, points or directions, and carries points and
 * directions between a frame and the world. The conversions use plain dot products and sums of
 * scaled axes, which undo each other only while the three axes are perpendicular and of unit
 * length. The factories and the rotation keep to that rule, mostly by combining axes that already
 * obey it. Points take the origin into account, directions do not.
 */
#include "foundation/CCS.h"

#include <cmath>

namespace korvel {

namespace {

// Rows of the Z-X-Z rotation: E1 about Z, E2 about the new X, E3 about the new Z.
struct EulerRows {
    CVec x;
    CVec y;
    CVec z;
};

// A first angle of pi/2 with the others 0 gives the rows (0, 1, 0), (-1, 0, 0) and (0, 0, 1): X
// has turned onto the old Y.
EulerRows EulerMatrix(const CVec& E) {
    const double c1 = std::cos(E.x);
    const double s1 = std::sin(E.x);
    const double c2 = std::cos(E.y);
    const double s2 = std::sin(E.y);
    const double c3 = std::cos(E.z);
    const double s3 = std::sin(E.z);
    return {
        {c1 * c3 - s1 * c2 * s3, s1 * c3 + c1 * c2 * s3, s2 * s3},
        {-c1 * s3 - s1 * c2 * c3, -s1 * s3 + c1 * c2 * c3, s2 * c3},
        {s1 * s2, -c1 * s2, c2},
    };
}

// The row r expressed in the parent's axes: r.x P0 + r.y P1 + r.z P2.
CUVec InParent(const CCS& P, const CVec& r) {
    // A unit row combined with perpendicular unit axes keeps length 1, so the result is taken
    // without rescaling.
    return {r.x * P.AxisX() + r.y * P.AxisY() + r.z * P.AxisZ(), true};
}

} // namespace

CCS CCS::FromEuler(const CVec& E, const CVec& o) {
    const EulerRows m = EulerMatrix(E);
    return {CUVec(m.x, true), CUVec(m.y, true), CUVec(m.z, true), o};
}

CCS CCS::FromEulerInParent(const CCS& P, const CVec& E, const CVec& o) {
    const EulerRows m = EulerMatrix(E);
    return {InParent(P, m.x), InParent(P, m.y), InParent(P, m.z), P.ToGlobal(o)};
}

CCS CCS::From3Points(const CVec& p1, const CVec& p2, const CVec& p3, bool& ok) {
    bool okX = false;
    bool okZ = false;
    const CUVec x = CUVec::FromPoints(p1, p2, okX);
    const CUVec z = CUVec::FromTriangle(p1, p2, p3, okZ);
    // Coinciding p1 and p2 fail both tests; three distinct points on one line fail only the
    // normal.
    ok = okX && okZ;
    if (!ok) {
        return {};
    }
    return {x, CUVec::UnitCross(z, x), z, p1};
}

CCS CCS::FromXAndPlane(const CVec& o, const CVec& d, const CVec& w, bool& ok) {
    bool okX = false;
    bool okZ = false;
    const CUVec x = CUVec::FromVec(d, okX);
    const CUVec z = CUVec::FromCross(d, w, okZ);
    ok = okX && okZ;
    if (!ok) {
        return {};
    }
    return {x, CUVec::UnitCross(z, x), z, o};
}

CCS CCS::FromZ(const CVec& o, const CUVec& z, bool& ok) {
    CCS cs;
    cs.m_O = o;
    // The cross product makes X horizontal. For z = (1, 0, 0) it gives X = (0, 1, 0) and Y = (0,
    // 0, 1). A vertical z, up or down, gives a zero product, so the default axes stay.
    const CUVec x = CUVec::FromVec(Cross(CVec(0.0, 0.0, 1.0), z), ok);
    if (ok) {
        cs.m_X = x;
        cs.m_Y = CUVec(Cross(z, x), true);
        cs.m_Z = z;
    }
    return cs;
}

CUVec CCS::Axis(int i) const {
    switch (i) {
    case 0:
        return m_X;
    case 1:
        return m_Y;
    default:
        return m_Z;
    }
}

CVec CCS::ToGlobal(const CVec& p) const {
    return m_O + p.x * m_X + p.y * m_Y + p.z * m_Z;
}

CVec CCS::ToGlobalDir(const CVec& v) const {
    return v.x * m_X + v.y * m_Y + v.z * m_Z;
}

CUVec CCS::ToGlobalUnit(const CVec& v) const {
    // This constructor rescales, so v may have any length; a zero v gives (0, 0, 1).
    return CUVec(ToGlobalDir(v));
}

CVec CCS::ToLocal(const CVec& p) const {
    const CVec d = p - m_O;
    return {Dot(d, m_X), Dot(d, m_Y), Dot(d, m_Z)};
}

void CCS::GetLocal(const CVec& p, CVec& out) const {
    out = ToLocal(p);
}

void CCS::GetLocalXY(const CVec& p, double& x, double& y) const {
    const CVec d = p - m_O;
    x = Dot(d, m_X);
    y = Dot(d, m_Y);
}

void CCS::GetLocalDir(const CVec& v, CVec& out) const {
    out = CVec(Dot(v, m_X), Dot(v, m_Y), Dot(v, m_Z));
}

CUVec CCS::ToLocalUnit(const CVec& v) const {
    return CUVec(CVec(Dot(v, m_X), Dot(v, m_Y), Dot(v, m_Z)));
}

void CCS::RotateAboutAxis(int i, double t) {
    const double c = std::cos(t);
    const double s = std::sin(t);
    // The old axes are copied first because the second formula of each case still needs the axis
    // that the first one overwrites.
    const CUVec X = m_X;
    const CUVec Y = m_Y;
    const CUVec Z = m_Z;
    switch (i) {
    case 0:
        // With t = pi/2, Y becomes the old Z and Z becomes minus the old Y.
        m_Y = CUVec(c * Y + s * Z, true);
        m_Z = CUVec(c * Z - s * Y, true);
        break;
    case 1:
        m_Z = CUVec(c * Z + s * X, true);
        m_X = CUVec(c * X - s * Z, true);
        break;
    case 2:
        m_X = CUVec(c * X + s * Y, true);
        m_Y = CUVec(c * Y - s * X, true);
        break;
    default:
        break;
    }
}

} // namespace korvel
