// Ten minutes of survival played by the game's own player, with its continues, adverts and
// replays, recorded once and replayed twice: the replays write the very stream the run wrote,
// and nothing in the battle moves while an advert or a pause covers it.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "support/GameExe.h"

namespace fs = std::filesystem;

namespace {

TEST(LongReplay, TenMinutesOfSurvivalReplayTheSameStreamTwice) {
    const fs::path dir = testsupport::scratchDir("bowduel_long_replay_");
    const std::string common = "--headless --battle survival --seed 5 --frames 36000 ";
    auto played = testsupport::runGame(
        dir, common + "--prefs a.sqlite --autoplay 0.8 --record rec.jsonl --events a.jsonl", "", 600);
    ASSERT_EQ(played.exitCode, 0) << played.err;
    for (const char* name : {"b", "c"}) {
        auto replayed = testsupport::runGame(
            dir, common + "--prefs " + name + ".sqlite --replay rec.jsonl --events " + name + ".jsonl", "",
            600);
        ASSERT_EQ(replayed.exitCode, 0) << replayed.err;
    }
    const std::string a = testsupport::slurp(dir / "a.jsonl");
    EXPECT_EQ(a, testsupport::slurp(dir / "b.jsonl"));
    EXPECT_EQ(a, testsupport::slurp(dir / "c.jsonl"));

    // The run must have met what makes a long session hard to reproduce.
    int adverts = 0, continues = 0, losses = 0, shots = 0;
    bool advertShown = false, paused = false;
    std::istringstream lines(a);
    std::string line;
    while (std::getline(lines, line)) {
        const auto j = nlohmann::json::parse(line);
        const std::string ev = j.at("event");
        if (ev == "advert") {
            advertShown = j.at("state") == "shown";
            adverts += advertShown ? 1 : 0;
        } else if (ev == "pause") {
            paused = j.at("state") == "on";
        } else if (ev == "spawn" || ev == "shot" || ev == "hit") {
            EXPECT_FALSE(advertShown) << "under an advert: " << line;
            EXPECT_FALSE(paused) << "while paused: " << line;
            shots += ev == "shot" ? 1 : 0;
        } else if (ev == "continue") {
            ++continues;
        } else if (ev == "lose") {
            ++losses;
        }
    }
    EXPECT_GT(adverts, 0);
    EXPECT_GT(continues, 0);
    EXPECT_GT(losses, 1);
    EXPECT_GT(shots, 100);
    fs::remove_all(dir);
}

}  // namespace
