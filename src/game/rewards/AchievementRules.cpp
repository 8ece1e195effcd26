#include "game/rewards/AchievementRules.h"

#include <algorithm>

namespace game {

float AchievementRules::Fill(int current, int goal) {
    if (current >= goal) return 1.f;
    if (goal <= 0) return 0.f;  // only a negative counter lies below a goal of 0
    return std::clamp(float(double(current) / double(goal)), 0.f, 1.f);
}

AchievementRow AchievementRules::Row(const Achievement& achievement, int index, int current) {
    AchievementRow r;
    r.current = current;
    const auto& tiers = achievement.achievementInfos;
    const int count = int(tiers.size());
    if (index < 0) index = 0;
    if (count > 0) r.goal = tiers[size_t(std::min(index, count - 1))].valueTargets;
    // A counter the rules let fall below zero (gems exchanged for coins) shows as 0; the claim
    // and the badge still read it as it is.
    r.progress = std::to_string(std::max(current, 0)) + "/" + std::to_string(r.goal);
    r.fill = Fill(current, r.goal);
    if (index >= count) {
        r.state = ActionProcess::done;
        return r;
    }
    r.tier = &tiers[size_t(index)];
    r.state = current < r.goal ? ActionProcess::wait : ActionProcess::get;
    return r;
}

bool AchievementRules::IsActiveAchievement(const AchievementData& data, AchievementDataPrefs& prefs,
                                           const GameData& profile) {
    for (size_t id = 0; id < data.achievements.size(); ++id) {
        const auto& a = data.achievements[id];
        const int index = prefs.getCellAchi(int(id)).index;
        if (index >= 0 && size_t(index) < a.achievementInfos.size() &&
            profile.counterOf(a.target) >= a.achievementInfos[size_t(index)].valueTargets)
            return true;
    }
    return false;
}

}  // namespace game
