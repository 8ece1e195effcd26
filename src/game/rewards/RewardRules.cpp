#include "game/rewards/RewardRules.h"

#include <algorithm>
#include <tuple>

#include "engine/core.h"
#include "engine/platform.h"

namespace game {

int RewardRules::multiplied(int coinReceive) {
    // A negative amount counts as 0, so a video cannot turn it into a larger loss.
    return engine::satMul(std::max(coinReceive, 0), kVideoFactor);
}

int RewardRules::ladderIndex(engine::PreferenceStore& store, const engine::DeviceClock& clock) {
    const engine::LocalDateTime today = clock.now();
    const std::string stored = store.getString(kDayKey);
    if (!stored.empty()) {
        auto day = clock.parseText(stored);
        if (day && day->sameDate(today)) return std::clamp(store.getInt(kIndexKey), 0, kLadderTabs);
        // A clock set back keeps the ladder where its latest day left it: only a later day starts
        // it again, so turning the clock back and forth pays no gift twice.
        if (day && std::tie(day->year, day->month, day->day) > std::tie(today.year, today.month, today.day))
            return std::clamp(store.getInt(kIndexKey), 0, kLadderTabs);
    }
    store.setString(kDayKey, clock.toText(today));
    store.setInt(kIndexKey, 0);
    return 0;
}

int RewardRules::ladderCoins(int index) {
    return index >= 0 && index < kLadderTabs ? kLadderCoins[size_t(index)] : 0;
}

bool RewardRules::rated(const engine::PreferenceStore& store) { return store.getInt(kRateKey) == 1; }

bool RewardRules::shouldAskRating(const engine::PreferenceStore& store, int missionNum) {
    return !rated(store) && missionNum >= 0 && missionNum % 5 == 0;
}

}  // namespace game
