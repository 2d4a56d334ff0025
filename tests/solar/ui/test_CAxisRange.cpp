#include "solar/ui/CAxisRange.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace korvel {
namespace {

struct NiceCase {
    double a, b;
    double min, max;
    int count;
};

// Worked out by hand from the rule: the step is 0.1, 0.2, 0.5 or 1 times the power of ten below
// the width, chosen by the width's leading figures (< 1.25, < 2.55, < 5.95, else).
const NiceCase kNiceCases[] = {
    {0, 90, 0, 90, 9},          // r = 9: step 10
    {90, 0, 0, 90, 9},          // the order of the ends does not matter
    {0.13, 0.87, 0.1, 0.9, 8},  // r = 7.4: step 0.1
    {1, 365, 0, 400, 8},        // r = 3.64: step 50
    {0, 1, 0, 1, 10},           // r = 1: step 0.1
    {0, 1.4, 0, 1.4, 7},        // r = 1.4: step 0.2
    {-1, 1, -1, 1, 10},         // r = 2: step 0.2
    {-3.7, -0.2, -4, 0, 8},     // negative: r = 3.5, step 0.5
    {-250, -20, -260, -20, 12}, // r = 2.3: step 20
    {0, 0.0173, 0, 0.018, 9},   // r = 1.73: step 0.002
    {0, 0, -1, 1, 2},           // empty at zero
    {5, 5, 0, 10, 1},           // empty, positive: up to the next power of ten
    {-5, -5, -10, 0, 1},        // empty, negative
    {10, 10, 0, 100, 1},        // a power of ten itself goes one decade up
    {0.03, 0.03, 0, 0.1, 1},
};

TEST(CAxisRange, DefaultIsUnitWithOneDivision) {
    const CAxisRange axis;
    EXPECT_EQ(axis.min, 0.0);
    EXPECT_EQ(axis.max, 1.0);
    EXPECT_EQ(axis.count, 1);
}

TEST(CAxisRange, SetNiceTable) {
    for (const NiceCase& c : kNiceCases) {
        CAxisRange axis;
        const int n = axis.SetNice(c.a, c.b);
        SCOPED_TRACE(testing::Message() << "SetNice(" << c.a << ", " << c.b << ")");
        EXPECT_NEAR(axis.min, c.min, 1e-12);
        EXPECT_NEAR(axis.max, c.max, 1e-12);
        EXPECT_EQ(axis.count, c.count);
        EXPECT_EQ(n, axis.count);
    }
}

TEST(CAxisRange, SetNiceStepTwoOfTens) {
    // Width 24.8: p = 10, r = 2.48 gives step 2; [-2, 26] in 14 divisions.
    CAxisRange axis;
    axis.SetNice(-0.6, 24.2);
    EXPECT_NEAR(axis.min, -2, 1e-12);
    EXPECT_NEAR(axis.max, 26, 1e-12);
    EXPECT_EQ(axis.count, 14);
}

TEST(CAxisRange, RangesTooNarrowToDivideAreEmptyRanges) {
    const double tiny = 5e-310; // subnormal
    const double next = std::nextafter(tiny, 1.0);
    const double lo = 123.456; // the width is below the rounding unit of the ends' steps
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct {
        double a, b;
    } cases[] = {{tiny, next},
                 {0, 5e-324},
                 {lo, std::nextafter(lo, 200.0)},
                 {-1e308, 1e308},
                 {0, inf},
                 {nan, 1},
                 {1, nan},
                 {-inf, inf},
                 {1e308, 1e308},
                 // The smallest subnormals: the power of ten below them underflows to 0.
                 {5e-324, 5e-324},
                 {-5e-324, -5e-324},
                 {5e-324, 1e-323}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "SetNice(" << c.a << ", " << c.b << ")");
        CAxisRange axis;
        axis.SetNice(c.a, c.b);
        EXPECT_TRUE(std::isfinite(axis.min));
        EXPECT_TRUE(std::isfinite(axis.max));
        EXPECT_LT(axis.min, axis.max);
        EXPECT_GE(axis.count, 1);
        // The mapping never divides by zero.
        EXPECT_EQ(axis.PixelFromMin(axis.min, 100), 0);
        EXPECT_EQ(axis.PixelFromMax(axis.max, 100), 0);
    }
    CAxisRange axis;
    axis.SetNice(lo, std::nextafter(lo, 200.0));
    EXPECT_EQ(axis, (CAxisRange{0, 1000, 1}));
}

TEST(CAxisRange, PixelMapping) {
    const CAxisRange x{0, 90, 9};
    EXPECT_EQ(x.PixelFromMin(0, 300), 0);
    EXPECT_EQ(x.PixelFromMin(90, 300), 300);
    EXPECT_EQ(x.PixelFromMin(45, 301), 150); // 150.5 truncated
    EXPECT_EQ(x.PixelFromMin(-1, 90), -1);   // outside: left of the plot
    const CAxisRange y{-1, 1, 2};
    EXPECT_EQ(y.PixelFromMax(1, 200), 0);
    EXPECT_EQ(y.PixelFromMax(-1, 200), 200);
    EXPECT_EQ(y.PixelFromMax(0, 200), 100);
    EXPECT_EQ(y.PixelFromMax(3, 200), -200); // above the plot, truncated toward zero
    EXPECT_EQ(y.PixelFromMax(0.999, 1), 0);
    EXPECT_EQ(y.PixelFromMax(-0.999, 1), 0); // 0.9995 -> 0, toward zero
    // Far and not-finite values stay far away instead of overflowing.
    EXPECT_EQ(y.PixelFromMax(-1e300, 200), CAxisRange::kFarPixel);
    EXPECT_EQ(y.PixelFromMax(1e300, 200), -CAxisRange::kFarPixel);
    EXPECT_EQ(y.PixelFromMax(std::nan(""), 200), CAxisRange::kFarPixel);
    // A degenerate axis maps everything to its start.
    const CAxisRange flat{2, 2, 1};
    EXPECT_EQ(flat.PixelFromMin(5, 100), 0);
}

} // namespace
} // namespace korvel
