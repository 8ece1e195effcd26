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

namespace {

// One day of play on the stored profile start.sqlite: the calendar opened, the cells tapped
// (each tap's panel or dialog left to close by itself or stay), the whole log played once with
// its events; the store it leaves is the next day's start.
struct Day {
    std::vector<std::string> week;  // the cells' states as the calendar opened
    std::vector<json> gifts;
};
Day playDay(const fs::path& dir, const std::string& date, const std::vector<std::string>& taps) {
    Player p(dir, date);
    Day d;
    if (!p.click("btnDailyGift")) return d;
    for (const Widget& w : p.tree())
        if (w.name == "Status") d.week.push_back(w.text);
    for (const auto& t : taps) p.click(t, 240);
    p.writeLog();
    auto r = testsupport::runGame(dir, p.base("play.sqlite") + " --frames " + std::to_string(p.frame) +
                                           " --replay input.jsonl --events events.jsonl");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    d.gifts = events(dir / "events.jsonl", "gift");
    fs::copy_file(dir / "play.sqlite", dir / "start.sqlite", fs::copy_options::overwrite_existing);
    return d;
}

}  // namespace

// The clock set back pays no day twice: the calendar stands at the latest day it has seen, so a
// day claimed or missed stays so, and it moves on again once the clock passes that day.
TEST(RewardsEndToEnd, AClockSetBackOpensNothingClaimedOrMissedAgain) {
    const fs::path dir = testsupport::scratchDir("rewards_clock_");
    ASSERT_EQ(testsupport::runGame(dir, "--headless --prefs start.sqlite --frames 2").exitCode, 0);
    using Week = std::vector<std::string>;
    const Week asOfWednesday = {"Miss", "Miss", "Done", "Wait", "Wait", "Wait", "Wait"};

    // Wednesday 10 March: today's 500.
    Day d = playDay(dir, "2027-03-10 10:00", {"Day2"});
    EXPECT_EQ(d.week, (Week{"Miss", "Miss", "Get", "Wait", "Wait", "Wait", "Wait"}));
    ASSERT_EQ(d.gifts.size(), 1u);
    EXPECT_EQ(d.gifts[0].value("coins", 0), 500);
    // The day before: Tuesday stays missed (a video, not a free gift).
    d = playDay(dir, "2027-03-09 10:00", {"Day1"});
    EXPECT_EQ(d.week, asOfWednesday);
    EXPECT_TRUE(d.gifts.empty()) << d.gifts.size();
    {
        // A store kept before the calendar remembered its latest day holds back the same way,
        // by the dates of its claimed and missed days.
        auto store = engine::SqlitePreferenceStore::open((dir / "start.sqlite").string());
        ASSERT_TRUE(store);
        json week = json::parse(store->getString("DailyGiftData"));
        EXPECT_EQ(week.value("latestSeen", json()), (json{{"day", 10}, {"month", 3}, {"year", 2027}}));
        week.erase("latestSeen");
        ASSERT_TRUE(store->setString("DailyGiftData", week.dump()));
    }
    // A week earlier, then the same Wednesday again: its 500 is not paid a second time.
    d = playDay(dir, "2027-03-03 10:00", {"Day2"});
    EXPECT_EQ(d.week, asOfWednesday);
    EXPECT_TRUE(d.gifts.empty()) << d.gifts.size();
    d = playDay(dir, "2027-03-10 18:00", {"Day2"});
    EXPECT_EQ(d.week, asOfWednesday);
    EXPECT_TRUE(d.gifts.empty()) << d.gifts.size();
    // Thursday comes as it would have.
    d = playDay(dir, "2027-03-11 10:00", {"Day3"});
    EXPECT_EQ(d.week, (Week{"Miss", "Miss", "Done", "Get", "Wait", "Wait", "Wait"}));
    ASSERT_EQ(d.gifts.size(), 1u);
    EXPECT_EQ(d.gifts[0].value("coins", 0), 750);
    fs::remove_all(dir);
}

// The game ends while the wheel turns (the run's last frame comes 40 frames after the press):
// the prize the closing wheel pays is in the event stream, after the stake, with the balance
// the store keeps; the next start owes nothing more.
TEST(RewardsEndToEnd, AWheelStoppedByTheGamesEndPaysItsPrizeOnTheRecord) {
    Player p(testsupport::scratchDir("rewards_spin_end_"), "2027-03-03 10:00");
    ASSERT_EQ(testsupport::runGame(p.dir, "--headless --prefs start.sqlite --frames 2").exitCode, 0);
    ASSERT_TRUE(p.click("btnSpin"));
    ASSERT_TRUE(p.click("BtnSpin", 40));  // the default stake, 100 coins
    p.writeLog();
    auto r = testsupport::runGame(p.dir, p.base("play.sqlite") + " --frames " + std::to_string(p.frame) +
                                             " --replay input.jsonl --events events.jsonl");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string stream = testsupport::slurp(p.dir / "events.jsonl");
    const auto stakes = events(p.dir / "events.jsonl", "stake");
    const auto gifts = events(p.dir / "events.jsonl", "gift");
    ASSERT_EQ(stakes.size(), 1u) << stream;
    ASSERT_EQ(gifts.size(), 1u) << "the prize moved no coin on the record:\n" << stream;
    EXPECT_EQ(gifts[0].value("source", ""), "spin");
    EXPECT_FALSE(gifts[0].contains("resumed"));
    EXPECT_GT(gifts[0].value("frame", 0), stakes[0].value("frame", 0));
    EXPECT_EQ(gifts[0].value("coin", -1), stakes[0].value("coin", -2) + gifts[0].value("coins", 0));
    {
        auto store = engine::SqlitePreferenceStore::open((p.dir / "play.sqlite").string());
        ASSERT_TRUE(store);
        json profile = json::parse(store->getString("GameData"));
        EXPECT_EQ(profile.value("coin", -1), gifts[0].value("coin", -2));
        EXPECT_EQ(profile.value("gem", -1), gifts[0].value("gem", -2));
    }
    r = testsupport::runGame(
        p.dir, "--headless --prefs play.sqlite --date " + p.date + " --frames 90 --events again.jsonl");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(events(p.dir / "again.jsonl", "gift").empty()) << testsupport::slurp(p.dir / "again.jsonl");
    fs::remove_all(p.dir);
}
