// The step grid of the coordinate spin: half away from zero, also for values read back from
// radians, then the given number of steps.

#include "app/CGScCtrlBars.h"
#include "foundation/SunTime.h"

#include <gtest/gtest.h>

namespace korvel {
namespace {

TEST(SnapToStep, RoundsHalfAwayFromZeroThenSteps) {
    struct Case {
        double v;
        double step;
        int delta;
        double expected;
    };
    const Case cases[] = {
        {0.4, 1.0, 1, 1.0},
        {0.5, 1.0, 0, 1.0},
        {-0.5, 1.0, 0, -1.0},
        {359.0, 3.0, 1, 363.0},
        {1.5, 3.0, -1, 0.0},
        {-1.5, 3.0, 1, 0.0},
        {2.49, 1.0, -1, 1.0},
        {1e12 + 0.5, 1.0, 0, 1e12 + 1.0},
        // 1.5 degrees through radians lies a hair below half a step of 3.
        {RadToDeg(DegToRad(1.5)), 3.0, -1, 0.0},
        {RadToDeg(DegToRad(-4.5)), 3.0, 0, -6.0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(CGScCtrlBars::SnapToStep(c.v, c.step, c.delta), c.expected)
            << c.v << " / " << c.step << " + " << c.delta;
}

} // namespace
} // namespace korvel
