/*
 * Turns vectors into unit directions. The factories with an ok flag that start from vectors or
 * points all end in FromVec, which detects a zero length before scaling, while the constructors
 * and UnitCross rely on the silent fallback in Normalised. Setting alreadyUnit skips the scaling,
 * so the caller must then supply length 1.
 */
#include "foundation/CUVec.h"

#include <algorithm>
#include <cmath>

#include "foundation/CCS.h"

namespace korvel {

namespace {

// v scaled by 1 / length. Callers pass non-zero vectors; a vector whose squared
// length is exactly zero gives (0, 0, 1) rather than NaNs.
CVec Normalised(double x, double y, double z) {
    const double len2 = x * x + y * y + z * z;
    if (len2 == 0.0) {
        return {0.0, 0.0, 1.0};
    }
    const double r = 1.0 / std::sqrt(len2);
    return {x * r, y * r, z * r};
}

} // namespace

CUVec::CUVec(double x_, double y_, double z_, bool alreadyUnit)
    : CVec(alreadyUnit ? CVec(x_, y_, z_) : Normalised(x_, y_, z_)) {}

CUVec::CUVec(const CVec& v, bool alreadyUnit) : CUVec(v.x, v.y, v.z, alreadyUnit) {}

CUVec::CUVec(const CVec& v) : CUVec(v.x, v.y, v.z, false) {}

CUVec CUVec::FromVec(const CVec& v, bool& ok) {
    // This is the same squared length that Normalised tests, so ok is false exactly when the
    // fallback direction would be used.
    ok = Dot(v, v) != 0.0;
    return ok ? CUVec(v) : CUVec();
}

CUVec CUVec::FromCross(const CVec& a, const CVec& b, bool& ok) {
    return FromVec(Cross(a, b), ok);
}

CUVec CUVec::FromPoints(const CVec& p1, const CVec& p2, bool& ok) {
    return FromVec(p2 - p1, ok);
}

CUVec CUVec::FromTriangle(const CVec& p1, const CVec& p2, const CVec& p3, bool& ok) {
    return FromCross(p2 - p1, p3 - p1, ok);
}

CUVec CUVec::TriangleNormal(const CVec& p1, const CVec& p2, const CVec& p3) {
    bool ok = false;
    return FromTriangle(p1, p2, p3, ok);
}

CUVec CUVec::UnitCross(const CVec& a, const CVec& b) {
    return CUVec(Cross(a, b));
}

CUVec CUVec::FromAxis(const CCS& cs, int i) {
    return cs.Axis(i);
}

CUVec CUVec::FromAzEl(double a, double e) {
    const double ce = std::cos(e);
    // The squares add up to cos(e)^2 + sin(e)^2 = 1, so no scaling is needed.
    return {std::cos(a) * ce, std::sin(a) * ce, std::sin(e), true};
}

CUVec CUVec::operator-() const {
    return {-x, -y, -z, false};
}

// asin(1) is a quarter turn, so the factor 90 / asin(1) converts radians to degrees; z = 0.5 gives
// 30.
double CUVec::ElevationDeg() const {
    // Rounding can push z of a unit vector just past 1.
    return std::asin(std::clamp(z, -1.0, 1.0)) * 90.0 / std::asin(1.0);
}

} // namespace korvel
