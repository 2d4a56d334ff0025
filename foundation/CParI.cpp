#include "foundation/CParI.h"

#include <algorithm>

namespace korvel {

namespace {

// The width of the range in 64 bits: max - min may not fit into an int.
long long Width(const int& lo, const int& hi) {
    return static_cast<long long>(hi) - static_cast<long long>(lo);
}

int ClampWide(const long long& v, const int& lo, const int& hi) {
    return static_cast<int>(std::min<long long>(hi, std::max<long long>(v, lo)));
}

} // namespace

CParI::CParI(const int& min_, const int& max_, const int& step_, const int& value_)
    : min(min_), max(std::max(max_, min_)), step(0), value(0) {
    // The step is set here directly: there is no old step to compare with yet.
    step = static_cast<int>(std::min<long long>(step_, Width(min, max)));
    value = Clamp(value_);
}

int CParI::Clamp(const int& v) const {
    return std::min(max, std::max(v, min));
}

bool CParI::SetStep(const int& s) {
    const int ns = static_cast<int>(std::min<long long>(s, Width(min, max)));
    if (ns == step) {
        return false;
    }
    step = ns;
    return true;
}

bool CParI::Set(const int& min_, const int& max_, const int& step_, const int& value_) {
    const CParI r(min_, max_, step_, value_);
    if (r == *this) {
        return false;
    }
    *this = r;
    return true;
}

bool CParI::SetValue(const int& v) {
    const int nv = Clamp(v);
    if (nv == value) {
        return false;
    }
    value = nv;
    return true;
}

bool CParI::StepDown() {
    return SetValue(ClampWide(static_cast<long long>(value) - step, min, max));
}

bool CParI::StepUp() {
    return SetValue(ClampWide(static_cast<long long>(value) + step, min, max));
}

bool CParI::Step(const int& sign) {
    if (sign < 0) {
        return StepDown();
    }
    if (sign > 0) {
        return StepUp();
    }
    return false;
}

} // namespace korvel
