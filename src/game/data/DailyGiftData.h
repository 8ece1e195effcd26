#pragma once
#include <string_view>
#include <vector>

#include "game/core/Enums.h"
#include "game/data/E_DataAsset.h"

namespace game {

// One day of the gift calendar and the date it stands for.
struct GiftDay {
    TypeOfDaily typeOfDaily = TypeOfDaily::Wait;
    int day = 0;
    int month = 0;
    int year = 0;

    template <class Self, class V>
    static void visit(Self& self, V& v) {
        v("typeOfDaily", self.typeOfDaily);
        v("day", self.day);
        v("month", self.month);
        v("year", self.year);
    }
};

// A calendar date; 0/0/0 when unset.
struct CalendarDate {
    int day = 0;
    int month = 0;
    int year = 0;

    template <class Self, class V>
    static void visit(Self& self, V& v) {
        v("day", self.day);
        v("month", self.month);
        v("year", self.year);
    }
};

// The seven-day gift calendar, Monday first.
class DailyGiftData : public E_DataAsset {
  public:
    static constexpr int kDays = 7;
    // The content's starting calendar has no latest day (it is the player's, not the designers').
    static constexpr std::string_view kOptionalMembers[] = {"latestSeen"};
    std::vector<GiftDay> giftDays = std::vector<GiftDay>(kDays);
    // The latest day the calendar was laid out for. A clock set back shows the calendar as of
    // that day, so a gift claimed or missed never opens again. Files from before it lack it.
    CalendarDate latestSeen;

    template <class Self, class V>
    static void visit(Self& self, V& v) {
        v("namePre", self.namePre);
        v("giftDays", self.giftDays);
        v("latestSeen", self.latestSeen);
    }

    // Every day back to Wait, then stored.
    void reset();
    std::string toText() const override { return engine::toJsonText(*this); }

  protected:
    bool readJson(const nlohmann::json& j, std::vector<engine::JsonIssue>& issues) override {
        return engine::overwrite(j, *this, issues);
    }
    void repair(std::vector<std::string>& notes) override;
    const char* label() const override { return "daily gift calendar"; }
};

}  // namespace game
