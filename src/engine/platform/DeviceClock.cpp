/*
 * Converts calendar dates to a running day count and back, so that weekdays and day or second
 * offsets become plain integer sums. addSeconds splits off whole days and leaves them to addDays,
 * which goes through the two conversions. The running clock adds elapsed seconds to a fixed start,
 * and the system clock reads the machine's local time. Parsing accepts a text only when it is
 * consumed to its last character and the result passes valid(). The arithmetic knows no time zones
 * or daylight saving: a day has 86400 seconds.
 */
#include "engine/platform/DeviceClock.h"

#include <cstdio>
#include <ctime>
#include <utility>

namespace engine {

namespace {

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's civil-days algorithm).
long long daysFromCivil(long long y, int m, int d) {
    // The year is taken to start in March, so January and February belong to the year before and
    // the leap day comes last.
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    // Months count from March as 0, and (153 * month + 2) / 5 gives the days before that month:
    // April is 1, so 155 / 5 = 31.
    const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // A 400-year era has 146097 days, and 719468 moves the origin to 1970. For 1970-01-01, era is
    // 4 and doe is 135080, so 584388 + 135080 - 719468 = 0.
    return era * 146097 + doe - 719468;
}

void civilFromDays(long long z, long long& y, int& m, int& d) {
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long doe = z - era * 146097;
    // Takes out the leap days passed so far in the era, so that dividing by 365 gives the right
    // year even on the last day of a leap year.
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Inverts the month formula of daysFromCivil: day 306 of the March year gives 1532 / 153 = 10,
    // which is January.
    const long long mp = (5 * doy + 2) / 153;
    d = int(doy - (153 * mp + 2) / 5 + 1);
    m = int(mp < 10 ? mp + 3 : mp - 9);
    y = yoe + era * 400 + (m <= 2);
}

int daysInMonth(int y, int m) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m == 2 && ((y % 4 == 0 && y % 100 != 0) || y % 400 == 0)) return 29;
    return kDays[m - 1];
}

}  // namespace

const char* weekdayName(Weekday d) {
    static const char* kNames[] = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                   "Friday", "Saturday", "Sunday"};
    int i = int(d);
    return i >= 0 && i < 7 ? kNames[i] : "";
}

bool LocalDateTime::valid() const {
    // The order matters: month is checked before daysInMonth uses it as a table index.
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= daysInMonth(year, month) && hour >= 0 && hour < 24 && minute >= 0 && minute < 60 &&
           second >= 0 && second < 60;
}

Weekday LocalDateTime::weekday() const {
    // 1970-01-01 was a Thursday (index 3 from Monday).
    long long z = daysFromCivil(year, month, day);
    // z % 7 is negative before 1970, hence the added 7. For 1969-12-31, z is -1 and (-1 + 7 + 3) %
    // 7 = 2, a Wednesday.
    long long w = (z % 7 + 7 + 3) % 7;
    return Weekday(int(w));
}

LocalDateTime LocalDateTime::addDays(int n) const {
    LocalDateTime r = *this;
    long long y;
    civilFromDays(daysFromCivil(year, month, day) + n, y, r.month, r.day);
    r.year = int(y);
    return r;
}

LocalDateTime LocalDateTime::addSeconds(long long n) const {
    long long secs = (long long)hour * 3600 + minute * 60 + second + n;
    // Rounds down for negative totals too, so the remainder stays within 0 to 86399: one second
    // before midnight gives days = -1 and 23:59:59.
    long long days = secs >= 0 ? secs / 86400 : -((-secs + 86399) / 86400);
    secs -= days * 86400;
    LocalDateTime r = addDays(int(days));
    r.hour = int(secs / 3600);
    r.minute = int(secs / 60 % 60);
    r.second = int(secs % 60);
    return r;
}

// One culture-neutral form for every device: it sorts, and it reads back after the
// player changes the system language, which a locale-dependent text would not.
std::string DeviceClock::toText(const LocalDateTime& t) const {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    return buf;
}

std::optional<LocalDateTime> DeviceClock::parseText(const std::string& text) const {
    LocalDateTime t;
    int used = 0;
    // %n stores the characters consumed and does not count as a conversion, so the result is 6;
    // comparing it with the size refuses trailing text.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%n", &t.year, &t.month, &t.day, &t.hour, &t.minute,
                    &t.second, &used) != 6 ||
        size_t(used) != text.size() || !t.valid())
        return std::nullopt;
    return t;
}

LocalDateTime RunningDeviceClock::now() const {
    // Without an elapsed function the clock stands at its start. Negative values are held at zero
    // and fractions of a second are dropped.
    double e = elapsed_ ? elapsed_() : 0.0;
    return start_.addSeconds(e > 0.0 ? (long long)e : 0);
}

std::optional<LocalDateTime> RunningDeviceClock::parseStart(const std::string& date,
                                                            const std::string& time) {
    LocalDateTime t;
    t.hour = 12;
    int used = 0;
    // The length of 10 demands padded fields: "2024-1-5" is refused.
    if (std::sscanf(date.c_str(), "%4d-%2d-%2d%n", &t.year, &t.month, &t.day, &used) != 3 ||
        size_t(used) != date.size() || date.size() != 10)
        return std::nullopt;
    if (!time.empty()) {
        t.second = 0;
        used = 0;
        int n = std::sscanf(time.c_str(), "%2d:%2d:%2d%n", &t.hour, &t.minute, &t.second, &used);
        if (n != 3) {
            // The HH:MM form is read afresh with its own count. "12:30:" also gets here, but 5
            // characters used out of 6 refuses it below.
            used = 0;
            n = std::sscanf(time.c_str(), "%2d:%2d%n", &t.hour, &t.minute, &used);
            if (n != 2) return std::nullopt;
            t.second = 0;
        }
        if (size_t(used) != time.size()) return std::nullopt;
    }
    if (!t.valid()) return std::nullopt;
    return t;
}

LocalDateTime SystemDeviceClock::now() const {
    std::time_t s = std::time(nullptr);
    std::tm tm{};
    localtime_r(&s, &tm);
    // tm_sec can be 60 in a leap second, which valid() would refuse, so it is held at 59.
    return LocalDateTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                         tm.tm_hour,        tm.tm_min,     tm.tm_sec < 60 ? tm.tm_sec : 59};
}

}  // namespace engine
