/*
 * Proves that the content loader rejects bad data with a message a content author can act on. The
 * fixture copies the shipped folder to a temporary one; a test then damages one file there, loads
 * the whole folder and looks for an error that starts with that file's path and holds the expected
 * fragments. Because the copy starts out sound, the damage is what the loader must be reporting.
 * Restoring the copy between cases is the tests' own job, done by calling SetUp again.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "game/data/GameContent.h"

using namespace game;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// Throws on malformed or missing input, so it is meant for files that are still sound; an
// exception here ends the running test.
json readJson(const fs::path& p) {
    std::ifstream in(p);
    return json::parse(in);
}

// A copy of the shipped content folder, for one broken file at a time.
struct BrokenContent : ::testing::Test {
    fs::path dir;
    void SetUp() override {
        // The process id and test name keep tests that run at the same time out of each other's
        // folders.
        dir = fs::temp_directory_path() / ("bowduel-content-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier call left behind. Tests call SetUp again midway, and copy_file
        // would fail on a file that already exists.
        fs::remove_all(dir);
        fs::create_directories(dir);
        for (auto& e : fs::directory_iterator(defaultContentDir()))
            fs::copy_file(e.path(), dir / e.path().filename());
    }
    void TearDown() override { fs::remove_all(dir); }
    // Passes the parsed file to the change and writes the result back. The result is always
    // well-formed JSON, so the loader gets past parsing and reaches its content rules. The
    // temporary stream closes at the end of its statement, so the text is on disk before the
    // folder is loaded.
    void edit(const char* file, const std::function<void(json&)>& change) {
        json j = readJson(dir / file);
        change(j);
        std::ofstream(dir / file) << j.dump(1);
    }
    // Replaces the file with raw text, for faults that edit can't produce because it writes parsed
    // JSON.
    void writeText(const char* file, const std::string& text) { std::ofstream(dir / file) << text; }
    // Loads the folder; expects failure with one message naming the file and holding each fragment.
    void expectError(const char* file, const std::vector<const char*>& fragments) {
        std::vector<std::string> errors;
        GameContent g;
        EXPECT_FALSE(loadContent(dir.string(), g, errors));
        bool found = false;
        for (auto& e : errors) {
            // The path has to open the message, and all the fragments must sit in this same
            // message; matches spread over several errors don't count. Further errors are
            // tolerated, since one fault may break more than one rule.
            bool all = e.find((dir / file).string()) == 0;
            for (auto* f : fragments) all = all && e.find(f) != std::string::npos;
            found = found || all;
        }
        // Lists the messages that did arrive, so a reworded rule can be told from one that never
        // fired.
        std::ostringstream got;
        for (auto& e : errors) got << "\n  " << e;
        EXPECT_TRUE(found) << "wanted a message on " << file << " with the fragments; got:" << got.str();
    }
};

}  // namespace

// The baseline for the other tests: if the unedited copy had errors, a broken-file case could no
// longer be pinned on its edit.
TEST_F(BrokenContent, TheShippedFolderIsSound) {
    std::vector<std::string> errors;
    EXPECT_TRUE(checkContent(dir.string(), errors));
    EXPECT_TRUE(errors.empty());
}

TEST_F(BrokenContent, EachRuleNamesFileEntryAndRule) {
    struct Case {
        const char* file;
        std::function<void(json&)> change;
        // Plain substrings, so a case may give just the tail of a long entry path, as the rateHit
        // one does.
        std::vector<const char*> fragments;
    };
    // Entry paths count from 0 and the level in brackets from 1, so missions[3] is level 4. Values
    // are picked to break the rule in question and, where possible, no other: the percent list
    // ending in 22, 9 adds up to 101 with no negative entry, while the one ending in 32, -2 adds
    // up to exactly 100, leaving the negative chance as its fault. Edits that erase or index rely
    // on the shipped entry being there.
    const std::vector<Case> cases = {
        {"heroes.json", [](json& j) { j["heroInfos"] = json::array(); }, {"heroInfos", "at least one hero"}},
        {"heroes.json",
         [](json& j) { j["heroInfos"][2]["addPointHp"].erase(0); },
         {"heroInfos[2].addPointHp", "10 tier entries", "has 9"}},
        {"heroes.json",
         [](json& j) { j["heroInfos"][0]["sprChild"].erase(3); },
         {"heroInfos[0].sprChild[3]", "\"dau\""}},
        {"heroes.json",
         [](json& j) { j["heroInfos"][0]["sprChild"] = json::array({"hero0/dau"}); },
         {"heroInfos[0].sprChild", "at least 11 images"}},
        {"heroes.json",
         [](json& j) { j["heroInfos"][1]["sprChild"][0] = "hero1/wing"; },
         {"heroInfos[1].sprChild[0]", "not a body-part image name"}},
        {"heroes.json",
         [](json& j) { j["heroInfos"][1]["typeGem"] = 5; },
         {"heroInfos[1].typeGem", "not a known value"}},
        {"heroes.json",
         [](json& j) { j["heroInfos"][1]["hpBefore"] = 0; },
         {"heroInfos[1].hpBefore", "at least 1"}},
        {"heroes.json",
         [](json& j) { j["heroInfos"][1]["value"] = "cheap"; },
         {"heroInfos[1].value", "whole number"}},
        {"heroes.json",
         [](json& j) { j["heroInfos"][1]["valeu"] = 3; },
         {"heroInfos[1].valeu", "unknown member"}},
        {"weapons.json", [](json& j) { j["axeInfos"] = json::array(); }, {"axeInfos", "at least one weapon"}},
        {"weapons.json",
         [](json& j) { j["spearInfos"][1]["pointUpgrade"] = json::array(); },
         {"spearInfos[1].pointUpgrade", "at least one entry"}},
        {"weapons.json",
         [](json& j) { j["archeryInfos"][0]["archerySkill"] = 4; },
         {"archeryInfos[0].archerySkill", "not a known value"}},
        {"enemies.json",
         [](json& j) { j["enemies"].erase(7); },
         {"enemies", "one entry per enemy kind", "has 7"}},
        {"missions.json", [](json& j) { j["missions"] = json::array(); }, {"missions", "at least one level"}},
        {"missions.json",
         [](json& j) { j["missions"][3]["EnemyTurns"] = json::array(); },
         {"missions[3] (level 4).EnemyTurns", "at least one wave"}},
        {"missions.json",
         [](json& j) {
             // Each erase(0) drops the wave that is first at that moment. Erasing past the end
             // throws, so this level must ship with at least three waves, and with no more than
             // four for the boss rule to be broken.
             j["missions"][9]["EnemyTurns"].erase(0), j["missions"][9]["EnemyTurns"].erase(0),
                 j["missions"][9]["EnemyTurns"].erase(0);
         },
         {"missions[9] (level 10).EnemyTurns", "boss level needs at least two waves"}},
        {"missions.json",
         [](json& j) { j["missions"][1]["EnemyTurns"][0]["enemyMissions"] = json::array(); },
         {"missions[1] (level 2).EnemyTurns[0].enemyMissions", "1 to 7 enemies", "has 0"}},
        {"missions.json",
         [](json& j) {
             auto& w = j["missions"][1]["EnemyTurns"][0]["enemyMissions"];
             // Repeating a sound enemy keeps the entries valid, so the count of 8 is what breaks
             // the limit of 7.
             json one = w[0];
             while (w.size() < 8) w.push_back(one);
         },
         {"missions[1] (level 2).EnemyTurns[0].enemyMissions", "1 to 7 enemies", "has 8"}},
        {"missions.json",
         [](json& j) { j["missions"][0]["EnemyTurns"][0]["enemyMissions"][0]["enemyName"] = 8; },
         {"missions[0] (level 1).EnemyTurns[0].enemyMissions[0].enemyName", "not a known value"}},
        {"missions.json",
         [](json& j) { j["missions"][0]["EnemyTurns"][0]["obstacles"] = -1; },
         {"missions[0] (level 1).EnemyTurns[0].obstacles", "not a known value"}},
        {"missions.json",
         [](json& j) { j["missions"][0]["EnemyTurns"][0]["enemyMissions"][0]["rateHit"] = 101; },
         {"enemyMissions[0].rateHit", "0 to 100"}},
        {"missions.json",
         [](json& j) { j["missions"][0]["EnemyTurns"][0]["enemyMissions"][0]["maxTime"] = 1.0; },
         {"enemyMissions[0].maxTime", "below minTime"}},
        {"lucky.json",
         [](json& j) { j["bets"][0]["cells"].erase(0); },
         {"bets[0] (bet 0).cells", "8 cells", "has 7"}},
        {"lucky.json", [](json& j) { j["bets"][1]["bet"] = 150; }, {"bets", "stake of 100"}},
        {"lucky.json", [](json& j) { j["bets"][2]["bet"] = 100; }, {"bets[2] (bet 100)", "appears twice"}},
        {"lucky.json",
         [](json& j) { j["percent"] = {15, 2, 20, 5, 18, 10, 22, 9}; },
         {"percent", "add up to 100", "add up to 101"}},
        {"lucky.json",
         [](json& j) { j["percent"] = {15, 2, 20, 5, 18, 10, 32, -2}; },
         {"percent[7]", "must not be negative"}},
        {"lucky.json",
         [](json& j) {
             // The braces build a JSON array of two numbers. They add up to 100, so the total is
             // right and the missing cells are the fault.
             j["percent"] = {50, 50};
         },
         {"percent", "8 cells", "has 2 chances"}},
        {"lucky.json", [](json& j) { j["rotation_slot"].erase(0); }, {"rotation_slot", "has 7 angles"}},
        {"lucky.json",
         [](json& j) {
             // 0 and 100 are stakes that have a bet; 250 has none, and the message must point at
             // its index, 2.
             j["betButtons"] = {0, 100, 250};
         },
         {"betButtons[2]", "stake 250"}},
        {"lucky.json",
         [](json& j) {
             // Leaves out 100, the stake the buttons have to offer.
             j["betButtons"] = {0, 500};
         },
         {"betButtons", "stake 100"}},
        {"achievements.json",
         [](json& j) { j["achievements"][1]["achievementInfos"][2]["valueTargets"] = 20; },
         {"achievements[1].achievementInfos[2].valueTargets", "must not go down", "20 after 50"}},
        {"achievements.json",
         [](json& j) { j["achievements"][1]["achievementInfos"][0]["valueTargets"] = -1; },
         {"achievements[1].achievementInfos[0].valueTargets", "must not be negative"}},
        {"achievements.json",
         [](json& j) { j["achievements"][4]["achievementInfos"] = json::array(); },
         {"achievements[4].achievementInfos", "at least one tier"}},
        {"achievements.json",
         [](json& j) { j["achievements"][4]["target"] = 11; },
         {"achievements[4].target", "not a known value"}},
        {"profile.json", [](json& j) { j["namePre"] = ""; }, {"namePre", "must not be empty"}},
        {"profile.json", [](json& j) { j["namePre"] = "AchievementDataPrefs"; }, {"namePre", "already uses"}},
        {"profile.json", [](json& j) { j["namePre"] = "DailyGiftData"; }, {"namePre", "keys must differ"}},
        {"profile.json", [](json& j) { j["idHeroEquiped"] = 2; }, {"equipped hero 2 is not owned"}},
        {"profile.json",
         [](json& j) { j["weaponesUnlocks"] = json::array(); },
         {"equipped weapon", "not owned"}},
        {"dailyGift.json", [](json& j) { j["giftDays"].erase(0); }, {"giftDays", "7 days", "has 6"}},
        {"dailyGift.json", [](json& j) { j["namePre"] = ""; }, {"namePre", "must not be empty"}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.file);
        // Brings back the sound copy before each edit; without it the faults would pile up, and a
        // case could pass on a message caused by an earlier one. The framework has already run
        // SetUp once, so the first round only repeats it.
        SetUp();
        edit(c.file, c.change);
        expectError(c.file, c.fragments);
    }
}

TEST_F(BrokenContent, UnreadableOrMissingFilesAreNamed) {
    // Cut off inside the array, so parsing itself fails before any content rule is reached.
    writeText("missions.json", "{\"missions\": [");
    expectError("missions.json", {"not valid JSON"});
    SetUp();
    // Well-formed JSON with the wrong top level, which has to be caught before members are looked
    // up by name.
    writeText("lucky.json", "[]");
    expectError("lucky.json", {"must hold a JSON object"});
    SetUp();
    // Removed after SetUp, which would otherwise copy the file back in.
    fs::remove(dir / "heroes.json");
    expectError("heroes.json", {"cannot open the file"});
}
