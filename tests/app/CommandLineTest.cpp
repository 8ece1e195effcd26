// What the program says about its command line and its start: one clear line per problem, the
// exit code the README lists, nothing silently replaced.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "support/GameExe.h"

namespace fs = std::filesystem;

namespace {
// Gives each test a scratch folder of its own. The profile store and XDG_DATA_HOME are both
// directed there, so runs don't depend on the user's own data.
struct CommandLine : ::testing::Test {
    fs::path dir;
    void SetUp() override { dir = testsupport::scratchDir("bowduel_cli_"); }
    void TearDown() override { fs::remove_all(dir); }
    testsupport::GameRun run(const std::string& args, const std::string& env = "", int timeout = 60) const {
        // The extra env text comes after the assignment, so it may itself begin with an env
        // command, as the test without a display does.
        return testsupport::runGame(dir, "--prefs prefs.sqlite " + args,
                                    "XDG_DATA_HOME='" + dir.string() + "/xdg' " + env, timeout);
    }
    // Counts newline characters, not pieces of text: "a\nb" gives 1, so an unfinished last line is
    // not counted.
    static size_t lines(const std::string& text) {
        size_t n = 0;
        for (char c : text) n += c == '\n';
        return n;
    }
};
}  // namespace

TEST_F(CommandLine, BadArgumentsAreNamedPlainlyAndExitWithTwo) {
    struct Case {
        const char* args;
        const char* says;
    };
    const Case cases[] = {
        {"--headless --screenshot shot.png", "--screenshot needs a window"},
        {"--headless --level 999 --battle adventure", "--level 999: the game has 50 levels"},
        {"--headless --level abc", "--level: abc is not a whole number"},
        {"--headless --level 0", "--level: 0 is less than 1"},
        {"--headless --frames 1e3", "--frames: 1e3 is not a whole number"},
        {"--headless --frames 99999999999", "--frames: 99999999999 is too large"},
        {"--headless --seed -4", "--seed: -4 is not a whole number from 0"},
        {"--headless --events /nonexistent/dir/e.jsonl",
         "cannot write the battle events to /nonexistent/dir/e.jsonl"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        auto r = run(c.args);
        EXPECT_EQ(r.exitCode, 2) << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_FALSE(fs::exists(dir / "shot.png"));
    }
    // The last level is a level.
    auto r = run("--headless --frames 5 --battle adventure --level 50");
    EXPECT_EQ(r.exitCode, 0) << r.err;
}

TEST_F(CommandLine, ValuesPastWhatTheyCanMeanAreOneLineAndExitWithTwo) {
    // Each complaint is exactly one line, even when the value echoed holds a newline.
    struct Case {
        const char* args;
        const char* says;
    };
    const Case cases[] = {
        {"--headless --frames 60 --autoplay nan", "--autoplay: nan is not a number"},
        {"--headless --frames 60 --autoplay inf", "--autoplay: inf is not a number"},
        {"--headless --frames 60 --autoplay=-inf", "--autoplay: -inf is not a number"},
        {"--headless --frames 60 --autoplay 1.5", "--autoplay: 1.5 is not a skill from 0 to 1"},
        {"--headless --frames 5 --seed 18446744073709551616",
         "--seed: 18446744073709551616 is too large (at most 18446744073709551615)"},
        {"--headless --frames 5 --seed 99999999999999999999", "--seed: 99999999999999999999 is too large"},
        {"balance --seed 18446744073709551616 --levels 1 --runs 1 --out sweep",
         "--seed: 18446744073709551616 is too large"},
        {"balance --seed -1 --levels 1 --runs 1 --out sweep", "--seed: -1 is not a whole number from 0"},
        {"campaign --skill nan --runs 1 --days 1 --out sweep", "--skill: nan is not a number"},
        {"campaign --minutes inf --runs 1 --days 1 --out sweep", "--minutes: inf is not a number"},
        {"campaign --seed 18446744073709551616 --runs 1 --days 1 --out sweep",
         "--seed: 18446744073709551616 is too large"},
        {"--headless --frames 5 --date \"$(printf '2027-03-10\\nx')\"",
         "--date: \"2027-03-10\\nx\" is not a date"},
        {"--headless --frames 5 --date 2027-03-10 \"$(printf '10:00\\033[2J')\"",
         "\"2027-03-10 10:00\\x1b[2J\" is not a date"},
        {"--headless --frames 5 --nothing \"$(printf 'a\\nb')\"", "a\\nb"},
        {"--headless --frames 5 --date 9999-12-31 23:59:59", "--date: \"9999-12-31 23:59:59\" is too late"},
        {"--headless --frames 5 --date 9999-12-25", "--date: \"9999-12-25\" is too late"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        // A sweep's command comes first on its line; it keeps no store of its own.
        const std::string args = c.args;
        const bool sweep = args.rfind("balance ", 0) == 0 || args.rfind("campaign ", 0) == 0;
        auto r = sweep ? testsupport::runGame(dir, args) : run(args);
        EXPECT_EQ(r.exitCode, 2) << r.err;
        EXPECT_EQ(lines(r.err), 1u) << r.err;
        EXPECT_NE(r.err.find(sweep ? std::string("bowduel ") + args.substr(0, args.find(' ')) + ": " + c.says
                                   : std::string(c.says)),
                  std::string::npos)
            << r.err;
        EXPECT_FALSE(fs::exists(dir / "sweep"));
    }
    // The last date whose next week can be stored still plays.
    auto r = run("--headless --frames 5 --date 9999-12-24 23:59:59");
    EXPECT_EQ(r.exitCode, 0) << r.err;
}

TEST_F(CommandLine, AnOutputThatCannotBeWrittenFailsTheRunOnce) {
    // A full disk (/dev/full takes the open and refuses every write): said once, exit 1, as for
    // the input record.
    struct Case {
        const char* args;
        const char* says;
    };
    const Case cases[] = {
        {"--headless --frames 120 --battle adventure --events /dev/full",
         "Event stream /dev/full: write failed"},
        {"--headless --autoplay 1 --battle adventure --autoplay-attempts 1 --autoplay-report /dev/full",
         "Autoplay report /dev/full: write failed"},
        {"--headless --frames 120 --autoplay --record /dev/full", "Input record /dev/full: write failed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        auto r = run(c.args, "", 120);
        EXPECT_EQ(r.exitCode, 1) << r.err;
        EXPECT_FALSE(r.signaled) << r.err;
        const size_t at = r.err.find(c.says);
        EXPECT_NE(at, std::string::npos) << r.err;
        EXPECT_EQ(r.err.find("write failed", at + std::strlen(c.says)), std::string::npos)
            << "said more than once: " << r.err;
    }
}

// An output named over the preference store (the file itself, its journal, a link to it, the
// default store) would wipe out the player's progress when opened: refused before anything is
// written, and the store is left byte for byte.
TEST_F(CommandLine, AnOutputOverThePreferenceStoreIsRefusedAndTheStoreKept) {
    ASSERT_EQ(run("--headless --frames 2").exitCode, 0);
    const std::string kept = testsupport::slurp(dir / "prefs.sqlite");
    ASSERT_FALSE(kept.empty());
    fs::create_symlink(dir / "prefs.sqlite", dir / "link.jsonl");
    const fs::path xdgStore = dir / "xdg" / "bowduel" / "bowduel" / "prefs.sqlite";
    struct Case {
        std::string args, says;
    };
    const Case cases[] = {
        {"--prefs prefs.sqlite --events prefs.sqlite", "--events: prefs.sqlite is the preference store;"},
        {"--prefs prefs.sqlite --record ./prefs.sqlite-wal",
         "--record: ./prefs.sqlite-wal is the preference store journal;"},
        {"--prefs prefs.sqlite --autoplay 1 --autoplay-report link.jsonl",
         "--autoplay-report: link.jsonl is the preference store;"},
        {"--prefs prefs.sqlite --ui-tree " + (dir / "prefs.sqlite").string(),
         "--ui-tree: " + (dir / "prefs.sqlite").string() + " is the preference store;"},
        // No --prefs: the store in the user's data folder.
        {"--events " + xdgStore.string(), "--events: " + xdgStore.string() + " is the preference store;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        auto r = testsupport::runGame(dir, "--headless --frames 30 " + c.args,
                                      "XDG_DATA_HOME='" + dir.string() + "/xdg'");
        EXPECT_EQ(r.exitCode, 2) << r.err;
        EXPECT_EQ(r.err, "bowduel: " + c.says +
                             " writing there would wipe out the saved progress, so nothing is written\n");
        EXPECT_EQ(testsupport::slurp(dir / "prefs.sqlite"), kept) << "the store was written over";
    }
    // The default store itself is left as it was: it was never made.
    EXPECT_FALSE(fs::exists(xdgStore) && fs::file_size(xdgStore) > 0 &&
                 testsupport::slurp(xdgStore)[0] == '{');
    // Another file is written as before, and the store still opens.
    auto r = run("--headless --frames 30 --events events.jsonl");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(testsupport::slurp(dir / "events.jsonl").find("\"event\":\"scene\""), std::string::npos);
}

TEST_F(CommandLine, AMissingAssetFolderIsOneLineAndExitsWithOne) {
    for (const char* args : {"--headless --frames 5 --assets nowhere", "--check-content --assets nowhere"}) {
        SCOPED_TRACE(args);
        auto r = run(args);
        EXPECT_EQ(r.exitCode, 1) << r.err;
        // The whole of stderr is compared, so one extra line from either mode fails the test.
        EXPECT_EQ(r.err, "bowduel: the asset folder nowhere does not exist\n");
    }
}

TEST_F(CommandLine, WithNoDisplayOursIsTheOnlyLine) {
    // SDL_VIDEODRIVER is cleared too, because a machine that sets it to a driver such as dummy
    // would let the game start without a display.
    auto r = run("--frames 5", "env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR -u SDL_VIDEODRIVER");
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_EQ(lines(r.err), 1u) << r.err;
    // rfind with position 0 tries only the start of the text, so this means "begins with".
    EXPECT_EQ(r.err.rfind("bowduel: no display found", 0), 0u) << r.err;
}

TEST_F(CommandLine, TheEventStreamIsWrittenLineByLine) {
    // Killed while it plays, the program leaves every event it emitted, each a whole line. The kill
    // comes once a few events are in the file, however slow the machine (a sanitizer build under
    // load may take seconds to start), not after a fixed time.
    const std::string cmd =
        "cd '" + dir.string() + "' || exit 1; XDG_DATA_HOME='" + dir.string() +
        "/xdg' '" BOWDUEL_EXE
        "' --prefs prefs.sqlite --headless --battle survival --seed 4"
        " --autoplay --events ev.jsonl >out.txt 2>err.txt & pid=$!; "
        "for i in $(seq 1200); do [ \"$(cat ev.jsonl 2>/dev/null | wc -l)\" -ge 5 ] && break; "
        "kill -0 $pid 2>/dev/null || break; sleep 0.05; done; "
        "kill -KILL $pid 2>/dev/null; wait $pid; echo $? >rc.txt";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    ASSERT_EQ(testsupport::slurp(dir / "rc.txt"), "137\n")
        << "the run ended on its own: " << testsupport::slurp(dir / "err.txt");
    const std::string text = testsupport::slurp(dir / "ev.jsonl");
    ASSERT_FALSE(text.empty()) << "nothing reached the file before the kill";
    EXPECT_EQ(text.back(), '\n') << "the last line was cut";
    std::istringstream in(text);
    std::string line;
    size_t n = 0;
    while (std::getline(in, line)) {
        EXPECT_FALSE(nlohmann::json::parse(line, nullptr, false).is_discarded()) << line;
        ++n;
    }
    EXPECT_GT(n, 3u);
}
