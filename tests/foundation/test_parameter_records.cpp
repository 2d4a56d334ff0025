/*
 * Checks three records that hold a value inside bounds: CParN moves an int by one, CParI moves an
 * int by a signed step, and CParD moves a double over a grid of equal intervals. Constructors
 * repair unusable arguments, while setters and step methods return whether the record changed. The
 * tests read the public fields directly, mostly from tables of arguments and expected results. For
 * CParD they also walk whole grids and compare the doubles exactly.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <vector>

#include "foundation/CParD.h"
#include "foundation/CParI.h"
#include "foundation/CParN.h"

using namespace korvel;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

} // namespace

// ---------------------------------------------------------------------------
// CParN

TEST(CParNTest, ConstructorRaisesMaxAndClampsValue) {
    struct Case {
        int min, max, value;
        int wantMax, wantValue;
    };
    // The bounds are settled before the value: in {3, 1, 7} max rises to 3, and 7 is then clamped
    // into the range 3 to 3.
    const Case cases[] = {
        {3, 1, 7, 3, 3},     {0, 10, 5, 10, 5},    {0, 10, -1, 10, 0},
        {0, 10, 11, 10, 10}, {-4, -2, -9, -2, -4}, {INT_MIN, INT_MAX, 0, INT_MAX, 0},
    };
    for (const Case& c : cases) {
        const CParN p(c.min, c.max, c.value);
        EXPECT_EQ(p.min, c.min);
        EXPECT_EQ(p.max, c.wantMax) << c.min << " " << c.max;
        EXPECT_EQ(p.value, c.wantValue) << c.min << " " << c.max << " " << c.value;
    }
}

TEST(CParNTest, SetValueClampsAndReportsChange) {
    CParN p(2, 6, 4);
    EXPECT_FALSE(p.SetValue(4));
    // The result tells whether the stored value differs afterwards, not whether the argument was
    // in range: 9 is held as 6 and still counts as a change.
    EXPECT_TRUE(p.SetValue(9));
    EXPECT_EQ(p.value, 6);
    EXPECT_FALSE(p.SetValue(100)); // clamps to the value already held
    EXPECT_TRUE(p.SetValue(-3));
    EXPECT_EQ(p.value, 2);
}

TEST(CParNTest, IncDecStopAtTheBounds) {
    CParN p(0, 2, 1);
    EXPECT_TRUE(p.Inc());
    EXPECT_EQ(p.value, 2);
    EXPECT_FALSE(p.Inc());
    EXPECT_TRUE(p.Dec());
    EXPECT_TRUE(p.Dec());
    EXPECT_EQ(p.value, 0);
    EXPECT_FALSE(p.Dec());
}

// INT_MIN - 1 and INT_MAX + 1 are undefined in int arithmetic, so a step has to notice the bound
// without forming them in int.
TEST(CParNTest, StepsAtTheIntLimitsDoNotOverflow) {
    CParN lo(INT_MIN, 0, INT_MIN);
    EXPECT_FALSE(lo.Dec());
    EXPECT_EQ(lo.value, INT_MIN);
    CParN hi(0, INT_MAX, INT_MAX);
    EXPECT_FALSE(hi.Inc());
    EXPECT_EQ(hi.value, INT_MAX);
}

// ---------------------------------------------------------------------------
// CParI

TEST(CParITest, DefaultRecord) {
    const CParI p;
    // The outer parentheses keep the macro from splitting its arguments at the commas inside the
    // braces.
    EXPECT_EQ(p, (CParI{1, 10, 1, 1}));
    EXPECT_EQ(p.min, 1);
    EXPECT_EQ(p.max, 10);
    EXPECT_EQ(p.step, 1);
    EXPECT_EQ(p.value, 1);
}

TEST(CParITest, ConstructorLimitsStepAndClampsValue) {
    struct Case {
        int min, max, step, value;
        int wantMax, wantStep, wantValue;
    };
    // The order matters: max is raised to min, the step is limited to max - min, and the value is
    // clamped to the final bounds. For {5, 1, 2, 9} the width becomes 0, so the step turns 0 and
    // the value 5.
    const Case cases[] = {
        {0, 3, 5, 2, 3, 3, 2},     // step limited to the range width
        {0, 10, -2, 5, 10, -2, 5}, // a negative step is kept
        {0, 10, 0, 5, 10, 0, 5},   // so is a zero step
        {5, 1, 2, 9, 5, 0, 5},     // max raised to min: width 0
        {0, 10, 3, 12, 10, 3, 10},
        {INT_MIN, INT_MAX, INT_MAX, 7, INT_MAX, INT_MAX, 7}, // width beyond int
        {INT_MIN, INT_MAX, INT_MIN, 7, INT_MAX, INT_MIN, 7},
    };
    for (const Case& c : cases) {
        const CParI p(c.min, c.max, c.step, c.value);
        EXPECT_EQ(p, (CParI{c.min, c.wantMax, c.wantStep, c.wantValue}))
            << c.min << " " << c.max << " " << c.step << " " << c.value;
    }
}

// StepUp adds the signed step and StepDown subtracts it: 5 + (-2) = 3, then 3 + 2 + 2 = 7.
TEST(CParITest, NegativeStepGoesTheOtherWay) {
    CParI p(0, 10, -2, 5);
    EXPECT_TRUE(p.StepUp());
    EXPECT_EQ(p.value, 3);
    EXPECT_TRUE(p.StepDown());
    EXPECT_TRUE(p.StepDown());
    EXPECT_EQ(p.value, 7);
}

TEST(CParITest, SetStepReportsChange) {
    CParI p(0, 10, 2, 5);
    EXPECT_FALSE(p.SetStep(2));
    EXPECT_TRUE(p.SetStep(4));
    EXPECT_EQ(p.step, 4);
    EXPECT_TRUE(p.SetStep(50));
    EXPECT_EQ(p.step, 10);
    EXPECT_FALSE(p.SetStep(11)); // limited to 10 again
}

TEST(CParITest, SetIsFalseOnlyWhenNothingChanges) {
    const CParI base(0, 10, 2, 5);
    struct Case {
        int min, max, step, value;
        bool changed;
    };
    const Case cases[] = {
        {0, 10, 2, 5, false}, {1, 10, 2, 5, true},  {0, 11, 2, 5, true},  {0, 10, 3, 5, true},
        {0, 10, 2, 6, true},  {0, 10, 20, 5, true}, {0, 10, 2, 50, true}, // clamps to 10: changed
    };
    for (const Case& c : cases) {
        CParI p = base;
        EXPECT_EQ(p.Set(c.min, c.max, c.step, c.value), c.changed)
            << c.min << " " << c.max << " " << c.step << " " << c.value;
        // Comparing with a newly built record holds Set to the constructor's rules, for instance a
        // step of 20 stored as 10.
        EXPECT_EQ(p, CParI(c.min, c.max, c.step, c.value));
    }
    CParI p = base;
    EXPECT_TRUE(p.Set(0, 10, 2, 50));
    EXPECT_FALSE(p.Set(0, 10, 2, 10)); // same record as the clamped one
}

TEST(CParITest, SteppingClampsAndReports) {
    CParI p(0, 10, 3, 8);
    EXPECT_TRUE(p.Step(1));
    EXPECT_EQ(p.value, 10);
    EXPECT_FALSE(p.Step(5));
    EXPECT_FALSE(p.Step(0));
    // Step goes by the sign of its argument, not its size: -7 moves once, from 10 to 7. The three
    // moves after it give 4, 1 and, clamped from -2, 0.
    EXPECT_TRUE(p.Step(-7));
    EXPECT_EQ(p.value, 7);
    EXPECT_TRUE(p.StepDown());
    EXPECT_TRUE(p.StepDown());
    EXPECT_TRUE(p.StepDown());
    EXPECT_EQ(p.value, 0);
    EXPECT_FALSE(p.StepDown());
}

TEST(CParITest, SteppingAtTheIntLimitsDoesNotOverflow) {
    // INT_MAX - 1 plus INT_MAX does not fit into an int, so the sum must be clamped to max without
    // being formed in int.
    CParI up(INT_MIN, INT_MAX, INT_MAX, INT_MAX - 1);
    EXPECT_TRUE(up.StepUp());
    EXPECT_EQ(up.value, INT_MAX);
    EXPECT_FALSE(up.StepUp());
    CParI down(INT_MIN, INT_MAX, INT_MAX, INT_MIN + 1);
    EXPECT_TRUE(down.StepDown());
    EXPECT_EQ(down.value, INT_MIN);
    EXPECT_FALSE(down.StepDown());
    // INT_MIN has no positive counterpart in int, so StepDown cannot simply negate the step and
    // add it.
    CParI neg(INT_MIN, INT_MAX, INT_MIN, 0);
    EXPECT_TRUE(neg.StepUp()); // 0 + INT_MIN
    EXPECT_EQ(neg.value, INT_MIN);
    EXPECT_TRUE(neg.StepDown()); // INT_MIN - INT_MIN
    EXPECT_EQ(neg.value, 0);
    EXPECT_TRUE(neg.StepDown()); // 0 - INT_MIN, beyond int: clamped
    EXPECT_EQ(neg.value, INT_MAX);
}

// ---------------------------------------------------------------------------
// CParD

TEST(CParDTest, DefaultRecord) {
    const CParD p;
    EXPECT_EQ(p.min, 0.0);
    EXPECT_EQ(p.max, 10.0);
    EXPECT_EQ(p.steps, 10);
    EXPECT_EQ(p.value, 1.0);
}

TEST(CParDTest, StepsFromStepSize) {
    struct Case {
        double min, max, stepSize, value;
        double wantMax;
        int wantSteps;
        double wantValue;
    };
    // The record holds a whole number of intervals, the width divided by the step size and
    // rounded: 10 / 0.25 gives 40. A zero, negative or tiny step size leaves one interval across
    // the range, whereas a range with no usable width gets 0 steps.
    const Case cases[] = {
        {0, 10, 0.25, 1.0, 10, 40, 1.0},
        {0, 10, 0, 1.0, 10, 1, 1.0},
        {0, 10, 20, 1.0, 10, 1, 1.0},
        {5, 5, 1, 7, 5, 0, 5},
        {0, 10, -1, 1.0, 10, 1, 1.0},
        {0, 10, 1e-10, 1.0, 10, 1, 1.0},
        {0, 10, 3, 1.0, 10, 3, 1.0},       // 3.33 intervals round to 3
        {0, 10, 4, 1.0, 10, 3, 1.0},       // 2.5 rounds up to 3
        {0, 1e-10, 1e-11, 0, 1e-10, 0, 0}, // too narrow to step
        {3, 1, 1, 0, 3, 0, 3},             // max raised to min
        {0, 10, 10, 1.0, 10, 1, 1.0},      // the whole range is one step
    };
    for (const Case& c : cases) {
        const CParD p(c.min, c.max, c.stepSize, c.value);
        EXPECT_EQ(p.min, c.min);
        EXPECT_EQ(p.max, c.wantMax);
        EXPECT_EQ(p.steps, c.wantSteps) << c.min << " " << c.max << " " << c.stepSize;
        EXPECT_EQ(p.value, c.wantValue);
    }
}

TEST(CParDTest, StepCountSaturatesInsteadOfOverflowing) {
    // 1e300 / 1e-8 does not fit into an int.
    const CParD wide(0.0, 1e300, 1e-8, 0.0);
    EXPECT_EQ(wide.steps, INT_MAX);
    CParD p(0.0, 10.0, 1.0, 0.0);
    EXPECT_TRUE(p.Set(-1e200, 1e200, 1.0, 0.0));
    EXPECT_EQ(p.steps, INT_MAX);
    EXPECT_FALSE(p.SetStep(2.0)); // still saturated

    // Stepping on the saturated grid moves by one interval and stays finite.
    CParD w = wide;
    EXPECT_TRUE(w.StepUp());
    EXPECT_GT(w.value, 0.0);
    EXPECT_TRUE(std::isfinite(w.value));
    // From max the grid index is INT_MAX - 1, and the width times that index, about 2e309, is
    // beyond the largest double. The position must therefore be computed without that product; an
    // infinite result would fail the comparison after StepDown.
    EXPECT_TRUE(w.SetValue(1e300));
    EXPECT_TRUE(w.StepDown());
    EXPECT_LT(w.value, 1e300);
    EXPECT_TRUE(w.StepUp());
    EXPECT_EQ(w.value, 1e300);
    EXPECT_FALSE(w.StepUp());
}

TEST(CParDTest, RangeTooWideToRepresentCannotBeStepped) {
    // max - min overflows to infinity: the grid cannot be computed.
    CParD p(-1e308, 1e308, 1.0, 0.0);
    // The count is 0 here, not INT_MAX as for a finite width with too many intervals, because
    // there is no finite interval to move by.
    EXPECT_EQ(p.steps, 0);
    EXPECT_FALSE(p.StepUp());
    EXPECT_FALSE(p.StepDown());
    EXPECT_EQ(p.value, 0.0);
}

TEST(CParDTest, SteppingOnFortyIntervals) {
    struct Case {
        double start;
        int sign;
        double want;
        bool changed;
    };
    // A value off the grid moves by one interval and takes the nearest grid point: 1.1 + 0.25 =
    // 1.35 gives 1.25, and 1.1 - 0.25 = 0.85 gives 0.75, not 1.0. The 1e-12 rows show that
    // rounding noise around 1.25 neither costs nor adds a step.
    const Case cases[] = {
        {1.0, 1, 1.25, true},          {1.0, -1, 0.75, true},         {1.1, 1, 1.25, true},
        {1.1, -1, 0.75, true},         {0.1, -1, 0.0, true},          {9.9, 1, 10.0, true},
        {10.0, 1, 10.0, false},        {0.0, -1, 0.0, false},         {0.0, 1, 0.25, true},
        {10.0, -1, 9.75, true},        {1.0, 0, 1.0, false},          {1.25 + 1e-12, 1, 1.5, true},
        {1.25 - 1e-12, -1, 1.0, true}, {1.25 + 1e-12, -1, 1.0, true}, {1.25 - 1e-12, 1, 1.5, true},
        {9.8, 1, 10.0, true}, // 9.8 + 0.25 lies past 9.75+
    };
    for (const Case& c : cases) {
        CParD p(0.0, 10.0, 0.25, c.start);
        ASSERT_EQ(p.steps, 40);
        EXPECT_EQ(p.Step(c.sign), c.changed) << c.start << " sign " << c.sign;
        EXPECT_EQ(p.value, c.want) << c.start << " sign " << c.sign;
    }
}

TEST(CParDTest, SteppedValuesLieOnTheGrid) {
    // From any value inside the range one step lands on a grid point.
    const double min = -3.0, max = 7.5;
    CParD proto(min, max, 0.7, min);
    const int n = proto.steps;
    const double d = max - min;
    for (int i = 0; i <= 1000; ++i) {
        const double start = min + d * i / 1000.0;
        for (int sign : {-1, 1}) {
            CParD p = proto;
            p.SetValue(start);
            p.Step(sign);
            bool onGrid = false;
            for (int k = 0; k <= n && !onGrid; ++k) {
                // The comparison is exact, so the order of operations matters. The ends come
                // straight from min and max because the formula could miss them by a rounding
                // error.
                const double g = k == 0 ? min : (k == n ? max : d * k / n + min);
                onGrid = p.value == g;
            }
            EXPECT_TRUE(onGrid) << start << " sign " << sign << " -> " << p.value;
            if (sign > 0) {
                EXPECT_GE(p.value, start);
            } else {
                EXPECT_LE(p.value, start);
            }
            // The nearest grid point is up to half an interval away and the step adds a whole one,
            // so a move covers at most 1.5 intervals, here 1.05; the rest is room for rounding.
            EXPECT_LE(std::abs(p.value - start), 1.501 * d / n + 1e-12);
        }
    }
}

TEST(CParDTest, ZeroStepsNeverStepButSetValueStillClamps) {
    CParD p(5.0, 5.0, 1.0, 7.0);
    EXPECT_FALSE(p.StepUp());
    EXPECT_FALSE(p.StepDown());
    EXPECT_FALSE(p.Step(1));
    EXPECT_EQ(p.value, 5.0);
    EXPECT_FALSE(p.SetValue(6.0));

    CParD q(0.0, 10.0, 1.0, 4.0);
    // Writing the field directly leaves a wide range with no intervals: the count alone blocks
    // stepping, while SetValue still works from min and max.
    q.steps = 0;
    EXPECT_FALSE(q.Step(1));
    EXPECT_FALSE(q.Step(-1));
    EXPECT_TRUE(q.SetValue(12.0));
    EXPECT_EQ(q.value, 10.0);
}

TEST(CParDTest, SetValueComparesExactly) {
    CParD p(0.0, 1.0, 0.1, 0.5);
    EXPECT_FALSE(p.SetValue(0.5));
    // The next double above 0.5 already counts as a change; no tolerance swallows small edits.
    EXPECT_TRUE(p.SetValue(std::nextafter(0.5, 1.0)));
    EXPECT_TRUE(p.SetValue(-1.0));
    EXPECT_EQ(p.value, 0.0);
    EXPECT_FALSE(p.SetValue(-2.0));
}

TEST(CParDTest, SetIsFalseOnlyWhenNothingChanges) {
    const CParD base(0.0, 10.0, 0.25, 1.0);
    struct Case {
        double min, max, stepSize, value;
        bool changed;
    };
    // Records compare by interval count, not by the step size passed in: 10 / 0.2501 is about
    // 39.98 and rounds to 40 as well.
    const Case cases[] = {
        {0, 10, 0.25, 1.0, false}, {0, 10, 0.2501, 1.0, false}, // still 40 intervals
        {1, 10, 0.25, 1.0, true},  {0, 11, 0.25, 1.0, true},
        {0, 10, 0.5, 1.0, true},   {0, 10, 0.25, 2.0, true},
    };
    for (const Case& c : cases) {
        CParD p = base;
        EXPECT_EQ(p.Set(c.min, c.max, c.stepSize, c.value), c.changed)
            << c.min << " " << c.max << " " << c.stepSize << " " << c.value;
        EXPECT_EQ(p, CParD(c.min, c.max, c.stepSize, c.value));
    }
}

TEST(CParDTest, SetStepReportsChangeOfTheCount) {
    CParD p(0.0, 10.0, 0.25, 1.0);
    EXPECT_FALSE(p.SetStep(0.2501));
    EXPECT_TRUE(p.SetStep(0.5));
    EXPECT_EQ(p.steps, 20);
    EXPECT_EQ(p.value, 1.0); // the value is not snapped
}

// A value that is not a number, or infinite, reaches the setters from files:
// it must change nothing and report no change.
TEST(CParDTest, NonFiniteArgumentsToSettersChangeNothing) {
    const CParD base(0.0, 10.0, 0.25, 1.0);
    for (double bad : {kNaN, kInf, -kInf}) {
        CParD p = base;
        EXPECT_FALSE(p.SetValue(bad)) << bad;
        EXPECT_EQ(p, base);
        EXPECT_FALSE(p.SetStep(bad)) << bad;
        EXPECT_EQ(p, base);
        // The good value 2.0 differs from the 1.0 in base, so a Set that stored it before
        // rejecting the bad argument would fail the comparison below.
        EXPECT_FALSE(p.Set(bad, 10.0, 0.25, 2.0)) << bad;
        EXPECT_FALSE(p.Set(0.0, bad, 0.25, 2.0)) << bad;
        EXPECT_FALSE(p.Set(0.0, 10.0, bad, 2.0)) << bad;
        EXPECT_FALSE(p.Set(0.0, 10.0, 0.25, bad)) << bad;
        EXPECT_EQ(p, base);
    }
}

TEST(CParDTest, ConstructorFallsBackForNonFiniteArguments) {
    struct Case {
        double min, max, stepSize, value;
        double wantMin, wantMax;
        int wantSteps;
        double wantValue;
    };
    // A constructor cannot refuse its arguments, so it replaces them. With min NaN and max 10, min
    // becomes 10, the width is 0, steps is 0 and the value 5 is clamped to 10. An infinite value
    // goes to min like NaN, and is not clamped to max.
    const Case cases[] = {
        {kNaN, 10, 1, 5, 10, 10, 0, 10},                               // min takes the other bound
        {-kInf, 10, 1, 5, 10, 10, 0, 10}, {0, kInf, 1, 5, 0, 0, 0, 0}, // max takes min
        {0, kNaN, 1, 5, 0, 0, 0, 0},      {kNaN, kNaN, 1, 5, 0, 0, 0, 0}, // no finite bound: 0
        {0, 10, kNaN, 5, 0, 10, 1, 5}, // unusable step size: one interval
        {0, 10, kInf, 5, 0, 10, 1, 5},    {0, 10, 1, kNaN, 0, 10, 10, 0}, // value falls back to min
        {0, 10, 1, kInf, 0, 10, 10, 0},
    };
    for (const Case& c : cases) {
        const CParD p(c.min, c.max, c.stepSize, c.value);
        EXPECT_EQ(p.min, c.wantMin);
        EXPECT_EQ(p.max, c.wantMax);
        EXPECT_EQ(p.steps, c.wantSteps);
        EXPECT_EQ(p.value, c.wantValue);
        EXPECT_TRUE(std::isfinite(p.min) && std::isfinite(p.max) && std::isfinite(p.value));
    }
}

// Walk up from min to max and back: every value is a grid point, the count of
// moves equals steps and both ends are reached exactly.
void ExpectWalk(const CParD& proto) {
    const int n = proto.steps;
    const double d = proto.max - proto.min;
    ASSERT_GT(n, 0);
    CParD p = proto;
    p.SetValue(p.min);
    int count = 0;
    while (p.StepUp()) {
        ++count;
        // Ends the loop if StepUp keeps reporting a change without ever reaching max.
        ASSERT_LE(count, n);
        const double k = count;
        EXPECT_EQ(p.value, count == n ? p.max : d * k / n + p.min) << "up " << count;
    }
    EXPECT_EQ(count, n);
    EXPECT_EQ(p.value, p.max);
    count = 0;
    while (p.StepDown()) {
        ++count;
        ASSERT_LE(count, n);
        // The index still counts from min, so the way down must produce the very same doubles as
        // the way up.
        const double k = n - count;
        EXPECT_EQ(p.value, count == n ? p.min : d * k / n + p.min) << "down " << count;
    }
    EXPECT_EQ(count, n);
    EXPECT_EQ(p.value, p.min);
}

TEST(CParDTest, WalkCoversTheGrid) {
    // The range in steps of 0.01 takes 127315 moves each way, so an error that built up from move
    // to move would break the exact comparisons.
    const std::vector<CParD> records = {
        CParD(),
        CParD(0.0, 10.0, 0.25, 1.0),
        CParD(-1.0, 1.0, 0.001, 0.0),
        CParD(0.1, 0.7, 0.1, 0.1), // step sizes that are not binary fractions
        CParD(-273.15, 1000.0, 0.01, 0.0),
        CParD(0.0, 1.0, 1.0, 0.0), // a single interval
    };
    for (const CParD& r : records) {
        // Failures inside ExpectWalk carry the helper's own line, so the trace is what names the
        // record.
        SCOPED_TRACE(testing::Message() << r.min << ".." << r.max << " in " << r.steps);
        ExpectWalk(r);
    }
}
