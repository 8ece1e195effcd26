// --check-content on a copy of the game's tables with one thing wrong at a time: each is refused
// naming file, entry and rule, and what is fine to leave out stays fine.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "support/GameExe.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {
// Checks the content rules by running the real game on a scratch folder and reading its exit code
// and error text. The fixture owns that folder for the length of one test and hands out freshly
// parsed tables. The test walks a list of cases: each takes a pristine table, edits it in memory,
// writes it over its copy in the scratch folder and starts the game on the result. Since the
// folder is shared by the cases, it is rebuilt before each one.
struct ContentRules : ::testing::Test {
    fs::path dir;
    void SetUp() override { dir = testsupport::scratchDir("bowduel_rules_"); }
    void TearDown() override { fs::remove_all(dir); }
    json table(const char* file) const {
        // Reads from the asset folder, not from the scratch copy, so an edit made by one case
        // can't carry over into the next.
        return json::parse(testsupport::slurp(fs::path(BOWDUEL_ASSET_DIR) / "content" / file));
    }
};
}  // namespace

TEST_F(ContentRules, EachBrokenRuleIsNamedWithFileEntryAndRule) {
    struct Case {
        const char* name;
        const char* file;
        // Changes the parsed table in place; the loop then writes that same object out.
        std::function<void(json&)> edit;
        const char* says;  // "" when the change is fine
    };
    // The json& return type matters: with a plain deduced return the lambda would give back a
    // copy, and erase would leave the table whole.
    auto firstEnemy = [](json& t) -> json& { return t["missions"][0]["EnemyTurns"][0]["enemyMissions"][0]; };
    const Case cases[] = {
        {"a key that climbs out of the folder", "heroes.json",
         [](json& t) { t["heroInfos"][0]["spr"] = "../../../etc/passwd"; },
         "heroInfos[0].spr: \"../../../etc/passwd\" is not a sprite key"},
        {"a key with a control character", "heroes.json",
         [](json& t) { t["heroInfos"][1]["sprChild"][2] = "hero1/\x1b[2Jchan"; },
         "heroInfos[1].sprChild[2]: \"hero1/\\x1b[2Jchan\" is not a sprite key"},
        {"a key with no folder", "weapons.json", [](json& t) { t["archeryInfos"][0]["sprArrow"] = "arrow"; },
         "archeryInfos[0].sprArrow: \"arrow\" is not a sprite key"},
        {"an absolute key", "weapons.json", [](json& t) { t["axeInfos"][0]["sprAxe"] = "/tmp/axe"; },
         "axeInfos[0].sprAxe: \"/tmp/axe\" is not a sprite key"},
        {"a key naming no file", "weapons.json",
         [](json& t) { t["spearInfos"][0]["sprSpear"] = "weapons/none"; },
         "spearInfos[0].sprSpear: \"weapons/none\" names no image"},
        {"an enemy without its pause", "missions.json", [&](json& t) { firstEnemy(t).erase("minTime"); },
         "EnemyTurns[0].enemyMissions[0].minTime: missing; this member is required"},
        {"an enemy without its accuracy", "missions.json", [&](json& t) { firstEnemy(t).erase("rateHit"); },
         "enemyMissions[0].rateHit: missing; this member is required"},
        {"a hero without hit points", "heroes.json", [](json& t) { t["heroInfos"][2].erase("hpBefore"); },
         "heroInfos[2].hpBefore: missing; this member is required"},
        {"a stake without its cells", "lucky.json", [](json& t) { t["bets"][0].erase("cells"); },
         "bets[0].cells: missing; this member is required"},
        {"an enemy kind without its label", "enemies.json", [](json& t) { t["enemies"][0].erase("_name"); },
         ""},
        {"a wave without the hero's move type", "missions.json",
         [](json& t) { t["missions"][0]["EnemyTurns"][0].erase("moveTypeHero"); }, ""},
        {"a bow out of its place", "weapons.json", [](json& t) { t["archeryInfos"][2]["id"] = 4; },
         "archeryInfos[2].id: must be 2, the weapon's place in archeryInfos (is 4)"},
        {"two bows with one id", "weapons.json", [](json& t) { t["archeryInfos"][1]["id"] = 0; },
         "archeryInfos[1].id: must be 1, the weapon's place in archeryInfos (is 0, an id already used)"},
        {"the profile stored where backups go", "profile.json",
         [](json& t) { t["namePre"] = "DailyGiftData.backup"; },
         "namePre: \"DailyGiftData.backup\" is where"},
        {"the profile under the calendar's key", "profile.json",
         [&](json& t) { t["namePre"] = table("dailyGift.json")["namePre"]; },
         "is also the key of dailyGift.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path content = dir / "content";
        // The old copy has to go first: fs::copy without an overwrite option fails on files that
        // already exist.
        fs::remove_all(content);
        fs::copy(fs::path(BOWDUEL_ASSET_DIR) / "content", content, fs::copy_options::recursive);
        json t = table(c.file);
        c.edit(t);
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the game opens the file.
        std::ofstream(content / c.file) << t.dump(1);
        auto r = testsupport::runGame(dir, "--check-content content");
        if (!*c.says) {
            EXPECT_EQ(r.exitCode, 0) << r.err;
            continue;
        }
        EXPECT_EQ(r.exitCode, 2) << r.err;
        // Looked for apart from the rule text, because some expected texts start partway along the
        // entry's path, such as EnemyTurns[0] without its missions[0].
        EXPECT_NE(r.err.find(std::string("content/") + c.file + ": "), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        // Matters for the control character case: the key must come out as the four visible
        // characters \x1b, not as the escape byte itself.
        EXPECT_EQ(r.err.find('\x1b'), std::string::npos) << "raw escape in the output";
    }
}
