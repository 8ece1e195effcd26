#include "game/data/DailyGiftData.h"

#include <fmt/format.h>

#include <algorithm>

namespace game {

namespace {
// Gregorian leap rule: February has 28 days in 1900 but 29 in 2000. The month must be 1 to 12,
// since it indexes the table.
int daysInMonth(int month, int year) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}
}  // namespace

void DailyGiftData::reset() {
    for (auto& d : giftDays) d.typeOfDaily = TypeOfDaily::Wait;
    writePre();
}

void DailyGiftData::repair(std::vector<std::string>& notes) {
    // A latest day that is no day is forgotten: the slots' own dates still hold the calendar back.
    if (auto& d = latestSeen; d.day != 0 || d.month != 0 || d.year != 0) {
        if (d.year < 1 || d.year > 9999 || d.month < 1 || d.month > 12 || d.day < 1 ||
            d.day > daysInMonth(d.month, d.year)) {
            notes.push_back(
                fmt::format("latestSeen {}/{}/{} does not exist; forgotten", d.day, d.month, d.year));
            d = CalendarDate{};
        }
    }
    // The calendar popup indexes the seven weekdays directly.
    if (giftDays.size() != size_t(kDays)) {
        notes.push_back(fmt::format("giftDays held {} days instead of {}; resized", giftDays.size(), kDays));
        giftDays.resize(size_t(kDays));
    }
    for (size_t i = 0; i < giftDays.size(); ++i) {
        // A date is unset (0/0/0) or a real day; anything else is brought to the nearest real one.
        auto& d = giftDays[i];
        if (d.day != 0 || d.month != 0 || d.year != 0) {
            GiftDay to = d;
            to.year = std::clamp(d.year, 1, 9999);
            to.month = std::clamp(d.month, 1, 12);
            to.day = std::clamp(d.day, 1, daysInMonth(to.month, to.year));
            if (to.day != d.day || to.month != d.month || to.year != d.year) {
                notes.push_back(fmt::format("giftDays[{}] date {}/{}/{} does not exist; set to {}/{}/{}", i,
                                            d.day, d.month, d.year, to.day, to.month, to.year));
                d.day = to.day;
                d.month = to.month;
                d.year = to.year;
            }
        }
        if (!isValidEnum(giftDays[i].typeOfDaily)) {
            notes.push_back(
                fmt::format("giftDays[{}].typeOfDaily was {}, set to Wait", i, int(giftDays[i].typeOfDaily)));
            giftDays[i].typeOfDaily = TypeOfDaily::Wait;
        }
    }
}

}  // namespace game
