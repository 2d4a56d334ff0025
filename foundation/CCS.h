#pragma once

#include "foundation/CUVec.h"

namespace korvel {

// A right-handed coordinate system: three unit axes and an origin, all in world
// coordinates. Default: the identity.
class CCS {
public:
    CCS() = default;
    CCS(const CUVec& x, const CUVec& y, const CUVec& z, const CVec& o)
        : m_X(x), m_Y(y), m_Z(z), m_O(o) {}

    // Axes are the rows of the Z-X-Z matrix of the Euler triple E (radians).
    static CCS FromEuler(const CVec& E, const CVec& o);
    // The same built inside parent P, with the origin o given in P.
    static CCS FromEulerInParent(const CCS& P, const CVec& E, const CVec& o);
    // Origin p1, X toward p2, Z normal to the plane; identity at the world origin on failure.
    static CCS From3Points(const CVec& p1, const CVec& p2, const CVec& p3, bool& ok);
    // X = unit d, Z = unit (d x w), Y = unit (Z x X); identity at the world origin on failure.
    static CCS FromXAndPlane(const CVec& o, const CVec& d, const CVec& w, bool& ok);
    // X = unit ((0, 0, 1) x z), Y = z x X; identity axes on failure, the origin kept.
    static CCS FromZ(const CVec& o, const CUVec& z, bool& ok);

    // Axis i (0, 1, 2); any other index gives the Z axis.
    CUVec Axis(int i) const;
    CUVec AxisX() const { return m_X; }
    CUVec AxisY() const { return m_Y; }
    CUVec AxisZ() const { return m_Z; }
    CVec Origin() const { return m_O; }

    CVec ToGlobal(const CVec& p) const;
    CVec ToGlobalDir(const CVec& v) const;
    CUVec ToGlobalUnit(const CVec& v) const;
    CVec ToLocal(const CVec& p) const;
    void GetLocal(const CVec& p, CVec& out) const;
    void GetLocalXY(const CVec& p, double& x, double& y) const;
    void GetLocalDir(const CVec& v, CVec& out) const;
    CUVec ToLocalUnit(const CVec& v) const;

    void SetOrigin(const CVec& p) { m_O = p; }
    void Translate(const CVec& v) { m_O = m_O + v; }
    void MoveLocal(const CVec& v) { m_O = m_O + ToGlobalDir(v); }
    // Turns the other two axes about own axis i by t radians; other i: nothing.
    void RotateAboutAxis(int i, double t);

    friend bool operator==(const CCS&, const CCS&) = default;

private:
    CUVec m_X{1.0, 0.0, 0.0, true};
    CUVec m_Y{0.0, 1.0, 0.0, true};
    CUVec m_Z{0.0, 0.0, 1.0, true};
    CVec m_O;
};

} // namespace korvel
