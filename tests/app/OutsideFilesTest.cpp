// Files the player or a tool hands the game (replays, the settings file, content folders), fed to
// the built program: each is refused or reported in one line naming the file, within a bounded
// amount of work, and never brings the program down.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/GameExe.h"

namespace fs = std::filesystem;

namespace {

struct OutsideFiles : ::testing::Test {
    fs::path dir;
    void SetUp() override { dir = testsupport::scratchDir("bowduel_outside_"); }
    void TearDown() override { fs::remove_all(dir); }

    testsupport::GameRun run(const std::string& args) const {
        return testsupport::runGame(dir, "--prefs '" + (dir / "prefs.sqlite").string() + "' " + args,
                                    "XDG_DATA_HOME='" + dir.string() + "/xdg'", 30);
    }
    void write(const std::string& name, const std::string& text) const {
        std::ofstream(dir / name, std::ios::binary) << text;
    }
    static size_t count(const std::string& text, const std::string& what) {
        size_t n = 0;
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
        return n;
    }
};

}  // namespace

TEST_F(OutsideFiles, ReplayLinesBeyondTheLimitsAreRefusedWithFileAndLine) {
    const std::string ok = R"({"frame": 1, "event": "down", "x": 1, "y": 2})"
                           "\n";
    struct Case {
        const char* name;
        std::string text;
        const char* where;  // "FILE:LINE: what"
    };
    const Case cases[] = {
        // A line that never ends would be held whole before parsing; the nesting would take
        // memory in proportion.
        {"endless bracket line", ok + std::string(2'000'000, '['), "r.jsonl:2: line longer than 4096 bytes"},
        {"deep nesting in a short line", ok + std::string(300, '[') + std::string(300, ']') + "\n",
         "r.jsonl:2: not valid JSON (the text nests more than"},
        // A frame no one can reach keeps a headless run going for ever.
        {"frame far past a day of play", ok + R"({"frame": 9007199254740992, "event": "up", "x": 1, "y": 2})",
         "r.jsonl:2: \"frame\" 9007199254740992 out of range"},
        {"frame just past a day of play", R"({"frame": 5184001, "event": "up", "x": 1, "y": 2})",
         "r.jsonl:1: \"frame\" 5184001 out of range"},
        // An endless stream of one frame's events would be held whole.
        {"one frame flooded",
         [] {
             std::string t;
             for (int i = 0; i < 5000; ++i)
                 t += R"({"frame": 5, "event": "move", "x": 1, "y": 2})"
                      "\n";
             return t;
         }(),
         "r.jsonl:4097: frame 5 holds more than 4096 events"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write("r.jsonl", c.text);
        auto r = run("--headless --replay r.jsonl");
        EXPECT_FALSE(r.signaled) << r.err;
        EXPECT_EQ(r.exitCode, 2) << r.err;
        EXPECT_NE(r.err.find(c.where), std::string::npos) << r.err.substr(0, 400);
        EXPECT_LT(r.err.size(), 1000u) << "the refused text is not echoed whole";
    }
    // The last frame of a day is still a replay.
    write("r.jsonl", R"({"frame": 5184000, "event": "up", "x": 1, "y": 2})");
    auto r = run("--headless --replay r.jsonl --frames 3");
    EXPECT_EQ(r.exitCode, 0) << r.err;
}

TEST_F(OutsideFiles, InputsThatAreNotRegularFilesAreRefusedAtOnce) {
    // Opening a named pipe waits for a writer, and a pipe or a device may never end: each is
    // refused before it is opened, in one line naming it.
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    const fs::path assets = dir / "assets";
    fs::create_directories(assets);
    for (const char* d : {"sprites", "sounds", "i18n", "layouts", "fonts"})
        if (fs::exists(fs::path(BOWDUEL_ASSET_DIR) / d))
            fs::create_directory_symlink(fs::path(BOWDUEL_ASSET_DIR) / d, assets / d);
    fs::copy(fs::path(BOWDUEL_ASSET_DIR) / "content", assets / "content", fs::copy_options::recursive);
    fs::remove(assets / "content" / "lucky.json");
    ASSERT_EQ(::mkfifo((assets / "content" / "lucky.json").c_str(), 0600), 0);
    struct Case {
        const char* name;
        std::string args;
        int exitCode;
        const char* says;
        std::string before = "";  // ahead of the program on the command line
    };
    const std::string flood = R"({"frame": 5, "event": "move", "x": 1, "y": 2})";
    const Case cases[] = {
        {"replay from a named pipe", "--headless --replay fifo", 2, "fifo: is a pipe, not a regular file"},
        {"replay from a pipe that never ends", "--headless --replay /dev/stdin", 2,
         "is a pipe, not a regular file", "yes '" + flood + "' |"},
        {"replay from a device", "--headless --replay /dev/zero", 2,
         "/dev/zero: is a device, not a regular file"},
        // Settings that cannot be read keep their defaults: the game plays on.
        {"settings from a named pipe", "--headless --frames 5 --settings fifo", 0,
         "fifo: is a pipe, not a regular file; every setting keeps its default"},
        {"a content table checked", "--check-content '" + (assets / "content").string() + "'", 2,
         "lucky.json: is a pipe, not a regular file"},
        {"a content table played", "--headless --frames 5 --assets '" + assets.string() + "'", 1,
         "lucky.json: is a pipe, not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto r = testsupport::runGame(dir, "--prefs '" + (dir / "prefs.sqlite").string() + "' " + c.args,
                                      c.before + " env XDG_DATA_HOME='" + dir.string() + "/xdg'", 30);
        EXPECT_FALSE(r.signaled) << "still waiting on it: " << r.err;
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
        EXPECT_EQ(count(r.err, c.says), 1u) << r.err.substr(0, 600);
    }
}

TEST_F(OutsideFiles, TheSettingsFileIsReadOnceAndEveryProblemSaidOnce) {
    write("settings.json",
          R"({"sound": {"volume": 2}, "ads": {"gameId": "12ab"}, "fonts": {"bold": "/no/such.ttf"},
                              "tint\u001b[31m": 1})");
    auto r = run("--headless --frames 5 --settings settings.json");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    for (const char* line :
         {"settings.json: sound: unknown key", "settings.json: ads.gameId: expected a decimal",
          "settings.json: fonts.bold: /no/such.ttf is not a file",
          "settings.json: \"tint\\x1b[31m\": unknown key"})
        EXPECT_EQ(count(r.err, line), 1u) << line << "\n" << r.err;
    EXPECT_EQ(r.err.find('\x1b'), std::string::npos) << "a key's escape reaches the terminal";

    // Nesting that only a hostile file has is refused before it is parsed, and the game plays on.
    write("settings.json", "{\"ads\": " + std::string(100'000, '[') + "}");
    r = run("--headless --frames 5 --settings settings.json");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(count(r.err, "settings.json: \"the text nests more than 8 levels deep\""), 1u) << r.err;
}

// A font named in the settings that is a file but no font would leave every label of its face
// blank in the window: it is reported with the file and the default font is kept.
TEST_F(OutsideFiles, AFontThatIsNoFontIsSaidAndTheDefaultKept) {
    struct Case {
        const char* file;
        std::string bytes;
        bool refused;
    };
    const Case cases[] = {
        {"notes.txt", "root:x:0:0:root:/root:/bin/bash\n", true},
        {"empty.ttf", "", true},
        {"short.ttf", std::string("\0\1", 2), true},
        {"picture.ttf", "\x89PNG\r\n\x1a\n", true},
        {"sans.ttf", std::string("\0\1\0\0", 4) + std::string(60, '\0'), false},
        {"rounded.otf", "OTTO" + std::string(60, '\0'), false},
        {"family.ttc", "ttcf" + std::string(60, '\0'), false},
    };
    for (const Case& c : cases) {
        write(c.file, c.bytes);
        write("settings.json", std::string(R"({"fonts": {"regular": ")") + (dir / c.file).string() + "\"}}");
        auto r = run("--headless --frames 5 --settings settings.json");
        EXPECT_EQ(r.exitCode, 0) << r.err;
        const std::string line = "settings.json: fonts.regular: " + (dir / c.file).string() +
                                 " is not a TrueType or OpenType font; the default font is kept";
        EXPECT_EQ(count(r.err, line), c.refused ? 1u : 0u) << c.file << "\n" << r.err;
    }
    // A folder whose DejaVu files are no fonts is refused the same way.
    fs::create_directories(dir / "fonts");
    write("fonts/DejaVuSans.ttf", "not a font");
    write("fonts/DejaVuSans-Bold.ttf", "not a font");
    write("settings.json", std::string(R"({"fonts": {"directory": ")") + (dir / "fonts").string() + "\"}}");
    auto r = run("--headless --frames 5 --settings settings.json");
    EXPECT_EQ(count(r.err, "fonts.directory: " + (dir / "fonts").string() + " does not hold"), 1u) << r.err;
}

TEST_F(OutsideFiles, AContentFileBeyondTheLimitsIsNamedAndRefused) {
    const fs::path content = dir / "content";
    fs::copy(fs::path(BOWDUEL_ASSET_DIR) / "content", content, fs::copy_options::recursive);
    std::ofstream(content / "lucky.json", std::ios::binary) << std::string(1'000'000, '[');
    auto r = run("--check-content '" + content.string() + "'");
    EXPECT_EQ(r.exitCode, 2) << r.err;
    EXPECT_NE(r.err.find("lucky.json: not valid JSON: the text nests more than 16 levels deep"),
              std::string::npos)
        << r.err.substr(0, 400);

    std::ofstream(content / "lucky.json", std::ios::binary) << std::string(5'000'000, ' ') << "{}";
    r = run("--check-content '" + content.string() + "'");
    EXPECT_EQ(r.exitCode, 2) << r.err;
    EXPECT_NE(r.err.find("lucky.json: is larger than the 4194304 bytes"), std::string::npos)
        << r.err.substr(0, 400);
}
