/*
 * Keeps an integer count within min..max. SetValue, Dec and Inc share one path that clamps first
 * and then compares, so they return true only when the stored value really changed.
 */
#include "foundation/CParN.h"

#include <algorithm>

namespace korvel {

namespace {

// Clamps a value computed in 64 bits, so that value +- 1 never overflows.
int ClampWide(const long long& v, const int& lo, const int& hi) {
    return static_cast<int>(std::min<long long>(hi, std::max<long long>(v, lo)));
}

} // namespace

CParN::CParN(const int& min_, const int& max_, const int& value_)
    : min(min_), max(std::max(max_, min_)), value(0) {
    value = Clamp(value_);
}

int CParN::Clamp(const int& v) const {
    return std::min(max, std::max(v, min));
}

bool CParN::SetValue(const int& v) {
    const int nv = Clamp(v);
    if (nv == value) {
        return false;
    }
    value = nv;
    return true;
}

bool CParN::Dec() {
    // At min the clamped result equals the stored value, so this returns false.
    return SetValue(ClampWide(static_cast<long long>(value) - 1, min, max));
}

bool CParN::Inc() {
    return SetValue(ClampWide(static_cast<long long>(value) + 1, min, max));
}

} // namespace korvel
