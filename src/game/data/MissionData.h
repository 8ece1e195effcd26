#pragma once
#include <string_view>
#include <vector>

#include "game/core/Enums.h"

namespace game {

// One enemy of a wave.
struct EnemyMission {
    EnemyName enemyName = EnemyName::darkMan;
    Weapons weapon = Weapons::Archery;
    int hp = 0;
    int dame = 0;
    float minTime = 0.f;  // pause between two attacks, seconds
    float maxTime = 0.f;
    int rateHit = 0;  // percent of attacks aimed at the hero
    PlatformMoveType platformMoveType = PlatformMoveType::none;
    SuperSkillEnemies superSkill = SuperSkillEnemies::none;

    template <class Self, class V>
    static void visit(Self& self, V& v) {
        v("enemyName", self.enemyName);
        v("weapon", self.weapon);
        v("hp", self.hp);
        v("dame", self.dame);
        v("minTime", self.minTime);
        v("maxTime", self.maxTime);
        v("rateHit", self.rateHit);
        v("platformMoveType", self.platformMoveType);
        v("superSkill", self.superSkill);
    }
};

// A wave. A new one holds one empty enemy slot, which the survival generator fills.
struct EnemyTurn {
    // No behaviour reads the hero's move type; it defaults to none.
    static constexpr std::string_view kOptionalMembers[] = {"moveTypeHero"};
    Obstacles obstacles = Obstacles::none;
    PlatformMoveType moveTypeHero = PlatformMoveType::none;
    std::vector<EnemyMission> enemyMissions = std::vector<EnemyMission>(1);

    template <class Self, class V>
    static void visit(Self& self, V& v) {
        v("obstacles", self.obstacles);
        v("moveTypeHero", self.moveTypeHero);
        v("enemyMissions", self.enemyMissions);
    }
};

// A level: its waves in play order.
struct Mission {
    std::vector<EnemyTurn> EnemyTurns;

    template <class Self, class V>
    static void visit(Self& self, V& v) {
        v("EnemyTurns", self.EnemyTurns);
    }
};

struct MissionData {
    // Survival waves are generated: the table may leave its survival entry out.
    static constexpr std::string_view kOptionalMembers[] = {"missionSurvival"};
    std::vector<Mission> missions;  // index 0 is level 1
    Mission missionSurvival;        // survival waves are generated; kept for the table's shape

    template <class Self, class V>
    static void visit(Self& self, V& v) {
        v("missions", self.missions);
        v("missionSurvival", self.missionSurvival);
    }

    // Level numbers (index + 1) divisible by 5 end with a boss wave.
    static bool isBossLevel(int missionIndex) { return (missionIndex + 1) % 5 == 0; }
};

}  // namespace game
