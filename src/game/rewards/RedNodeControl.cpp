/*
 * Switches a badge's red dot by the state of the daily gift calendar or the achievements, which
 * the rule classes judge from DataHolder's records. OnRefesh does the work and remembers the date
 * it used; for a daily gift badge, update compares that date with today's and refreshes when they
 * differ.
 */
#include "game/rewards/RedNodeControl.h"

#include "engine/scene.h"
#include "game/data/DataHolder.h"
#include "game/rewards/AchievementRules.h"
#include "game/rewards/GiftCalendar.h"
#include "game/rewards/RewardServices.h"

namespace game {

void RedNodeControl::start() {
    indexDayOfWeek = GiftCalendar::indexDayOfWeek();
    OnRefesh(type);
}

void RedNodeControl::update() {
    if (type != RedNodeType::dailyGift) return;
    if (--framesToCheck_ > 0) return;
    // The counter starts at 0, so the first update checks at once; after that the date is read on
    // every 60th update rather than each frame.
    framesToCheck_ = 60;
    if (!RewardServices::today(scene()->services()).sameDate(refreshedOn_)) OnRefesh(type);
}

void RedNodeControl::OnRefesh(RedNodeType t) {
    refreshedOn_ = RewardServices::today(scene()->services());
    const bool on = t == RedNodeType::dailyGift ? IsActiveDailyGift() : IsActiveAchievement();
    if (redNode) redNode->setActive(on);
}

bool RedNodeControl::getIndexDay(const engine::LocalDateTime& date) const {
    return DataHolder::ins && GiftCalendar::getIndexDay(DataHolder::ins->dailyGiftData, date);
}

bool RedNodeControl::IsActiveDailyGift() {
    if (!DataHolder::ins) return false;
    return GiftCalendar::IsActiveDailyGift(DataHolder::ins->dailyGiftData,
                                           RewardServices::today(scene()->services()));
}

bool RedNodeControl::IsActiveAchievement() {
    auto* d = DataHolder::ins.get();
    if (!d) return false;
    return AchievementRules::IsActiveAchievement(d->achievementData, d->dataPrefs, d->gameData);
}

int RedNodeControl::GetCurrentValue(Target target) const {
    // Without a DataHolder there is no counter to read, and -1 is returned.
    return DataHolder::ins ? DataHolder::ins->gameData.counterOf(target) : -1;
}

}  // namespace game
