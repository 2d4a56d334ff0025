#pragma once

#include "foundation/CVec.h"

namespace korvel {

class CCS;

// A unit direction with the layout of CVec; default (0, 0, 1).
// The factories report a zero input through ok and fall back to (0, 0, 1);
// the plain constructors normalise without a check.
class CUVec : public CVec {
public:
    constexpr CUVec() : CVec(0.0, 0.0, 1.0) {}
    // Scaled by 1/length, or taken unchanged when alreadyUnit is set.
    CUVec(double x_, double y_, double z_, bool alreadyUnit);
    CUVec(const CVec& v, bool alreadyUnit);
    explicit CUVec(const CVec& v);

    static CUVec FromVec(const CVec& v, bool& ok);
    static CUVec FromCross(const CVec& a, const CVec& b, bool& ok);
    static CUVec FromPoints(const CVec& p1, const CVec& p2, bool& ok);
    static CUVec FromTriangle(const CVec& p1, const CVec& p2, const CVec& p3, bool& ok);
    // The triangle's normal; (0, 0, 1) when degenerate.
    static CUVec TriangleNormal(const CVec& p1, const CVec& p2, const CVec& p3);
    // unit (a x b), no zero test.
    static CUVec UnitCross(const CVec& a, const CVec& b);
    // Copy of axis i (0 X, 1 Y, 2 Z) of cs; any other index gives the Z axis.
    static CUVec FromAxis(const CCS& cs, int i);
    // Mathematical azimuth a from +x toward +y and elevation e, in radians.
    static CUVec FromAzEl(double a, double e);

    CUVec operator-() const;
    // Elevation of this unit vector in degrees.
    double ElevationDeg() const;
};

} // namespace korvel
