// The game's start-up as the runner sees it: the asset folder chosen on the command line is
// where every sprite and sound is looked up (headless too), and the settings file's font
// section is checked, naming the file and the key, without stopping the game.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/GameExe.h"

namespace fs = std::filesystem;

namespace {

using testsupport::slurp;

struct GameSetup : ::testing::Test {
    fs::path dir;
    void SetUp() override { dir = testsupport::scratchDir("bowduel_setup_"); }
    void TearDown() override { fs::remove_all(dir); }

    using Result = testsupport::GameRun;
    Result run(const std::string& args) const {
        return testsupport::runGame(dir, "--headless --frames 30 --battle adventure --prefs '" +
                                             (dir / "prefs.sqlite").string() + "' " + args);
    }
    void write(const char* name, const std::string& text) const { std::ofstream(dir / name) << text; }
};

}  // namespace

TEST_F(GameSetup, HeadlessBattleLooksItsArtUpInTheChosenAssetFolder) {
    // A folder with the game's tables and its character rig but no art or sounds: the battle
    // still runs, and what it misses is named in that folder, not the game's own.
    const fs::path assets = dir / "assets";
    fs::create_directories(assets / "sprites");
    fs::copy(fs::path(BOWDUEL_ASSET_DIR) / "content", assets / "content", fs::copy_options::recursive);
    fs::copy_file(fs::path(BOWDUEL_ASSET_DIR) / "sprites" / "rig.json", assets / "sprites" / "rig.json");
    Result r = run("--assets '" + assets.string() + "'");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.err.find((assets / "sprites").string()), std::string::npos) << r.err;
    EXPECT_NE(r.err.find((assets / "sounds").string()), std::string::npos) << r.err;
}

TEST_F(GameSetup, FontSettingsAreCheckedAndTheGamePlaysOn) {
    const std::string dejavu = "/usr/share/fonts/truetype/dejavu";
    struct Case {
        const char* name;
        std::string fonts;
        const char* complaint;  // empty: no complaint about fonts
    };
    const Case cases[] = {
        {"good folder", "{\"directory\": \"" + dejavu + "\"}", ""},
        {"good files", "{\"regular\": \"" + dejavu + "/DejaVuSans.ttf\"}", ""},
        {"missing file", "{\"bold\": \"/no/such/Bold.ttf\"}", "fonts.bold: /no/such/Bold.ttf is not a file"},
        {"empty folder", "{\"directory\": \"/\"}", "fonts.directory: / does not hold DejaVuSans.ttf"},
        {"wrong type", "{\"regular\": 12}", "fonts.regular: expected a path"},
        {"unknown key", "{\"italic\": \"x\"}", "fonts.italic: unknown key"},
        {"missing display face", "{\"display\": \"/no/such/Round.ttf\"}",
         "fonts.display: /no/such/Round.ttf is not a file"},
        {"good display face", "{\"display\": \"" + dejavu + "/DejaVuSans-Bold.ttf\"}", ""},
        {"not an object", "[1]", "fonts: expected an object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write("settings.json", "{\"fonts\": " + c.fonts + "}");
        Result r = run("--settings settings.json");
        EXPECT_EQ(r.exitCode, 0) << r.err;
        if (*c.complaint) {
            EXPECT_NE(r.err.find("settings.json: " + std::string(c.complaint)), std::string::npos) << r.err;
        } else {
            EXPECT_EQ(r.err.find("fonts"), std::string::npos) << r.err;
        }
    }
}
