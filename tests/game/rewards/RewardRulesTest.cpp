/*
 * Checks the rules for the gift week, the prize wheel, achievement tiers, the video multiplier,
 * the gift ladder and the rating prompt, without any screen. Dates are passed in as values or
 * through a fake clock set to 3 March 2027, so results do not depend on the real day. Each test
 * builds its own data or in-memory store, so the tests can run in any order. Inside a test,
 * though, later steps often rely on what earlier calls wrote into the same object.
 */
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <random>

#include "engine/platform/DeviceClock.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "game/rewards/AchievementRules.h"
#include "game/rewards/GiftCalendar.h"
#include "game/rewards/RewardRules.h"
#include "game/rewards/WheelRules.h"

using namespace game;
using engine::LocalDateTime;
using T = TypeOfDaily;

namespace {

// 2027-03-01 is a Monday.
LocalDateTime march(int day) { return LocalDateTime{2027, 3, day, 10, 0, 0}; }

// Pulls out just the seven states, Monday first, so a whole week can be compared in one check
// without the dates.
std::array<T, 7> states(const DailyGiftData& d) {
    std::array<T, 7> s{};
    for (size_t i = 0; i < 7; ++i) s[i] = d.giftDays[i].typeOfDaily;
    return s;
}

}  // namespace

// The slot is the weekday counted from Monday: 3 March is a Wednesday, so it gives slot 2, with
// slots 0 and 1 missed and slots 3 to 6 waiting.
TEST(GiftCalendar, FirstRunLaysOutTheWeekAroundToday) {
    struct Case {
        int day;  // of March 2027
        int slot;
        std::array<T, 7> states;
    } cases[] = {
        {1, 0, {T::Get, T::Wait, T::Wait, T::Wait, T::Wait, T::Wait, T::Wait}},
        {3, 2, {T::Miss, T::Miss, T::Get, T::Wait, T::Wait, T::Wait, T::Wait}},
        {7, 6, {T::Miss, T::Miss, T::Miss, T::Miss, T::Miss, T::Miss, T::Get}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.day);
        DailyGiftData d;
        // A stale week from long ago, with a claimed day: a new week overwrites every slot.
        for (auto& g : d.giftDays) g = {T::Done, 1, 1, 2020};
        EXPECT_EQ(GiftCalendar::layOut(d, march(c.day)), c.slot);
        EXPECT_EQ(states(d), c.states);
        // Monday to Sunday of the same week, in date order.
        for (int i = 0; i < 7; ++i) {
            EXPECT_EQ(d.giftDays[size_t(i)].day, 1 + i) << "slot " << i;
            EXPECT_EQ(d.giftDays[size_t(i)].month, 3);
            EXPECT_EQ(d.giftDays[size_t(i)].year, 2027);
        }
    }
}

// Thursday is slot 3, so the week starts three days earlier, on 28 December, and slot 4 is already
// 1 January 2027. Counting on from Monday's day number without calendar rollover would give day 32
// there.
TEST(GiftCalendar, NewWeekAcrossMonthAndYearEnds) {
    DailyGiftData d;
    GiftCalendar::layOut(d, LocalDateTime{2026, 12, 31, 8, 0, 0});  // a Thursday
    EXPECT_EQ(d.giftDays[0].day, 28);
    EXPECT_EQ(d.giftDays[3].day, 31);
    EXPECT_EQ(d.giftDays[4].day, 1);
    EXPECT_EQ(d.giftDays[4].month, 1);
    EXPECT_EQ(d.giftDays[4].year, 2027);
    EXPECT_EQ(d.giftDays[6].day, 3);
}

// The same data goes through successive calls in one week, so each call must keep what the one
// before left. A passed day still in Wait becomes Miss, while Done and Get survive.
TEST(GiftCalendar, SameWeekKeepsClaimsAndMissesPassedDays) {
    DailyGiftData d;
    GiftCalendar::layOut(d, march(1));
    d.giftDays[0].typeOfDaily = T::Done;  // Monday claimed
    GiftCalendar::layOut(d, march(2));    // Tuesday opened, not claimed
    EXPECT_EQ(states(d), (std::array<T, 7>{T::Done, T::Get, T::Wait, T::Wait, T::Wait, T::Wait, T::Wait}));
    // Thursday: Tuesday left in Get stays claimable for free; Wednesday, never opened, is missed.
    GiftCalendar::layOut(d, march(4));
    EXPECT_EQ(states(d), (std::array<T, 7>{T::Done, T::Get, T::Miss, T::Get, T::Wait, T::Wait, T::Wait}));
    // Claimed today: opening again the same day keeps it claimed.
    d.giftDays[3].typeOfDaily = T::Done;
    GiftCalendar::layOut(d, march(4));
    EXPECT_EQ(d.giftDays[3].typeOfDaily, T::Done);
}

// Adding whole weeks keeps the weekday, so slot 2 is today again and its old Done must not count.
// Five weeks on from 3 March is 7 April, which is why the month is compared too.
TEST(GiftCalendar, AClaimedWeekdayIsClaimableAgainInALaterWeek) {
    for (int weeks : {1, 2, 5}) {
        SCOPED_TRACE(weeks);
        DailyGiftData d;
        GiftCalendar::layOut(d, march(3));
        d.giftDays[2].typeOfDaily = T::Done;
        const LocalDateTime later = march(3).addDays(7 * weeks);
        EXPECT_EQ(GiftCalendar::layOut(d, later), 2);
        EXPECT_EQ(d.giftDays[2].typeOfDaily, T::Get);
        EXPECT_TRUE(d.giftDays[2].day == later.day && d.giftDays[2].month == later.month);
    }
}

TEST(GiftCalendar, BadgeRule) {
    DailyGiftData d;
    EXPECT_TRUE(GiftCalendar::IsActiveDailyGift(d, march(1))) << "first launch";
    GiftCalendar::layOut(d, march(1));
    d.giftDays[0].typeOfDaily = T::Done;
    // Tuesday to Sunday are still in Wait here, so waiting days that lie ahead must not light the
    // badge.
    EXPECT_FALSE(GiftCalendar::IsActiveDailyGift(d, march(1))) << "Monday claimed, nothing else due";
    // Tuesday's slot was never brought up to date (popup not opened): it is still Wait.
    d.giftDays[2].typeOfDaily = T::Done;
    EXPECT_TRUE(GiftCalendar::IsActiveDailyGift(d, march(3))) << "yesterday still waiting";
    // An earlier day left in Get does not light the dot once today is claimed.
    d.giftDays[1].typeOfDaily = T::Get;
    EXPECT_FALSE(GiftCalendar::IsActiveDailyGift(d, march(3)));
    EXPECT_TRUE(GiftCalendar::IsActiveDailyGift(d, march(10))) << "a new week";
    // Thursday's slot is still Wait from the first layout; the check must work on a week that has
    // not been laid out again today.
    EXPECT_TRUE(GiftCalendar::IsActiveDailyGift(d, march(4))) << "today not claimed";
}

// Cell c owns the draws from firstDraw[c] up to, but not including, firstDraw[c + 1]; draws 15 and
// 16 land on cell 1. The ninth entry, 100, only closes the last cell's range.
TEST(WheelRules, EveryDrawLandsOnItsCell) {
    const std::vector<int> percent = LuckyData{}.percent;
    const int firstDraw[] = {0, 15, 17, 37, 42, 60, 70, 92, 100};
    for (int cell = 0; cell < 8; ++cell)
        for (int r = firstDraw[cell]; r < firstDraw[cell + 1]; ++r)
            EXPECT_EQ(WheelRules::getIndex(percent, r), cell) << r;
    // A broken table (refused when content loads) still lands on a cell with a chance.
    EXPECT_EQ(WheelRules::getIndex({10, 20, 0}, 99), 1);
    EXPECT_EQ(WheelRules::getIndex({-5, 0, 50, -50}, 80), 2);
    // An empty table also yields 0, although there is no cell 0 to index.
    EXPECT_EQ(WheelRules::getIndex({}, 3), 0);
}

// The seed fixes the generator's sequence, but the standard leaves the distribution's mapping to
// each library, so exact hit counts may differ between platforms. The half-point tolerance absorbs
// that: for a 22 percent cell the standard deviation over 100000 draws is about 0.13 points.
TEST(WheelRules, ManySeededDrawsFollowTheChances) {
    const std::vector<int> percent = LuckyData{}.percent;
    std::mt19937 rng(1234);
    std::uniform_int_distribution<int> draw(0, 99);
    constexpr int kDraws = 100000;
    std::array<int, 8> hits{};
    for (int i = 0; i < kDraws; ++i) ++hits[size_t(WheelRules::getIndex(percent, draw(rng)))];
    for (size_t c = 0; c < 8; ++c) EXPECT_NEAR(hits[c] * 100.0 / kDraws, percent[c], 0.5) << "cell " << c;
}

TEST(WheelRules, TheWheelEndsTenTurnsOnTheCellsMiddle) {
    const auto slots = LuckyData{}.rotation_slot;
    for (int i = 0; i < 8; ++i) {
        float a = WheelRules::targetAngle(slots, i);
        // Cells are 45 degrees wide, 22.5 reaches the middle, and 3600 is ten full turns in the
        // negative direction. Cell 0 ends at -3577.5 and cell 7 at -3262.5.
        EXPECT_FLOAT_EQ(a, 45.f * i + 22.5f - 3600.f);
    }
}

// The index is the next tier to claim, checked against a fixed count of 60. The text shows the raw
// count, as in 60/10, while the fill stops at 1. An index equal to the number of tiers, or beyond
// it, means done.
TEST(AchievementRules, TiersClaimedInOrder) {
    Achievement a;
    a.achievementInfos = {{10, GemType::Coin, 100}, {50, GemType::Gem, 5}, {100, GemType::Coin, 800}};
    struct Case {
        int index;
        ActionProcess state;
        const char* progress;
        float fill;
        int gift;  // of the next tier, -1 when done
    } cases[] = {
        {0, ActionProcess::get, "60/10", 1.f, 100},
        {1, ActionProcess::get, "60/50", 1.f, 5},
        {2, ActionProcess::wait, "60/100", 0.6f, 800},
        {3, ActionProcess::done, "60/100", 0.6f, -1},  // keeps the last tier's progress
        {7, ActionProcess::done, "60/100", 0.6f, -1},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.index);
        AchievementRow r = AchievementRules::Row(a, c.index, 60);
        EXPECT_EQ(r.state, c.state);
        EXPECT_EQ(r.progress, c.progress);
        EXPECT_FLOAT_EQ(r.fill, c.fill);
        // A finished row has no tier, so it must be tested before its gift is read.
        EXPECT_EQ(r.tier ? r.tier->giftValue : -1, c.gift);
    }
}

// A goal of zero or less cannot be used as a divisor. The bar is then full when the count has
// reached the goal and empty otherwise: -1 of -1 gives 1, -2 of -1 gives 0.
TEST(AchievementRules, FillStaysInRangeForAnyGoal) {
    struct Case {
        int current, goal;
        float fill;
    } cases[] = {{0, 0, 1.f},
                 {5, 0, 1.f},
                 {-1, 0, 0.f},
                 {-1, -1, 1.f},
                 {-2, -1, 0.f},
                 {25, 100, 0.25f},
                 {INT_MAX - 1, INT_MAX, 1.f},
                 {INT_MIN, 10, 0.f},
                 {INT_MAX, 10, 1.f}};
    for (auto& c : cases) {
        float f = AchievementRules::Fill(c.current, c.goal);
        // The bounds are checked exactly, since the tolerance below would let a value slightly
        // above 1 or below 0 pass.
        EXPECT_GE(f, 0.f);
        EXPECT_LE(f, 1.f);
        EXPECT_NEAR(f, c.fill, 1e-6) << c.current << "/" << c.goal;
    }
}

TEST(AchievementRules, BadgeOnWhileAnyRowIsClaimable) {
    AchievementData data;
    Achievement kills;
    kills.target = Target::EnemyKill;
    kills.achievementInfos = {{10, GemType::Coin, 100}, {50, GemType::Coin, 300}};
    Achievement spins;
    spins.target = Target::Spin;
    spins.achievementInfos = {{5, GemType::Gem, 5}};
    data.achievements = {kills, spins};
    GameData profile;
    AchievementDataPrefs prefs;
    EXPECT_FALSE(AchievementRules::IsActiveAchievement(data, prefs, profile));
    // The badge check has a side effect: it fills the records passed to it, which the getCellAchi
    // call further down relies on.
    EXPECT_EQ(prefs.listAchiPrefs.size(), 2u) << "records made for achievements that had none";
    profile.numSpin = 5;
    EXPECT_TRUE(AchievementRules::IsActiveAchievement(data, prefs, profile));
    // This achievement has a single tier, so index 1 is past its end and the five spins no longer
    // count.
    prefs.getCellAchi(1).index = 1;  // the spin achievement is completed
    EXPECT_FALSE(AchievementRules::IsActiveAchievement(data, prefs, profile));
    // Twelve kills pass the first goal of 10, and that tier is still unclaimed, so one claimable
    // row is enough.
    profile.numEnemyKill = 12;
    EXPECT_TRUE(AchievementRules::IsActiveAchievement(data, prefs, profile));
}

// The factor is 4. Four times INT_MAX / 2 would overflow, so the result stops at INT_MAX, and a
// negative amount gives 0.
TEST(RewardRules, VideoMultipliesAndSaturates) {
    EXPECT_EQ(RewardRules::multiplied(40), 160);
    EXPECT_EQ(RewardRules::multiplied(INT_MAX / 2), INT_MAX);
    EXPECT_EQ(RewardRules::multiplied(-3), 0);
}

TEST(RewardRules, LadderCountsPerDay) {
    engine::MemoryPreferenceStore store;
    engine::FakeDeviceClock clock(march(3));
    EXPECT_EQ(RewardRules::ladderIndex(store, clock), 0) << "first opening";
    EXPECT_EQ(store.getString(RewardRules::kDayKey), "2027-03-03 10:00:00");
    struct Case {
        const char* day;
        int stored;
        int index;
    } cases[] = {
        {"2027-03-03 07:30:00", 2, 2},                          // same day, earlier hour
        {"2027-03-03 07:30:00", 99, RewardRules::kLadderTabs},  // clamped to the tabs
        {"2027-03-03 07:30:00", -4, 0},
        {"2027-03-02 23:59:59", 3, 0},  // yesterday: a new day
        {"2026-03-03 10:00:00", 3, 0},  // the same date a year ago
        {"03/03/2027 10:00:00", 3, 0},  // unreadable: a new day
        {"garbage", 3, 0},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.day);
        store.setString(RewardRules::kDayKey, c.day);
        // Both keys are written again for each row, because a new-day row resets them and would
        // otherwise affect the next one.
        store.setInt(RewardRules::kIndexKey, c.stored);
        EXPECT_EQ(RewardRules::ladderIndex(store, clock), c.index);
        // Picks the rows where a new day must reset the stored index. The -4 row also returns 0,
        // but through clamping on the same day, so it is left out.
        if (c.index == 0 && c.stored > 0) {
            EXPECT_EQ(store.getString(RewardRules::kDayKey), "2027-03-03 10:00:00") << "today stored";
            EXPECT_EQ(store.getInt(RewardRules::kIndexKey), 0);
        }
    }
    // Gifts run from 0 to kLadderTabs - 1, so the clamped index kLadderTabs lies one past the last
    // gift and must not be taken as a gift number.
    for (int i = 0; i < RewardRules::kLadderTabs; ++i)
        EXPECT_GT(RewardRules::ladderCoins(i), 0) << "gift " << i;
}

// Multiples of five ask, including 0, but -5 is refused although it divides evenly. Once the rate
// key holds 1, level 10, which asked before, no longer does.
TEST(RewardRules, RatingAtEveryFifthLevelUntilRated) {
    engine::MemoryPreferenceStore store;
    struct Case {
        int missionNum;
        bool ask;
    } cases[] = {{0, true}, {5, true}, {10, true}, {11, false}, {14, false}, {-5, false}};
    for (auto& c : cases) EXPECT_EQ(RewardRules::shouldAskRating(store, c.missionNum), c.ask) << c.missionNum;
    store.setInt(RewardRules::kRateKey, 1);
    EXPECT_FALSE(RewardRules::shouldAskRating(store, 10));
}
