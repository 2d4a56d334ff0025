// The drawing-time rule: with shadows every drawing is timed, and a drawing that took
// more than 500 ms makes the next one show the wait cursor.

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "render/gl/CDrawTimer.h"

namespace korvel::test {
namespace {

struct TimerFixture : ::testing::Test {
    CDrawTimer MakeTimer() {
        return CDrawTimer([this] { return now; }, [this](bool on) { cursor.push_back(on); });
    }
    // One drawing that takes ms with the shadows option as given; returns the flag.
    bool Draw(CDrawTimer& t, bool shadows, std::uint64_t ms) {
        t.Begin(shadows, slow);
        now += ms;
        slow = t.End(slow);
        return slow;
    }
    std::uint64_t now = 1000;
    bool slow = false;
    std::vector<bool> cursor;
};

TEST(DrawTimerRule, MoreThan500Milliseconds) {
    EXPECT_FALSE(CDrawTimer::IsSlow(0));
    EXPECT_FALSE(CDrawTimer::IsSlow(500));
    EXPECT_TRUE(CDrawTimer::IsSlow(501));
}

TEST_F(TimerFixture, SlowDrawingShowsTheWaitCursorNextTime) {
    CDrawTimer t = MakeTimer();
    EXPECT_FALSE(Draw(t, true, 500));
    EXPECT_TRUE(cursor.empty());
    EXPECT_TRUE(Draw(t, true, 501));
    EXPECT_TRUE(cursor.empty()); // this drawing did not know yet
    EXPECT_EQ(t.LastElapsedMs(), 501u);
    // The next drawing shows the cursor and, being quick, clears the flag.
    EXPECT_FALSE(Draw(t, true, 20));
    EXPECT_EQ(cursor, (std::vector<bool>{true, false}));
    EXPECT_FALSE(Draw(t, true, 20));
    EXPECT_EQ(cursor.size(), 2u);
}

TEST_F(TimerFixture, DrawingsWithoutShadowsNeitherReadNorChangeTheFlag) {
    CDrawTimer t = MakeTimer();
    EXPECT_TRUE(Draw(t, true, 900));
    EXPECT_TRUE(Draw(t, false, 10)); // untimed: the flag stays, no cursor
    EXPECT_TRUE(cursor.empty());
    EXPECT_FALSE(t.Timed());
    slow = false;
    EXPECT_FALSE(Draw(t, false, 5000));
}

TEST_F(TimerFixture, ScopeWritesTheFlag) {
    CDrawTimer t = MakeTimer();
    {
        CDrawTimingScope scope(t, true, slow);
        EXPECT_TRUE(t.Running());
        now += 750;
    }
    EXPECT_TRUE(slow);
    EXPECT_FALSE(t.Running());
    {
        CDrawTimingScope scope(t, true, slow);
        EXPECT_TRUE(t.CursorShown());
        now += 1;
    }
    EXPECT_FALSE(slow);
    EXPECT_EQ(cursor, (std::vector<bool>{true, false}));
}

TEST_F(TimerFixture, ClockThatWrapsStillGivesTheElapsedTime) {
    CDrawTimer t = MakeTimer();
    now = UINT64_MAX - 100;
    t.Begin(true, false);
    now = 450; // 551 ms later, past the wrap
    EXPECT_TRUE(t.End(false));
    EXPECT_EQ(t.LastElapsedMs(), 551u);
}

TEST(DrawTimerNoHooks, WorksWithoutClockOrCursor) {
    CDrawTimer t({}, {});
    t.Begin(true, true);
    EXPECT_FALSE(t.End(true));
    // End without Begin keeps the flag.
    EXPECT_TRUE(t.End(true));
    EXPECT_FALSE(t.End(false));
}

} // namespace
} // namespace korvel::test
