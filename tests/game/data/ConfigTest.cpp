/*
 * Pins the arithmetic and default values of the game's data types with small hand-worked tables.
 * Level growth comes in two forms: getPoint adds up tier by tier and also drives the hero curves,
 * while WeaponCurve counts all levels at the tier reached. The rest covers how amounts are shown,
 * what a fresh wave holds and which levels have a boss.
 */
#include <gtest/gtest.h>

#include <climits>

#include "game/data/FormatCoin.h"
#include "game/data/GameConfig.h"
#include "game/data/HeroData.h"
#include "game/data/MissionData.h"
#include "game/data/WeaponCurve.h"

using namespace game;

TEST(GetPoint, TieredSum) {
    const std::vector<int> a{5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
    struct Case {
        int level, want;
    };
    // A tier spans ten levels and adds its own gain per level: level 11 is 10 * 5 + 6 = 56. Level
    // 100 uses up the ten tiers, 10 * 95 = 950, and level 101 repeats the last gain for 964. Zero
    // and negative levels add nothing.
    for (auto c : {Case{-3, 0}, {0, 0}, {1, 5}, {10, 50}, {11, 56}, {100, 950}, {101, 964}}) {
        EXPECT_EQ(GameConfig::getPoint(c.level, a), c.want) << "level " << c.level;
    }
}

TEST(GetPoint, HugeLevelsSaturateInsteadOfOverflowing) {
    const std::vector<int> a(10, 1000);
    // The true sum is far outside int, so the result stops at the limit on the side of the gain's
    // sign.
    EXPECT_EQ(GameConfig::getPoint(INT_MAX, a), INT_MAX);
    EXPECT_EQ(GameConfig::getPoint(INT_MAX, std::vector<int>(10, -1000)), INT_MIN);
    // Level 2^31-1 with gains of 1 is an exact, representable sum.
    EXPECT_EQ(GameConfig::getPoint(INT_MAX, std::vector<int>(10, 1)), INT_MAX);
}

TEST(GetPoint, ShortOrEmptyArraysNeverReadPastTheEnd) {
    EXPECT_EQ(GameConfig::getPoint(25, {}), 0);
    EXPECT_EQ(GameConfig::getPoint(25, {1, 2}), 10 * 1 + 15 * 2);  // tiers past the end repeat the last
}

TEST(NumberDisplay, CompactAmounts) {
    struct Case {
        int num;
        const char* want;
    };
    // The one decimal is cut, not rounded: 1099 stays 1.0K and 999999 stays 999.9K instead of
    // reaching 1.0M. Negative amounts are printed in full.
    for (auto c : {Case{999, "999"},
                   {1000, "1.0K"},
                   {1099, "1.0K"},
                   {1250, "1.2K"},
                   {999999, "999.9K"},
                   {1000000, "1.0M"},
                   {25400000, "25.4M"},
                   {999999999, "999.9M"},
                   {1000000000, "1.0B"},
                   {INT_MAX, "2.1B"},
                   {-5, "-5"},
                   {0, "0"},
                   {INT_MIN, "-2147483648"}}) {
        EXPECT_EQ(FormatCoin::NumberDisplay(c.num), c.want) << c.num;
    }
}

TEST(FormatCoin, DigitGrouping) {
    struct Case {
        const char* in;
        const char* want;
    };
    // Groups of three are counted from the right by character, so the text needn't be digits.
    for (auto c : {Case{"1234567", "1.234.567"},
                   {"1000", "1.000"},
                   {"123", "123"},
                   {"", ""},
                   {"123456", "123.456"},
                   {"abcdefg", "a.bcd.efg"}}) {
        EXPECT_EQ(GameConfig::formatCoin(c.in), c.want) << c.in;
    }
}

TEST(WeaponCurve, EveryLevelCountsAtTheCurrentTier) {
    const std::vector<int> up{2, 3};
    struct Case {
        int level, shows, next;
    };
    // Level 9 is 10 + 9 * 2 = 28, while level 10 recounts all its levels at the second gain, 10 +
    // 10 * 3 = 40. The next value adds a single step at the next level's tier: 28 + 3 = 31.
    for (auto c : {Case{0, 10, 12}, {9, 28, 31}, {10, 40, 43}, {25, 85, 88}}) {
        EXPECT_EQ(WeaponCurve::damageAt(10, up, c.level), c.shows) << "level " << c.level;
        EXPECT_EQ(WeaponCurve::nextDamageAt(10, up, c.level), c.next) << "level " << c.level;
    }
    EXPECT_EQ(WeaponCurve::damageAt(10, up, INT_MAX), INT_MAX);
    EXPECT_EQ(WeaponCurve::damageAt(10, {}, 50), 10);
}

TEST(HeroCurves, LevelZeroIsTheBaseAndUpgradesShareThePriceTiers) {
    HeroInfo h;
    h.dameBefore = 50;
    h.hpBefore = 500;
    h.coinUpdateBefore = 100;
    h.addPointDame = {5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
    h.addPointHp = std::vector<int>(10, 25);
    h.addCoin = std::vector<int>(10, 20);
    EXPECT_EQ(h.damageAt(0), 50);
    EXPECT_EQ(h.hpAt(0), 500);
    // The bonus is getPoint's 56 for level 11 on top of the base 50.
    EXPECT_EQ(h.damageAt(11), 50 + 56);
    EXPECT_EQ(h.hpAt(4), 600);
    EXPECT_EQ(h.upgradePriceAt(3), 160);
    EXPECT_EQ(HeroInfo().addCoin.size(), 10u);
}

TEST(EnemyTurn, ANewWaveHoldsOneEmptySlot) {
    EnemyTurn t;
    ASSERT_EQ(t.enemyMissions.size(), 1u);
    EXPECT_EQ(t.enemyMissions[0].hp, 0);
    EXPECT_EQ(t.enemyMissions[0].enemyName, EnemyName::darkMan);
    EXPECT_EQ(t.obstacles, Obstacles::none);
}

TEST(MissionData, EveryFifthLevelIsABossLevel) {
    // The argument is a zero-based index, so 4 is the fifth level and 0 the first.
    EXPECT_TRUE(MissionData::isBossLevel(4));
    EXPECT_FALSE(MissionData::isBossLevel(5));
    EXPECT_TRUE(MissionData::isBossLevel(49));
    EXPECT_FALSE(MissionData::isBossLevel(0));
}
