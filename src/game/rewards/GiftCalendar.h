#pragma once
#include <map>
#include <string>

#include "engine/platform.h"
#include "game/data/DailyGiftData.h"
#include "game/data/GameTexts.h"

namespace game {

// The weekly gift calendar's rules, on the stored record alone, so the popup and the home
// screen's badge agree and tests can run them on any date.
struct GiftCalendar {
    // Coins per day, Monday first; Sunday also gives kSundayGems gems.
    static constexpr int kCoinGift[DailyGiftData::kDays] = {100, 250, 500, 750, 1000, 1500, 2000};
    static constexpr int kSundayGems = 2;
    static constexpr int kSunday = 6;
    // How long after the coin panel Sunday's gem panel shows.
    static constexpr float kGemPanelDelay = 2.f;

    // "monday" -> 0 ... "sunday" -> 6.
    static const std::map<std::string, int>& indexDayOfWeek();
    // Today's slot: the lower-case English weekday name looked up in indexDayOfWeek.
    static int dayIndex(const engine::LocalDateTime& date);

    // True when some slot holds this date.
    static bool getIndexDay(const DailyGiftData& data, const engine::LocalDateTime& date);
    static void setDay(GiftDay& giftDay, int day, int month, int year);

    // The day the calendar stands at on `now`: `now`, or the latest day it was laid out for
    // when the clock has been set back since (a file from before that was kept: the latest
    // date of a slot that is not waiting).
    static engine::LocalDateTime effectiveDay(const DailyGiftData& data, const engine::LocalDateTime& now);

    // Brings the week up to date for the effective day of `today` (same week: passed days left
    // waiting are missed and today is claimable unless claimed; new week: the seven dates around
    // today are laid out, earlier days missed, later ones waiting, today claimable) and remembers
    // that day as the latest seen. Returns that day's slot.
    static int layOut(DailyGiftData& data, const engine::LocalDateTime& today);

    // The badge's rule: something can be collected on the effective day of `today` (a week not
    // laid out yet counts).
    static bool IsActiveDailyGift(const DailyGiftData& data, const engine::LocalDateTime& today);

    // The cell's text for a state: "Wait", "Done", "Miss", "Get" in English.
    static const GameText& stateText(TypeOfDaily t);
};

}  // namespace game
