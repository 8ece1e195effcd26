// The reward screens through the real executable, headless, on a set date: the clicks are found
// by widget name in the UI tree the game writes, so a layout change moves them along.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/SqlitePreferenceStore.h"
#include "support/GameExe.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

struct Widget {
    std::string name, text;
    float x = 0, y = 0, w = 0, h = 0;
    bool interactable = false;
};

// Builds an input log step by step: each click is placed on the widget the game shows at that
// frame, found by replaying the log so far on a fresh profile.
struct Player {
    // A constructor, not an aggregate: a brace list that leaves members out draws
    // -Wmissing-field-initializers.
    Player(fs::path folder, std::string day) : dir(std::move(folder)), date(std::move(day)) {}
    fs::path dir;
    std::string date;
    std::vector<std::string> log;
    int frame = 60;  // Home is up by then

    // Every run starts from the same stored profile.
    std::string base(const std::string& prefs) const {
        fs::copy_file(dir / "start.sqlite", dir / prefs, fs::copy_options::overwrite_existing);
        return "--headless --prefs " + prefs + " --date " + date + " --seed 3";
    }
    void writeLog() const {
        std::ofstream out(dir / "input.jsonl");
        for (auto& l : log) out << l << "\n";
    }
    std::vector<Widget> tree() {
        writeLog();
        auto r = testsupport::runGame(dir, base("tree.sqlite") + " --frames " + std::to_string(frame) +
                                               " --ui-tree tree.jsonl" +
                                               (log.empty() ? "" : " --replay input.jsonl"));
        EXPECT_EQ(r.exitCode, 0) << r.err;
        std::vector<Widget> out;
        std::istringstream in(testsupport::slurp(dir / "tree.jsonl"));
        for (std::string line; std::getline(in, line);) {
            if (line.empty()) continue;
            json j = json::parse(line);
            out.push_back({j.value("name", ""), j.value("text", ""), j.value("x", 0.f), j.value("y", 0.f),
                           j.value("w", 0.f), j.value("h", 0.f), j.value("interactable", false)});
        }
        return out;
    }
    // Clicks the k-th interactable widget of that name, then lets `after` frames pass.
    bool click(const std::string& name, int after = 30, int k = 0) {
        for (const Widget& w : tree()) {
            if (w.name != name || !w.interactable || k-- > 0) continue;
            const int x = int(w.x + w.w / 2), y = int(w.y + w.h / 2);
            log.push_back(json({{"frame", frame}, {"event", "down"}, {"x", x}, {"y", y}}).dump());
            log.push_back(json({{"frame", frame + 2}, {"event", "up"}, {"x", x}, {"y", y}}).dump());
            frame += after;
            return true;
        }
        ADD_FAILURE() << "no widget " << name << " on screen at frame " << frame;
        return false;
    }
};

std::vector<json> events(const fs::path& p, const std::string& name) {
    std::vector<json> out;
    std::istringstream in(testsupport::slurp(p));
    for (std::string line; std::getline(in, line);) {
        if (line.empty()) continue;
        json j = json::parse(line, nullptr, false);
        if (!j.is_discarded() && j.value("event", "") == name) out.push_back(j);
    }
    return out;
}

}  // namespace

TEST(RewardsEndToEnd, GiftsSpinAndAchievementOnAWednesdayAreWhatTheStoreKeeps) {
    Player p(testsupport::scratchDir("rewards_e2e_"), "2027-03-03 10:00");
    {
        // A player who has beaten a dozen enemies: the first tier of the kills achievement is due.
        auto r = testsupport::runGame(p.dir, "--headless --prefs start.sqlite --frames 2");
        ASSERT_EQ(r.exitCode, 0) << r.err;
        auto store = engine::SqlitePreferenceStore::open((p.dir / "start.sqlite").string());
        ASSERT_TRUE(store);
        json profile = json::parse(store->getString("GameData"));
        profile["numEnemyKill"] = 12;
        ASSERT_TRUE(store->setString("GameData", profile.dump()));
    }
    // A simulated video plays (5 s), closes by itself (2 s) and its gift panel goes (3 s).
    constexpr int kVideo = 660;
    // Today's gift, then Monday and Tuesday (missed) for a video each.
    ASSERT_TRUE(p.click("btnDailyGift"));
    ASSERT_TRUE(p.click("Day2", 240));  // the gift panel closes by itself
    ASSERT_TRUE(p.click("Day0"));
    ASSERT_TRUE(p.click("BtnOk", kVideo));
    ASSERT_TRUE(p.click("Day1", 240));
    ASSERT_TRUE(p.click("BtnOk", kVideo));
    ASSERT_TRUE(p.click("BtnClose"));
    // One free spin: the free stake, a video, four seconds of wheel.
    ASSERT_TRUE(p.click("btnSpin"));
    ASSERT_TRUE(p.click("Bet0"));
    ASSERT_TRUE(p.click("BtnSpin", kVideo + 300));
    ASSERT_TRUE(p.click("BtnClose"));
    // The kills achievement (second in the table, so the second row of the first page).
    ASSERT_TRUE(p.click("btnAchievements"));
    ASSERT_TRUE(p.click("BtnClaim", 240, 1));

    // The whole session once, writing its events, then a restart that only loads the profile.
    p.writeLog();
    auto r = testsupport::runGame(p.dir, p.base("play.sqlite") + " --frames " + std::to_string(p.frame) +
                                             " --replay input.jsonl --events events.jsonl");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto gifts = events(p.dir / "events.jsonl", "gift");
    ASSERT_EQ(gifts.size(), 5u) << testsupport::slurp(p.dir / "events.jsonl");
    const char* sources[] = {"daily", "daily", "daily", "spin", "achievement"};
    for (size_t i = 0; i < gifts.size(); ++i) EXPECT_EQ(gifts[i].value("source", ""), sources[i]) << i;
    EXPECT_EQ(gifts[0].value("coins", 0), 500);
    EXPECT_EQ(gifts[4].value("coins", 0), 100);
    const auto videos = events(p.dir / "events.jsonl", "video");
    ASSERT_EQ(videos.size(), 3u);
    for (auto& v : videos) EXPECT_EQ(v.value("result", ""), "success");

    r = testsupport::runGame(p.dir, "--headless --prefs play.sqlite --date " + p.date + " --frames 90");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::string error;
    auto store = engine::SqlitePreferenceStore::open((p.dir / "play.sqlite").string(), &error);
    ASSERT_TRUE(store) << error;
    json profile = json::parse(store->getString("GameData"));
    EXPECT_EQ(profile.value("coin", -1), gifts.back().value("coin", -2));
    EXPECT_EQ(profile.value("gem", -1), gifts.back().value("gem", -2));
    EXPECT_EQ(profile.value("numWatchVideo", 0), 1) << "the spin's video";
    EXPECT_EQ(profile.value("numSpin", 0), 1);
    json week = json::parse(store->getString("DailyGiftData"));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(week["giftDays"][i].value("typeOfDaily", -1), 1) << "claimed, day " << i;
    EXPECT_NE(store->getString("AchievementDataPrefs").find("\"index\":1"), std::string::npos);
}
