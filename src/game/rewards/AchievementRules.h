#pragma once
#include <string>

#include "game/data/AchievementData.h"
#include "game/data/AchievementDataPrefs.h"
#include "game/data/GameData.h"

namespace game {

// What one achievement row shows for a counter value and the number of tiers claimed.
struct AchievementRow {
    ActionProcess state = ActionProcess::wait;
    int current = 0;
    int goal = 0;                           // target of the shown tier (the last tier once all are claimed)
    float fill = 0.f;                       // progress bar, 0..1
    std::string progress;                   // "60/50"
    const AchievementInfo* tier = nullptr;  // the next tier to claim; null when done
};

struct AchievementRules {
    // The row of `achievement` with `index` tiers claimed and the counter at `current`.
    static AchievementRow Row(const Achievement& achievement, int index, int current);
    // The progress bar's fill: current / goal below the goal, else 1, always in [0, 1] (a goal of
    // 0 or less is reached by any counter at or above it).
    static float Fill(int current, int goal);

    // The badge's rule: some achievement has a claimable tier. Reading progress creates the
    // records of achievements that have none (stored with the next save).
    static bool IsActiveAchievement(const AchievementData& data, AchievementDataPrefs& prefs,
                                    const GameData& profile);
};

}  // namespace game
