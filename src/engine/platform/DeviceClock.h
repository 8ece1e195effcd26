#pragma once
#include <functional>
#include <optional>
#include <string>

namespace engine {

enum class Weekday { Monday = 0, Tuesday, Wednesday, Thursday, Friday, Saturday, Sunday };

// "Monday" ... "Sunday".
const char* weekdayName(Weekday d);

// A local calendar date and time of day, as the device's clock shows it.
struct LocalDateTime {
    int year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;

    Weekday weekday() const;
    // The same time of day `n` calendar days later (earlier when negative).
    LocalDateTime addDays(int n) const;
    // `n` seconds later (earlier when negative), across days, months and years.
    LocalDateTime addSeconds(long long n) const;
    bool sameDate(const LocalDateTime& o) const { return year == o.year && month == o.month && day == o.day; }
    bool valid() const;
    bool operator==(const LocalDateTime&) const = default;
};

// The device's local date-time, behind an interface so that tests can set the day.
// The text form is the current culture's default date-time text; it reads back with
// parseText, so a stored date survives the round trip.
class DeviceClock {
  public:
    virtual ~DeviceClock() = default;
    virtual LocalDateTime now() const = 0;
    Weekday dayOfWeek() const { return now().weekday(); }

    virtual std::string toText(const LocalDateTime& t) const;
    // Empty when the text is not a date-time of this form.
    virtual std::optional<LocalDateTime> parseText(const std::string& text) const;
    std::string nowText() const { return toText(now()); }
};

// The machine's clock in its local time zone.
class SystemDeviceClock : public DeviceClock {
  public:
    LocalDateTime now() const override;
};

// A clock that shows what the test set, and moves only when told.
class FakeDeviceClock : public DeviceClock {
  public:
    FakeDeviceClock() = default;
    explicit FakeDeviceClock(const LocalDateTime& t) : now_(t) {}
    LocalDateTime now() const override { return now_; }
    void set(const LocalDateTime& t) { now_ = t; }
    void set(int year, int month, int day, int hour = 12, int minute = 0, int second = 0) {
        now_ = LocalDateTime{year, month, day, hour, minute, second};
    }
    void advanceDays(int n) { now_ = now_.addDays(n); }

  private:
    LocalDateTime now_{2024, 1, 1, 12, 0, 0};
};

// A clock set to a starting date-time that then runs on as `elapsed` (seconds since the start)
// says: the command line's --date, so that a player or a script can try any day.
class RunningDeviceClock : public DeviceClock {
  public:
    RunningDeviceClock(const LocalDateTime& start, std::function<double()> elapsed)
        : start_(start), elapsed_(std::move(elapsed)) {}
    LocalDateTime now() const override;

    // "YYYY-MM-DD" and an optional "HH:MM" or "HH:MM:SS" (noon when absent); empty when either
    // is not a real date or time of day.
    static std::optional<LocalDateTime> parseStart(const std::string& date, const std::string& time = "");

  private:
    LocalDateTime start_;
    std::function<double()> elapsed_;
};

}  // namespace engine
