/*
 * Decides which day the gift calendar stands at and what state each slot of the week is in. Both
 * layOut and IsActiveDailyGift first pass the clock's date through effectiveDay, so the popup and
 * the badge agree even when the clock was set back. layOut changes the record in memory and leaves
 * storing it to the caller; IsActiveDailyGift only reads it.
 */
#include "game/rewards/GiftCalendar.h"

#include <algorithm>
#include <cctype>
#include <tuple>

namespace game {

const std::map<std::string, int>& GiftCalendar::indexDayOfWeek() {
    static const std::map<std::string, int> kMap{{"monday", 0},   {"tuesday", 1}, {"wednesday", 2},
                                                 {"thursday", 3}, {"friday", 4},  {"saturday", 5},
                                                 {"sunday", 6}};
    return kMap;
}

int GiftCalendar::dayIndex(const engine::LocalDateTime& date) {
    std::string name = engine::weekdayName(date.weekday());
    // The cast matters because tolower is undefined for negative char values other than EOF.
    for (char& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
    auto& map = indexDayOfWeek();
    auto it = map.find(name);
    // A name missing from the map falls back to slot 0, so the result is always a valid slot.
    return it == map.end() ? 0 : it->second;
}

bool GiftCalendar::getIndexDay(const DailyGiftData& data, const engine::LocalDateTime& date) {
    for (auto& g : data.giftDays)
        if (g.day == date.day && g.month == date.month && g.year == date.year) return true;
    return false;
}

void GiftCalendar::setDay(GiftDay& giftDay, int day, int month, int year) {
    giftDay.day = day;
    giftDay.month = month;
    giftDay.year = year;
}

engine::LocalDateTime GiftCalendar::effectiveDay(const DailyGiftData& data,
                                                 const engine::LocalDateTime& now) {
    // Tuples compare year first, then month, then day, so the last day of a year sorts before the
    // first day of the next.
    auto key = [](int year, int month, int day) { return std::make_tuple(year, month, day); };
    auto latest = key(data.latestSeen.year, data.latestSeen.month, data.latestSeen.day);
    for (const auto& g : data.giftDays)
        if (g.typeOfDaily != TypeOfDaily::Wait && g.year > 0)
            latest = std::max(latest, key(g.year, g.month, g.day));
    if (key(now.year, now.month, now.day) >= latest) return now;
    engine::LocalDateTime day = now;
    // Just the date is replaced; the other fields keep their values from now.
    std::tie(day.year, day.month, day.day) = latest;
    return day;
}

int GiftCalendar::layOut(DailyGiftData& data, const engine::LocalDateTime& now) {
    // The code below indexes slots up to 6, so a record of another length is brought to seven
    // first.
    if (data.giftDays.size() != size_t(DailyGiftData::kDays))
        data.giftDays.resize(size_t(DailyGiftData::kDays));
    const engine::LocalDateTime today = effectiveDay(data, now);
    // effectiveDay never returns a day before latestSeen, so this mark cannot move backwards.
    data.latestSeen = CalendarDate{today.day, today.month, today.year};
    const int b = dayIndex(today);
    auto& days = data.giftDays;
    // A slot already holding today's date means the stored week is the current one, so claimed
    // days must keep their state.
    if (getIndexDay(data, today)) {
        for (int i = 0; i < b; ++i)
            if (days[size_t(i)].typeOfDaily == TypeOfDaily::Wait)
                days[size_t(i)].typeOfDaily = TypeOfDaily::Miss;
        if (days[size_t(b)].typeOfDaily != TypeOfDaily::Done) days[size_t(b)].typeOfDaily = TypeOfDaily::Get;
    } else {
        // On a Wednesday, b is 2: slot 1 gets the date one day back and slot 0 two days back,
        // while the next loop gives slots 3 to 6 the dates one to four days ahead.
        for (int i = b - 1, back = 1; i >= 0; --i, ++back) {
            auto d = today.addDays(-back);
            days[size_t(i)].typeOfDaily = TypeOfDaily::Miss;
            setDay(days[size_t(i)], d.day, d.month, d.year);
        }
        for (int i = b + 1, ahead = 1; i < DailyGiftData::kDays; ++i, ++ahead) {
            auto d = today.addDays(ahead);
            days[size_t(i)].typeOfDaily = TypeOfDaily::Wait;
            setDay(days[size_t(i)], d.day, d.month, d.year);
        }
        days[size_t(b)].typeOfDaily = TypeOfDaily::Get;
    }
    // The loops above skip today's slot, so its date is set here; without it the next call would
    // take the week for a new one and lay it out again.
    setDay(days[size_t(b)], today.day, today.month, today.year);
    return b;
}

bool GiftCalendar::IsActiveDailyGift(const DailyGiftData& data, const engine::LocalDateTime& now) {
    const engine::LocalDateTime today = effectiveDay(data, now);
    if (!getIndexDay(data, today)) return true;
    // This check has to come before the slots are indexed below.
    if (data.giftDays.size() != size_t(DailyGiftData::kDays)) return true;
    const int b = dayIndex(today);
    if (data.giftDays[size_t(b)].typeOfDaily != TypeOfDaily::Done) return true;
    // Today is Done by this point, so the earlier days decide. One still waiting counts as well,
    // since the next layOut turns it into a missed day.
    for (int i = 0; i <= b; ++i) {
        TypeOfDaily t = data.giftDays[size_t(i)].typeOfDaily;
        if (t == TypeOfDaily::Wait || t == TypeOfDaily::Miss) return true;
    }
    return false;
}

const GameText& GiftCalendar::stateText(TypeOfDaily t) {
    switch (t) {
        case TypeOfDaily::Wait:
            return GameTexts::DailyWait;
        case TypeOfDaily::Done:
            return GameTexts::DailyDone;
        case TypeOfDaily::Miss:
            return GameTexts::DailyMiss;
        case TypeOfDaily::Get:
            return GameTexts::DailyGet;
    }
    // Reached only by a value outside the four states, which then reads as waiting.
    return GameTexts::DailyWait;
}

}  // namespace game
