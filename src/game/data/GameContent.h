#pragma once
#include <string>
#include <vector>

#include "game/data/AchievementData.h"
#include "game/data/DailyGiftData.h"
#include "game/data/EnemyData.h"
#include "game/data/GameData.h"
#include "game/data/HeroData.h"
#include "game/data/LuckyData.h"
#include "game/data/MissionData.h"
#include "game/data/WeaponesData.h"

namespace game {

// Everything the designers author: the tables, and the starting profile and calendar that a
// first start stores. One JSON file per table in the content folder.
struct GameContent {
    HeroData heroData;
    WeaponesData weaponesData;
    EnemyData enemyData;
    MissionData missionData;
    LuckyData luckyData;
    AchievementData achievementData;
    GameData gameData;
    DailyGiftData dailyGiftData;

    // The file of each table, in load order.
    // A table file is at most a few hundred kilobytes and some eight levels deep.
    static constexpr size_t kMaxBytes = 4 * 1024 * 1024;
    static constexpr int kMaxDepth = 16;

    static constexpr const char* kHeroes = "heroes.json";
    static constexpr const char* kWeapons = "weapons.json";
    static constexpr const char* kEnemies = "enemies.json";
    static constexpr const char* kMissions = "missions.json";
    static constexpr const char* kLucky = "lucky.json";
    static constexpr const char* kAchievements = "achievements.json";
    static constexpr const char* kProfile = "profile.json";
    static constexpr const char* kDailyGift = "dailyGift.json";

    // The sizes the profile is checked against.
    GameData::Limits limits() const;
};

// The content folder that ships with the game.
std::string defaultContentDir();

// Reads every table from the folder and checks it against what the game relies on. Returns
// false when anything is wrong; each message names the file, the entry and the rule broken.
bool loadContent(const std::string& dir, GameContent& out, std::vector<std::string>& errors);

// Reads one table from JSON text and checks it, as loadContent does for its file. `file` is the
// name the messages use. For the loaders' fuzz target and tests.
bool loadContentText(const std::string& file, const std::string& text, GameContent& content,
                     std::vector<std::string>& errors);

// Checks the tables already read: the rules of every file and those that span files. Messages
// name each file inside `dir` (by its plain name when dir is empty).
void checkContent(const GameContent& content, std::vector<std::string>& errors, const std::string& dir = "");

// What `bowduel --check-content [DIR]` runs: load and check the folder. True when sound.
bool checkContent(const std::string& dir, std::vector<std::string>& errors);
// The same, and every sprite key of the tables names an image (.svg or .png) in `spriteDir` when
// that folder exists.
bool checkContent(const std::string& dir, const std::string& spriteDir, std::vector<std::string>& errors);

}  // namespace game
