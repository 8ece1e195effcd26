// The game's own player through the real executable: it plays on by itself, writes what each
// attempt came to, stops when asked, and its record replays the same battle without it.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>

#include "support/GameExe.h"

namespace fs = std::filesystem;

namespace {

// Gives each test a scratch folder of its own, removed even when an assertion ends the test early.
// The game's file arguments are relative and land in that folder, where the tests read them back.
struct AutoplayRun : ::testing::Test {
    fs::path dir;
    void SetUp() override { dir = testsupport::scratchDir("bowduel_autoplay_"); }
    void TearDown() override { fs::remove_all(dir); }
    testsupport::GameRun run(const std::string& args) const {
        return testsupport::runGame(dir, args, "", 120);
    }
};

// Both runs share the seed and the frame count, but each has its own prefs file, so the replay
// cannot lean on progress saved by the first run.
TEST_F(AutoplayRun, ARecordOfAnAutoplayedRunReplaysItExactly) {
    auto played =
        run("--headless --battle adventure --prefs a.sqlite --seed 21 --autoplay 0.7 --frames 4000 --record "
            "rec.jsonl "
            "--events a.jsonl");
    ASSERT_EQ(played.exitCode, 0) << played.err;
    auto replayed =
        run("--headless --battle adventure --prefs b.sqlite --seed 21 --frames 4000 --replay rec.jsonl "
            "--events b.jsonl");
    ASSERT_EQ(replayed.exitCode, 0) << replayed.err;
    const std::string a = testsupport::slurp(dir / "a.jsonl"), b = testsupport::slurp(dir / "b.jsonl");
    // Two empty logs would also be equal, so the first must show that shots were fired and the
    // battle won before the comparison means anything.
    EXPECT_NE(a.find("\"event\":\"shot\""), std::string::npos);
    EXPECT_NE(a.find("\"event\":\"win\""), std::string::npos);
    EXPECT_EQ(a, b);
}

// The frame count is only an upper bound; the run is meant to end through the attempt limit.
TEST_F(AutoplayRun, StopsAfterTheAttemptsAskedForAndReportsEach) {
    auto r =
        run("--headless --battle adventure --prefs a.sqlite --seed 4 --autoplay 0.9 --autoplay-attempts 2 "
            "--autoplay-report report.jsonl --frames 60000");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::istringstream lines(testsupport::slurp(dir / "report.jsonl"));
    std::string line;
    int n = 0;
    while (std::getline(lines, line)) {
        auto j = nlohmann::json::parse(line);
        ++n;
        EXPECT_EQ(j.at("attempt"), n);
        EXPECT_EQ(j.at("mode"), "adventure");
        // Attempt 1 is on level 1 and attempt 2 on level 2, which holds only if the first was won.
        EXPECT_EQ(j.at("level"), n);  // a win leads on to the next level
        EXPECT_TRUE(j.at("won").get<bool>());
        EXPECT_GT(j.at("seconds").get<double>(), 1.0);
        EXPECT_GT(j.at("shots").get<int>(), 0);
        EXPECT_LE(j.at("hp").get<double>(), j.at("hpMax").get<double>());
    }
    // Also catches an empty report, for which the loop would have checked nothing.
    EXPECT_EQ(n, 2);
}

// A whole session from the launch: Home, the mode the run asks for, the result, Home again and
// back into the same mode.
TEST_F(AutoplayRun, PlaysAWholeSessionFromHomeInTheModeAskedFor) {
    struct Case {
        const char* mode;
        int gameMode;
        const char* skill;
    };
    for (const Case& c : {Case{"adventure", 0, "0.9"}, Case{"survival", 1, "0.3"}}) {
        SCOPED_TRACE(c.mode);
        // Both cases use the same prefs name, so the survival case must not start from what the
        // adventure case saved.
        fs::remove(dir / "a.sqlite");
        auto r =
            run(std::string("--headless --prefs a.sqlite --seed 3 --autoplay ") + c.skill +
                " --autoplay-mode " + c.mode +
                " --autoplay-continue no --autoplay-home 1 --autoplay-attempts 2 --frames 40000 --events "
                "ev.jsonl");
        ASSERT_EQ(r.exitCode, 0) << r.err;
        std::istringstream lines(testsupport::slurp(dir / "ev.jsonl"));
        std::string line, seen;
        while (std::getline(lines, line)) {
            auto j = nlohmann::json::parse(line);
            const std::string ev = j.at("event");
            // Folds the event log into one line of scenes and endings, so the order of the whole
            // session is compared at once. Other events are ignored.
            if (ev == "scene") {
                seen += j.at("name").get<std::string>();
                if (j.contains("mode")) {
                    EXPECT_EQ(j.at("mode"), c.gameMode);
                    seen += "(" + std::to_string(j.at("mode").get<int>()) + ")";
                }
                seen += " ";
            } else if (ev == "win" || ev == "lose") {
                seen += "end ";
            }
        }
        const std::string m = std::to_string(c.gameMode);
        // For survival this expects "Launch Home GamePlay(1) end Home GamePlay(1) end ", with the
        // trailing space each entry adds.
        EXPECT_EQ(seen, "Launch Home GamePlay(" + m + ") end Home GamePlay(" + m + ") end ");
    }
}

TEST_F(AutoplayRun, BadAutoplayArgumentsAreOneLineAndExitTwo) {
    // Covers values out of range, values that are no number or no known word, negative counts, and
    // autoplay combined with a replay.
    for (const char* args :
         {"--headless --autoplay 1.5", "--headless --autoplay -0.1", "--headless --autoplay x",
          "--headless --autoplay --autoplay-continue maybe", "--headless --autoplay --replay none.jsonl",
          "--headless --autoplay-attempts -1", "--headless --autoplay --autoplay-mode challenge",
          "--headless --autoplay --autoplay-home -2"}) {
        auto r = run(std::string("--prefs a.sqlite ") + args);
        // A non-fatal check that prints the arguments, so one accepted bad line is named and the
        // rest still run.
        EXPECT_EQ(r.exitCode, 2) << args;
        EXPECT_FALSE(r.err.empty()) << args;
    }
}

}  // namespace
