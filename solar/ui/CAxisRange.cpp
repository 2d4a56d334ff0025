#include "solar/ui/CAxisRange.h"

#include <cmath>

namespace korvel {

namespace {

// The axis of an empty range [lo, lo]: [-1, 1] around 0, else from 0 to the next power of ten
// above |lo| on lo's side.
bool SetEmpty(CAxisRange& axis, double lo) {
    if (lo == 0.0) {
        axis.Set(-1.0, 1.0, 2);
        return true;
    }
    // Beyond the largest decade s overflows; below the smallest subnormals it underflows to 0.
    const double s = 10.0 * std::pow(10.0, std::floor(std::log10(std::fabs(lo))));
    if (!std::isfinite(s) || !(s > 0.0))
        return false;
    if (lo > 0)
        axis.Set(0.0, s, 1);
    else
        axis.Set(-s, 0.0, 1);
    return true;
}

bool IsUsable(const CAxisRange& axis) {
    return std::isfinite(axis.min) && std::isfinite(axis.max) && axis.min < axis.max &&
           axis.count >= 1;
}

int Truncated(double offset) {
    if (!(std::fabs(offset) < CAxisRange::kFarPixel))
        return std::signbit(offset) && !std::isnan(offset) ? -CAxisRange::kFarPixel
                                                           : CAxisRange::kFarPixel;
    return int(offset); // toward zero
}

} // namespace

void CAxisRange::Set(double min_, double max_, int count_) {
    min = min_;
    max = max_;
    count = count_;
}

int CAxisRange::SetNice(double a, double b) {
    if (!std::isfinite(a) || !std::isfinite(b)) {
        Set(-1.0, 1.0, 2);
        return count;
    }
    const double lo = std::fmin(a, b);
    const double hi = std::fmax(a, b);
    const double d = hi - lo;
    bool done = false;
    if (d != 0.0 && std::isfinite(d)) {
        const double p = std::pow(10.0, std::floor(std::log10(d)));
        const double r = d / p;
        const double step = r < 1.25 ? 0.1 * p : r < 2.55 ? 0.2 * p : r < 5.95 ? 0.5 * p : p;
        if (step > 0.0 && std::isfinite(step)) {
            const double nmin = std::floor(lo / step) * step;
            const double nmax = std::ceil(hi / step) * step;
            const double n = std::trunc((nmax - nmin) / step + 0.5);
            if (nmin < nmax && n >= 1.0 && n < 1e6) {
                Set(nmin, nmax, int(n));
                done = IsUsable(*this);
            }
        }
    }
    // A range too narrow to divide (subnormal, or below the rounding unit of its ends) is an
    // empty range at its lower end.
    if (!done && !SetEmpty(*this, lo))
        Set(-1.0, 1.0, 2);
    return count;
}

int CAxisRange::PixelFromMin(double v, int length) const {
    const double w = Width();
    if (!(w > 0.0))
        return 0;
    return Truncated((v - min) / w * length);
}

int CAxisRange::PixelFromMax(double v, int length) const {
    const double w = Width();
    if (!(w > 0.0))
        return 0;
    return Truncated((max - v) / w * length);
}

} // namespace korvel
