#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <numeric>
#include <set>
#include <vector>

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

// The draws follow from the generator's bits by our own arithmetic alone, so these numbers are the
// same on every standard library (they were worked out apart from this code, from the generator's
// definition). A change here changes every seeded course of the game.
TEST(Random, ASeedGivesTheSameNumbersEverywhere) {
    {
        // The generator itself: the standard's check value, its 10000th output from seed 5489.
        std::mt19937_64 g(5489);
        g.discard(9999);
        EXPECT_EQ(g(), 9981545732273789042ull);
    }
    struct IntCase {
        uint64_t seed;
        int a, b;
        std::array<int, 8> draws;
    };
    const IntCase ints[] = {
        {2024, 0, 100, {61, 79, 26, 33, 0, 14, 93, 56}},
        {2024, -5, 7, {2, 4, -2, -1, -5, -4, 6, 1}},
        // A span of 3 * 2^30: a quarter of the draws are rejected and made again.
        {31,
         INT_MIN,
         1 << 30,
         {-782910947, -1096483985, -629865373, -1598914386, 242112038, 978095769, -72377934, 435063144}},
    };
    for (const IntCase& c : ints) {
        SCOPED_TRACE(testing::Message() << "seed " << c.seed << " [" << c.a << ", " << c.b << ")");
        Random r(c.seed);
        for (int want : c.draws) EXPECT_EQ(r.range(c.a, c.b), want);
    }

    Random f(7);
    for (float want : {1.5175411701202393f, 2.2972049713134766f, -1.0303430557250977f, 2.067652702331543f})
        EXPECT_EQ(f.range(-1.5f, 2.5f), want);

    Random s(99);
    std::vector<int> deck(10);
    std::iota(deck.begin(), deck.end(), 0);
    s.shuffle(deck.begin(), deck.end());
    EXPECT_EQ(deck, (std::vector<int>{1, 9, 6, 7, 2, 3, 0, 5, 8, 4}));
}

TEST(Random, RealDrawsLieOnTheGridOfTheUnitInterval) {
    Random r(5);
    for (int i = 0; i < 1000; ++i) {
        const float t = r.value01() * float(1 << 24);
        ASSERT_EQ(t, float(int(t))) << "not a point of the 2^24 grid";
    }
}

// Loose checks with fixed seeds: each result of a small range comes up about as often as the
// others, and a span near 2^32, where a plain modulo or a multiply without the rejection would
// favour some results by half, is even too.
TEST(Random, IntDrawsAreUnbiased) {
    {
        Random r(17);
        std::array<int, 6> count{};
        for (int i = 0; i < 60000; ++i) ++count[size_t(r.range(0, 6))];
        for (int c : count) EXPECT_NEAR(c, 10000, 400);
    }
    {
        // [INT_MIN, 2^30) spans 3 * 2^30: modulo would put half the draws in the lowest third;
        // multiplying without rejecting would put half of them on multiples of 3.
        Random r(23);
        std::array<int, 3> third{}, residue{};
        const int64_t span = int64_t(3) << 30;
        for (int i = 0; i < 30000; ++i) {
            const int64_t k = int64_t(r.range(INT_MIN, 1 << 30)) - INT_MIN;
            ASSERT_GE(k, 0);
            ASSERT_LT(k, span);
            ++third[size_t(k / (int64_t(1) << 30))];
            ++residue[size_t(k % 3)];
        }
        for (int c : third) EXPECT_NEAR(c, 10000, 400);
        for (int c : residue) EXPECT_NEAR(c, 10000, 400);
    }
}

TEST(Random, ShuffleIsAPermutationAndReachesEveryOrder) {
    Random r(3);
    std::set<std::array<int, 3>> orders;
    for (int i = 0; i < 600; ++i) {
        std::array<int, 3> a{0, 1, 2};
        r.shuffle(a.begin(), a.end());
        std::array<int, 3> sorted = a;
        std::sort(sorted.begin(), sorted.end());
        ASSERT_EQ(sorted, (std::array<int, 3>{0, 1, 2}));
        orders.insert(a);
    }
    EXPECT_EQ(orders.size(), 6u);
    std::vector<int> none, one{4};
    r.shuffle(none.begin(), none.end());
    r.shuffle(one.begin(), one.end());
    EXPECT_EQ(one, std::vector<int>{4});
}
