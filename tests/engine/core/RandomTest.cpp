/*
 * Checks the random draws: integer ranges leave out their upper end, real ranges may include it,
 * and equal seeds give equal sequences. The seeds are fixed, so a run repeats exactly.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "engine/core/Random.h"

using namespace engine;

TEST(Random, IntDrawsCoverTheHalfOpenRange) {
    Random r(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = r.range(3, 8);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 8);
        seen.insert(v);
    }
    EXPECT_EQ(seen, (std::set<int>{3, 4, 5, 6, 7}));
    EXPECT_EQ(r.range(-2, -1), -2);
}

TEST(Random, EmptyOrReversedIntRangeGivesTheLowerBound) {
    Random r(7);
    EXPECT_EQ(r.range(5, 5), 5);
    EXPECT_EQ(r.range(9, 2), 9);
}

// INT_MAX - INT_MIN is 2^32 - 1, which no 32-bit int holds, so the width cannot be worked out in
// int.
TEST(Random, TheWidestIntRangeDoesNotOverflow) {
    Random r(3);
    bool negative = false, positive = false;
    for (int i = 0; i < 200; ++i) {
        int v = r.range(INT_MIN, INT_MAX);
        ASSERT_LT(v, INT_MAX);
        negative |= v < 0;
        positive |= v > 0;
    }
    EXPECT_TRUE(negative && positive);
}

TEST(Random, RealDrawsStayInTheClosedRange) {
    Random r(11);
    float lo = 1e9f, hi = -1e9f;
    for (int i = 0; i < 5000; ++i) {
        float v = r.range(-1.5f, 2.5f);
        ASSERT_GE(v, -1.5f);
        ASSERT_LE(v, 2.5f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    // The range is 4 wide, so about 125 of 5000 even draws fall within 0.1 of each end.
    EXPECT_LT(lo, -1.4f);
    EXPECT_GT(hi, 2.4f);
    EXPECT_EQ(r.range(4.f, 4.f), 4.f);
    for (int i = 0; i < 100; ++i) {
        float v = r.value01();
        ASSERT_TRUE(v >= 0.f && v <= 1.f);
    }
}

TEST(Random, TheSameSeedGivesTheSameDraws) {
    Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 50; ++i) {
        int x = a.range(0, 1000);
        ASSERT_EQ(x, b.range(0, 1000));
        ASSERT_EQ(a.range(0.f, 1.f), b.range(0.f, 1.f));
        differs |= x != c.range(0, 1000);
        // The result is dropped: c makes this draw so that all three generators go through the
        // same calls.
        c.range(0.f, 1.f);
    }
    EXPECT_TRUE(differs);
    a.seed(5);
    b.seed(5);
    EXPECT_EQ(a.range(0, 1 << 30), b.range(0, 1 << 30));
}
