/*
 * Exercises calendar arithmetic on local dates and times, then the clocks built on it: one set by
 * hand, one that reads the system and one that counts on from a given start. Expected values are
 * mostly literal dates, so results do not depend on when the tests run; the system clock test can
 * only check for a valid, recent time. Text parsing is tested both for reading back a clock's own
 * output and for refusing malformed input.
 */
#include <gtest/gtest.h>

#include "engine/platform/DeviceClock.h"

using namespace engine;

TEST(DeviceClock, WeekdaysOfKnownDates) {
    struct Case {
        LocalDateTime date;
        Weekday want;
    };
    // 1969-12-31 lies before the epoch, so its day count is negative. 2100 is divisible by 4 yet
    // is no leap year, so its March 1 follows February 28.
    const Case cases[] = {
        {{1970, 1, 1}, Weekday::Thursday}, {{2000, 2, 29}, Weekday::Tuesday},
        {{2023, 12, 31}, Weekday::Sunday}, {{2024, 1, 1}, Weekday::Monday},
        {{2024, 3, 2}, Weekday::Saturday}, {{1969, 12, 31}, Weekday::Wednesday},
        {{2100, 3, 1}, Weekday::Monday},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.date.weekday(), c.want) << c.date.year << "-" << c.date.month << "-" << c.date.day;
    EXPECT_STREQ(weekdayName(Weekday::Monday), "Monday");
    EXPECT_STREQ(weekdayName(Weekday::Sunday), "Sunday");
}

TEST(DeviceClock, AddingDaysCrossesMonthsYearsAndLeapDays) {
    struct Case {
        LocalDateTime from;
        int days;
        LocalDateTime want;
    };
    // The time of day must survive the shift. From 2024-01-31, 29 days reach February 29 and the
    // 30th lands on March 1; 366 days span the whole leap year 2024.
    const Case cases[] = {
        {{2024, 2, 28, 23, 59, 59}, 1, {2024, 2, 29, 23, 59, 59}},
        {{2023, 2, 28}, 1, {2023, 3, 1}},
        {{2023, 12, 31}, 1, {2024, 1, 1}},
        {{2024, 1, 1}, -1, {2023, 12, 31}},
        {{2024, 1, 31}, 30, {2024, 3, 1}},
        {{2024, 5, 10}, 0, {2024, 5, 10}},
        {{2024, 1, 1}, 366, {2025, 1, 1}},
    };
    for (const auto& c : cases) EXPECT_EQ(c.from.addDays(c.days), c.want) << c.days;
}

TEST(DeviceClock, TextFormReadsBack) {
    FakeDeviceClock clock;
    clock.set(2024, 7, 5, 9, 3, 7);
    EXPECT_EQ(clock.nowText(), "2024-07-05 09:03:07");
    auto back = clock.parseText(clock.nowText());
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, clock.now());
    for (const char* bad : {"", "yesterday", "2024-02-30 10:00:00", "2024-07-05", "2024-07-05 09:03:07 PM",
                            "7/5/2024 9:03:07 AM", "2024-13-01 00:00:00", "2024-07-05 24:00:00"})
        EXPECT_FALSE(clock.parseText(bad)) << bad;
}

TEST(DeviceClock, FakeClockMovesOnlyWhenTold) {
    FakeDeviceClock clock({2024, 3, 31, 22, 0, 0});
    EXPECT_EQ(clock.dayOfWeek(), Weekday::Sunday);
    clock.advanceDays(1);
    EXPECT_EQ(clock.now(), (LocalDateTime{2024, 4, 1, 22, 0, 0}));
    EXPECT_EQ(clock.dayOfWeek(), Weekday::Monday);
    // 22:00 and 03:00 on April 1 are the same date, as the time of day is ignored.
    EXPECT_TRUE(clock.now().sameDate({2024, 4, 1, 3, 0, 0}));
}

TEST(DeviceClock, SystemClockGivesAValidLocalTime) {
    SystemDeviceClock clock;
    auto t = clock.now();
    EXPECT_TRUE(t.valid());
    EXPECT_GE(t.year, 2024);
    EXPECT_TRUE(clock.parseText(clock.toText(t)));
}

TEST(DeviceClock, AStartedClockRunsOnAcrossMidnight) {
    double elapsed = 0.0;
    // The lambda holds a reference, so assigning to elapsed moves the clock. The variable is
    // declared first and therefore outlives it.
    RunningDeviceClock clock({2026, 12, 31, 23, 59, 50}, [&] { return elapsed; });
    EXPECT_EQ(clock.now(), (LocalDateTime{2026, 12, 31, 23, 59, 50}));
    // 50 + 9.9 gives 59.9 seconds; the fraction is dropped, not rounded, so the year turns only at
    // 10.0.
    elapsed = 9.9;
    EXPECT_EQ(clock.now(), (LocalDateTime{2026, 12, 31, 23, 59, 59}));
    elapsed = 10.0;
    EXPECT_EQ(clock.now(), (LocalDateTime{2027, 1, 1, 0, 0, 0}));
    EXPECT_EQ(clock.dayOfWeek(), Weekday::Friday);
    // Elapsed time counts from the start, not from the last reading: three days lead to January 3
    // at 23:59:50, and the extra hour to January 4 at 00:59:50.
    elapsed = 86400.0 * 3 + 3600.0;
    EXPECT_EQ(clock.now(), (LocalDateTime{2027, 1, 4, 0, 59, 50}));
    EXPECT_EQ((LocalDateTime{2024, 3, 1, 0, 0, 5}).addSeconds(-10), (LocalDateTime{2024, 2, 29, 23, 59, 55}));
}

TEST(DeviceClock, StartingPointsFromTheCommandLine) {
    struct Case {
        const char* date;
        const char* time;
        bool ok;
        LocalDateTime want;
    };
    // Months and days need two digits, trailing characters are refused, and 24:00 is not accepted
    // as midnight. Seconds may be left out and then count as 0.
    const Case cases[] = {
        {"2027-03-03", "", true, {2027, 3, 3, 12, 0, 0}},
        {"2027-03-03", "23:59", true, {2027, 3, 3, 23, 59, 0}},
        {"2027-03-03", "23:59:58", true, {2027, 3, 3, 23, 59, 58}},
        {"2024-02-29", "00:00", true, {2024, 2, 29, 0, 0, 0}},
        {"2023-02-29", "", false, {}},
        {"2027-13-01", "", false, {}},
        {"2027-3-3", "", false, {}},
        {"2027-03-03x", "", false, {}},
        {"2027-03-03", "24:00", false, {}},
        {"2027-03-03", "12:60", false, {}},
        {"2027-03-03", "noon", false, {}},
        {"2027-03-03", "12:00:00pm", false, {}},
        {"", "", false, {}},
    };
    for (const auto& c : cases) {
        auto t = RunningDeviceClock::parseStart(c.date, c.time);
        EXPECT_EQ(t.has_value(), c.ok) << c.date << " " << c.time;
        // A failed EXPECT does not end the test, so the optional is checked again before it is
        // dereferenced.
        if (t && c.ok) {
            EXPECT_EQ(*t, c.want) << c.date << " " << c.time;
        }
    }
}
