#pragma once

namespace korvel {

// One axis of a plot: its range and the number of its grid intervals.
//
// SetNice widens a range of values to 'nice' ends and divisions: the step is 1, 2 or 5 times a
// power of ten (or a tenth of one), the ends are multiples of it. Ranges that cannot be divided
// (not finite, or narrower than the rounding unit of their ends) are treated as empty ranges,
// so an axis always has min < max and count >= 1.
struct CAxisRange {
    double min = 0.0;
    double max = 1.0;
    int count = 1;

    void Set(double min_, double max_, int count_);
    // Returns the count.
    int SetNice(double a, double b);

    double Width() const { return max - min; }

    // The pixel offset of a value along an axis of the given length: from the low end (x axes)
    // or from the high end (y axes, whose values grow upwards), truncated toward zero. Values
    // outside the range map outside 0..length; a value that is not finite, or that would land
    // far beyond any window, is kept at +-kFarPixel.
    int PixelFromMin(double v, int length) const;
    int PixelFromMax(double v, int length) const;

    static constexpr int kFarPixel = 1 << 20;

    friend bool operator==(const CAxisRange&, const CAxisRange&) = default;
};

} // namespace korvel
