#include "foundation/CVec.h"

#include <algorithm>
#include <cmath>

namespace korvel {

CVec& CVec::SetCross(const CVec& a, const CVec& b) {
    // Through a temporary, so that a or b may be this vector.
    *this = Cross(a, b);
    return *this;
}

double CVec::Length() const {
    return std::sqrt(x * x + y * y + z * z);
}

CVec CVec::Midpoint(const CVec& b) const {
    return (*this + b) * 0.5;
}

CVec CVec::PlaneComponent(const CVec& n) const {
    return *this - (Dot(*this, n) / Dot(n, n)) * n;
}

CVec CVec::ProjectOnUnit(const CVec& u) const {
    return Dot(*this, u) * u;
}

CVec CVec::RemoveAlong(const CVec& u) const {
    return *this - Dot(*this, u) * u;
}

void CVec::RotateAboutAxis(const CVec& a, double t) {
    korvel::RotateAboutAxis(*this, a, t);
}

double CVec::AzimuthDeg(bool& ok) const {
    const double r2 = x * x + y * y;
    if (r2 == 0.0) {
        ok = false;
        return 0.0;
    }
    ok = true;
    const double r = std::sqrt(r2);
    // y / r cannot leave [-1, 1] in exact arithmetic; the clamp only guards
    // against rounding of subnormal components.
    const double c = std::clamp(y / r, -1.0, 1.0);
    const double deg = std::acos(c) * 180.0 / std::acos(-1.0);
    return x < 0.0 ? 360.0 - deg : deg;
}

void RotateAboutAxis(CVec& v, const CVec& a, double t) {
    // Rodrigues' rotation formula written out as a matrix; a is taken as given.
    const double c = std::cos(t);
    const double s = std::sin(t);
    const double k = 1.0 - c;
    const double ax = a.x;
    const double ay = a.y;
    const double az = a.z;
    const double x = v.x;
    const double y = v.y;
    const double z = v.z;
    v.x = (ax * ax * k + c) * x + (ax * ay * k - az * s) * y + (ax * az * k + ay * s) * z;
    v.y = (ax * ay * k + az * s) * x + (ay * ay * k + c) * y + (ay * az * k - ax * s) * z;
    v.z = (ax * az * k - ay * s) * x + (ay * az * k + ax * s) * y + (az * az * k + c) * z;
}

} // namespace korvel
