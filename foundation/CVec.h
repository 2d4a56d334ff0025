#pragma once

// A 3D vector, point or triple of angles. World frame: x east, y north, z up.
// Angles handed to geometry are radians.

namespace korvel {

class CUVec;

class CVec {
public:
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;

    constexpr CVec() = default;
    constexpr CVec(double x_, double y_, double z_) : x(x_), y(y_), z(z_) {}

    // Sets this vector to a x b and returns it.
    CVec& SetCross(const CVec& a, const CVec& b);
    double Length() const;
    CVec Midpoint(const CVec& b) const;
    // The part of this vector in the plane normal to n (n of any non-zero length).
    CVec PlaneComponent(const CVec& n) const;
    // (v . u) u for a unit u.
    CVec ProjectOnUnit(const CVec& u) const;
    // v - (v . u) u for a unit u.
    CVec RemoveAlong(const CVec& u) const;
    void CopyTo(CVec& out) const { out = *this; }
    void Get(const CVec& other) { *this = other; }
    // Turns this vector right-handedly about the unit axis a by t radians.
    void RotateAboutAxis(const CVec& a, double t);
    // Compass bearing of the horizontal part: 0 north, 90 east, in [0, 360).
    // A vertical or zero vector gives 0 with ok false.
    double AzimuthDeg(bool& ok) const;

    friend bool operator==(const CVec&, const CVec&) = default;
};

inline CVec operator+(const CVec& a, const CVec& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline CVec operator-(const CVec& a, const CVec& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline CVec operator*(double s, const CVec& v) { return {s * v.x, s * v.y, s * v.z}; }
inline CVec operator*(const CVec& v, double s) { return {s * v.x, s * v.y, s * v.z}; }
// v multiplied by 1/s; s is not checked.
inline CVec operator/(const CVec& v, double s) {
    const double r = 1.0 / s;
    return {v.x * r, v.y * r, v.z * r};
}
inline double Dot(const CVec& a, const CVec& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline CVec Cross(const CVec& a, const CVec& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// Rodrigues' rotation of v in place about the axis a (not normalised here) by t radians;
// a positive angle turns counter-clockwise seen from the tip of the axis.
void RotateAboutAxis(CVec& v, const CVec& a, double t);

} // namespace korvel
