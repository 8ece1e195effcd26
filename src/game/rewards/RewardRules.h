#pragma once
#include <array>

namespace engine {
class PreferenceStore;
class DeviceClock;
}  // namespace engine

namespace game {

// The battle's reward popups' and the rating prompt's rules, on the preference store.
struct RewardRules {
    // The end-of-level offer: a video multiplies the authored amount by this, once per showing.
    static constexpr int kVideoFactor = 4;
    static int multiplied(int coinReceive);

    // The daily video ladder, one gift per tab, in order.
    static constexpr std::array<int, 5> kLadderCoins{100, 50, 75, 120, 150};
    static constexpr int kLadderTabs = int(kLadderCoins.size());
    static constexpr float kEffectSeconds = 3.f;
    static constexpr const char* kDayKey = "day_reward_video";
    static constexpr const char* kIndexKey = "index_reward_video";
    // Gifts already taken today, 0 .. kLadderTabs. A day after the stored one, or a stored day
    // that does not read back as a date, starts the ladder again and stores today; a day before
    // it (the clock set back) keeps the stored ladder.
    static int ladderIndex(engine::PreferenceStore& store, const engine::DeviceClock& clock);
    static int ladderCoins(int index);

    // The rating prompt.
    static constexpr const char* kRateKey = "click_rate";
    static bool rated(const engine::PreferenceStore& store);
    // After the end-of-level reward: at every fifth level (0 included) until the player rated.
    static bool shouldAskRating(const engine::PreferenceStore& store, int missionNum);
};

}  // namespace game
