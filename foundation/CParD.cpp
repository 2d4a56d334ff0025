#include "foundation/CParD.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace korvel {

namespace {

// Number of grid intervals of a range of width d for a step size s. A range
// too narrow (or too wide to be represented) cannot be stepped; an unusable
// step size gives one interval; the quotient saturates at INT_MAX.
int StepsFor(const double& d, const double& s) {
    if (!std::isfinite(d) || d < 1e-9) {
        return 0;
    }
    if (!std::isfinite(s) || s < 1e-9 || s > d) {
        return 1;
    }
    const double q = d / s + 0.5;
    if (q >= static_cast<double>(INT_MAX)) {
        return INT_MAX;
    }
    return static_cast<int>(q);
}

// Position x n / d of an offset x from min in grid intervals; for a range so
// wide that x n overflows, computed as x / d n.
double GridPosition(const double& x, const int& n, const double& d) {
    const double xn = x * n;
    if (std::isfinite(xn)) {
        return xn / d;
    }
    return x / d * n;
}

// Grid point k of n on a range of width d above min, computed as d k / n + min;
// for a range so wide that d k overflows, as d / n k + min.
double GridPoint(const double& min, const double& d, const double& k, const int& n) {
    const double dk = d * k;
    if (std::isfinite(dk)) {
        return dk / n + min;
    }
    return d / n * k + min;
}

} // namespace

CParD::CParD(const double& min_, const double& max_, const double& stepSize, const double& value_) {
    // A non-finite bound falls back to the other bound (or 0.0), a non-finite
    // value to min: the record stays usable.
    if (std::isfinite(min_)) {
        min = min_;
    } else {
        min = std::isfinite(max_) ? max_ : 0.0;
    }
    max = std::isfinite(max_) ? std::max(max_, min) : min;
    steps = StepsFor(max - min, stepSize);
    value = std::isfinite(value_) ? Clamp(value_) : min;
}

double CParD::Clamp(const double& v) const {
    return std::min(max, std::max(v, min));
}

bool CParD::SetStep(const double& s) {
    if (!std::isfinite(s)) {
        return false;
    }
    const int ns = StepsFor(max - min, s);
    if (ns == steps) {
        return false;
    }
    steps = ns;
    return true;
}

bool CParD::Set(const double& min_, const double& max_, const double& stepSize,
                const double& value_) {
    if (!std::isfinite(min_) || !std::isfinite(max_) || !std::isfinite(stepSize) ||
        !std::isfinite(value_)) {
        return false;
    }
    const CParD r(min_, max_, stepSize, value_);
    if (r == *this) {
        return false;
    }
    *this = r;
    return true;
}

bool CParD::SetValue(const double& v) {
    if (!std::isfinite(v)) {
        return false;
    }
    const double nv = Clamp(v);
    if (nv == value) {
        return false;
    }
    value = nv;
    return true;
}

// The grid point nearest to value - 1.001 d / n: a value on a grid point, or a
// hair off it, moves by exactly one interval. k is kept as a double so that no
// quotient can overflow an int.
bool CParD::StepDown() {
    const int n = steps;
    if (n <= 0) {
        return false;
    }
    const double d = max - min;
    const double k = std::trunc(GridPosition(value - 1.001 * d / n - min, n, d) + 0.5);
    double nv = min;
    if (k >= n) {
        nv = max;
    } else if (k > 0) {
        nv = GridPoint(min, d, k, n);
    }
    if (!std::isfinite(nv) || nv == value) {
        return false;
    }
    value = nv;
    return true;
}

bool CParD::StepUp() {
    const int n = steps;
    if (n <= 0) {
        return false;
    }
    const double d = max - min;
    const double k = std::trunc(GridPosition(1.001 * d / n + value - min, n, d) + 0.5);
    double nv = max;
    if (k <= 0) {
        nv = min;
    } else if (k < n) {
        nv = GridPoint(min, d, k, n);
    }
    if (!std::isfinite(nv) || nv == value) {
        return false;
    }
    value = nv;
    return true;
}

bool CParD::Step(const int& sign) {
    if (sign < 0) {
        return StepDown();
    }
    if (sign > 0) {
        return StepUp();
    }
    return false;
}

} // namespace korvel
