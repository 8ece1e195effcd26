/*
 * Starts the built game as a separate process and judges it by its exit code, its output and the
 * files it leaves behind. The fixture gives each test a fresh scratch folder and deletes it
 * afterwards; path() and prefs() name files inside it, and run() points the user data folder there
 * too. The tests expect 0 for a good run, 2 for refused arguments or replays and 1 for a
 * preference file that can't be opened as a store.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "support/GameExe.h"

namespace fs = std::filesystem;

namespace {

using testsupport::slurp;

// Skips blank lines, so a hand-written log with gaps compares equal to one without. A malformed
// line makes parse throw, which fails the calling test.
std::vector<nlohmann::json> jsonLines(const fs::path& p) {
    std::vector<nlohmann::json> lines;
    std::istringstream in(slurp(p));
    std::string line;
    while (std::getline(in, line))
        if (line.find_first_not_of(" \t\r") != std::string::npos)
            lines.push_back(nlohmann::json::parse(line));
    return lines;
}

using RunResult = testsupport::GameRun;

// Runs the built program in a scratch folder, never near the player's own data.
struct RunnerFixture : ::testing::Test {
    fs::path dir;
    void SetUp() override { dir = testsupport::scratchDir("bowduel_runner_"); }
    void TearDown() override { fs::remove_all(dir); }

    std::string path(const char* name) const { return (dir / name).string(); }

    // `env` goes before the program, e.g. "env -u DISPLAY".
    RunResult run(const std::string& args, const std::string& env = "") const {
        // The data folder is redirected on every run, so even a run without --prefs writes its
        // store under dir/xdg.
        return testsupport::runGame(dir, args, "XDG_DATA_HOME='" + dir.string() + "/xdg' " + env);
    }
    // The single quotes keep a path with spaces as one argument.
    std::string prefs() const { return "--prefs '" + path("prefs.sqlite") + "'"; }
};

}  // namespace

TEST_F(RunnerFixture, HeadlessRunsTheFramesAndExitsCleanly) {
    auto r = run("--headless --frames 120 --seed 5 " + prefs());
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(fs::exists(path("prefs.sqlite")));
}

TEST_F(RunnerFixture, WithoutPrefsTheStoreGoesToTheUserDataFolder) {
    // prefs() is left out on purpose, so the program has to choose the store's place from
    // XDG_DATA_HOME.
    auto r = run("--headless --frames 1");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(fs::exists(dir / "xdg" / "bowduel" / "bowduel" / "prefs.sqlite"));
}

TEST_F(RunnerFixture, ARecordedReplayRecordsTheSameEvents) {
    // The log mixes fractional coordinates, two moves on one frame, an empty line and a long gap,
    // so rounding, merging or reordering of events would show in the record.
    testsupport::writeLines(dir / "a.jsonl", {R"({"frame": 3, "event": "down", "x": 120.5, "y": 400})",
                                              R"({"frame": 4, "event": "move", "x": 130, "y": 390.25})",
                                              R"({"frame": 4, "event": "move", "x": 140, "y": 380})", "",
                                              R"({"frame": 9, "event": "key", "key": 27, "down": true})",
                                              R"({"frame": 40, "event": "up", "x": 150, "y": 370})"});
    // With no --frames the replay runs to its last recorded frame.
    auto r = run("--headless --seed 3 --replay a.jsonl --record b.jsonl " + prefs());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Compared as parsed JSON, because the hand-written file has its own spacing and an empty line
    // that the record need not repeat.
    auto a = jsonLines(dir / "a.jsonl");
    auto b = jsonLines(dir / "b.jsonl");
    EXPECT_EQ(a, b);

    // And the record replays to itself.
    r = run("--headless --seed 3 --frames 60 --replay b.jsonl --record c.jsonl " + prefs());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Both files come from the program, so they must match byte for byte. The frames run past the
    // last event, at frame 40, must add nothing.
    EXPECT_EQ(slurp(dir / "b.jsonl"), slurp(dir / "c.jsonl"));
}

TEST_F(RunnerFixture, AMalformedReplayLineStopsTheRunWithItsNumber) {
    // Only the third line is broken, cut off after a comma. The good lines around it show that the
    // number reported is that line's own, counted from 1.
    testsupport::writeLines(dir / "bad.jsonl", {R"({"frame": 1, "event": "down", "x": 1, "y": 2})",
                                                R"({"frame": 2, "event": "move", "x": 1, "y": 2})",
                                                R"({"frame": 3, "event": "move", "x": 1,)",
                                                R"({"frame": 4, "event": "up", "x": 1, "y": 2})"});
    auto r = run("--headless --frames 10 --replay bad.jsonl --record out.jsonl " + prefs());
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("bad.jsonl:3:"), std::string::npos) << r.err;
    // No record is left, not even of the two good lines ahead of the bad one.
    EXPECT_FALSE(fs::exists(path("out.jsonl")));

    r = run("--headless --frames 10 --replay missing.jsonl " + prefs());
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("missing.jsonl"), std::string::npos) << r.err;
}

TEST_F(RunnerFixture, BadArgumentsExitWithTwo) {
    // One case each for a word in place of a number, a negative count, an unknown battle, a level
    // below 1, an unknown option and a record path whose folder doesn't exist.
    for (const char* args : {"--frames abc", "--frames -5", "--battle chess", "--level 0", "--no-such-option",
                             "--record '/nonexistent/folder/x.jsonl'"}) {
        auto r = run(std::string("--headless ") + args + " " + prefs());
        EXPECT_EQ(r.exitCode, 2) << args << "\n" << r.err;
        EXPECT_FALSE(r.err.empty()) << args;
    }
    auto help = run("--help");
    EXPECT_EQ(help.exitCode, 0);
    for (const char* opt :
         {"--headless", "--frames", "--seed", "--record", "--replay", "--prefs", "--screenshot", "--battle",
          "--level", "--events", "--check-content", "--settings", "--assets"})
        EXPECT_NE(help.out.find(opt), std::string::npos) << opt;
}

TEST_F(RunnerFixture, OptionsOfLaterFeaturesAreAccepted) {
    auto r = run("--headless --frames 2 --battle survival --level 3 --events ev.jsonl --settings s.json " +
                 prefs());
    // Any exit code but 2 passes: the test asks only that the options are not refused and that the
    // program does not crash.
    EXPECT_FALSE(r.signaled) << r.err;
    EXPECT_NE(r.exitCode, 2) << r.err;
}

TEST_F(RunnerFixture, NoDisplaySaysHowToRunHeadless) {
    // All three variables are removed, since any of them could still lead the window to a working
    // video driver on the machine running the test.
    auto r = run("--frames 5 " + prefs(), "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
    EXPECT_FALSE(r.signaled) << r.err;
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
}

TEST_F(RunnerFixture, APreferenceFileThatIsNotAStoreIsReportedAndKept) {
    const std::string old = "{\"coin\": 999999}\nmy old save, not a database\n";
    { std::ofstream(path("prefs.sqlite"), std::ios::binary) << old; }
    // The temporary stream above is already closed, so the whole text is on disk before the
    // program opens it.
    auto r = run("--headless --frames 5 " + prefs());
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find(path("prefs.sqlite")), std::string::npos) << r.err;
    // A byte comparison, so truncating the file or adding to it fails as surely as replacing it.
    EXPECT_EQ(slurp(dir / "prefs.sqlite"), old);
}
