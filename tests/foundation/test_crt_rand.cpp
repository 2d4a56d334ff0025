/*
 * Pins CCrtRand to the exact numbers that belong to a seed, so that a change in its arithmetic
 * shows at once. The tests compare first draws with fixed values, replay a seed, and check the
 * limits and the mean of a long run.
 */
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/CCrtRand.h"

namespace korvel {
namespace {

TEST(CCrtRandTest, FirstValuesAfterSeedingWithOne) {
    const std::vector<int> expected = {41, 18467, 6334, 26500, 19169};
    CCrtRand seeded;
    seeded.Seed(1);
    CCrtRand fresh; // unseeded: as if seeded with 1
    CCrtRand constructed(1);
    for (int v : expected) {
        EXPECT_EQ(seeded.Next(), v);
        EXPECT_EQ(fresh.Next(), v);
        EXPECT_EQ(constructed.Next(), v);
    }
}

TEST(CCrtRandTest, ReseedingRestartsTheSequence) {
    CCrtRand r(12345);
    std::vector<int> first;
    for (int i = 0; i < 20; ++i) {
        first.push_back(r.Next());
    }
    r.Seed(12345);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(r.Next(), first[static_cast<std::size_t>(i)]);
    }
    // Seed 0: the first state is the increment itself, 2531011 >> 16 = 38.
    r.Seed(0);
    EXPECT_EQ(r.Next(), 38);
}

TEST(CCrtRandTest, ValuesSpanZeroTo32767) {
    CCrtRand r(1);
    int lo = CCrtRand::kMax;
    int hi = 0;
    double sum = 0.0;
    // That is about six draws on average for each of the 32768 values, enough for both ends to
    // turn up; the fixed seed makes the outcome the same in every run.
    constexpr int kDraws = 200000;
    for (int i = 0; i < kDraws; ++i) {
        const int v = r.Next();
        ASSERT_GE(v, 0);
        ASSERT_LE(v, CCrtRand::kMax);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        sum += v;
    }
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 32767);
    EXPECT_NEAR(sum / kDraws, 16383.5, 100.0);
}

} // namespace
} // namespace korvel
