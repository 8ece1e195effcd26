#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "game/core/Enums.h"

namespace game {

// One tier of an achievement.
struct AchievementInfo {
    int valueTargets = 0;  // counter value the tier needs
    GemType giftAchis = GemType::Coin;
    int giftValue = 0;

    template <class Self, class V>
    static void visit(Self& self, V& v) {
        v("valueTargets", self.valueTargets);
        v("giftAchis", self.giftAchis);
        v("giftValue", self.giftValue);
    }
};

struct Achievement {
    static constexpr std::string_view kOptionalMembers[] = {"nameArchie"};  // a label, not shown
    std::string nameArchie;                                                 // designer's label
    std::string description;
    Target target = Target::Coin;
    std::vector<AchievementInfo> achievementInfos;  // tiers, claimed in order

    template <class Self, class V>
    static void visit(Self& self, V& v) {
        v("nameArchie", self.nameArchie);
        v("description", self.description);
        v("target", self.target);
        v("achievementInfos", self.achievementInfos);
    }
};

struct AchievementData {
    std::vector<Achievement> achievements;  // index = achievement id

    template <class Self, class V>
    static void visit(Self& self, V& v) {
        v("achievements", self.achievements);
    }
};

}  // namespace game
