#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Run {
    // Stays -1 when the shell can't be started or the program dies by a signal, so it matches none
    // of the codes expected here (0, 1 and 2).
    int exitCode = -1;
    std::string output;
};

// Runs the built program with the arguments; stdout and stderr together.
Run runBowduel(const std::string& args) {
    Run r;
    // Only the program's path is quoted here; args reach the shell as they are, so callers quote
    // their own paths.
    std::string cmd = std::string("'") + BOWDUEL_EXE + "' " + args + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.output.append(buf, n);
    // The pipe is read to its end first: closing it early could stop a child that is still writing
    // and cut its output.
    int status = pclose(p);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

}  // namespace

TEST(CheckContent, TheShippedContentIsSound) {
    auto r = runBowduel("--check-content");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("sound"), std::string::npos) << r.output;
}

TEST(CheckContent, ABrokenFolderExitsNonZeroNamingFileEntryAndRule) {
    fs::path dir = fs::temp_directory_path() / ("bowduel-check-" + std::to_string(::getpid()));
    // A folder left by an earlier run with the same process id would make copy_file throw, since
    // it doesn't overwrite.
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (auto& e : fs::directory_iterator(std::string(BOWDUEL_ASSET_DIR) + "/content"))
        fs::copy_file(e.path(), dir / e.path().filename());
    std::ofstream(dir / "lucky.json") << R"({"bets": [{"bet": 0, "cells": []}]})";
    auto r = runBowduel("--check-content '" + dir.string() + "'");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.output.find((dir / "lucky.json").string() + ": bets[0] (bet 0).cells: the wheel has 8 cells"),
              std::string::npos)
        << r.output;
    // The same run reports a second rule, so checking must go on after the empty cell list.
    EXPECT_NE(r.output.find("stake of 100"), std::string::npos) << r.output;
    fs::remove_all(dir);
}

// A folder that holds no tables is one line naming it, not a line for every table it lacks; an
// asset folder given for its content folder is named as such, with the two ways to check it.
TEST(CheckContent, AFolderWithNoTablesIsOneLineNamingIt) {
    fs::path dir = fs::temp_directory_path() / ("bowduel-nofolder-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "empty");
    fs::create_directories(dir / "assets");
    fs::copy(std::string(BOWDUEL_ASSET_DIR) + "/content", dir / "assets" / "content",
             fs::copy_options::recursive);
    const std::string assets = (dir / "assets").string();
    struct Case {
        fs::path folder;
        std::string says;
    };
    const Case cases[] = {
        {dir / "missing", "the content folder " + (dir / "missing").string() + " does not exist"},
        {dir / "assets", assets +
                             " is an asset folder, not a content folder; its tables are checked with "
                             "--check-content " +
                             assets + "/content, or --check-content --assets " + assets},
    };
    for (const Case& c : cases) {
        auto r = runBowduel("--check-content '" + c.folder.string() + "'");
        EXPECT_EQ(r.exitCode, 2) << r.output;
        EXPECT_EQ(r.output, "bowduel: --check-content: " + c.says + "\n");
    }
    // A folder that is there but holds no tables still names each table it misses.
    auto r = runBowduel("--check-content '" + (dir / "empty").string() + "'");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.output.find((dir / "empty" / "heroes.json").string() + ": cannot open the file"),
              std::string::npos)
        << r.output;
    fs::remove_all(dir);
}

TEST(CheckContent, ABrokenLayoutFileInTheAssetFolderIsNamedAndRefused) {
    fs::path dir = fs::temp_directory_path() / ("bowduel-layouts-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::copy(std::string(BOWDUEL_ASSET_DIR) + "/content", dir / "content", fs::copy_options::recursive);
    fs::copy(std::string(BOWDUEL_ASSET_DIR) + "/layouts", dir / "layouts", fs::copy_options::recursive);
    // The character rig (sprites/rig.json) belongs to a sound asset folder too.
    fs::copy(std::string(BOWDUEL_ASSET_DIR) + "/sprites", dir / "sprites", fs::copy_options::recursive);
    auto sound = runBowduel("--check-content --assets '" + dir.string() + "'");
    EXPECT_EQ(sound.exitCode, 0) << sound.output;
    std::ofstream(dir / "layouts" / "services.json") << R"({"rects": [{"name": "Toast", "anchor": [2, 0]}]})";
    auto r = runBowduel("--check-content --assets '" + dir.string() + "'");
    EXPECT_EQ(r.exitCode, 2);
    const std::string file = (dir / "layouts" / "services.json").string();
    EXPECT_NE(r.output.find(file + ": rects[0] \"Toast\": anchor outside 0..1"), std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find(file + ": no element \"Dialog.Panel\""), std::string::npos) << r.output;
    fs::remove_all(dir);
}

// The character rig of the chosen asset folder is the game's only rig: a fault in it is named with
// the file, the member and the rule, by --check-content and by the game, which does not start.
TEST(CheckContent, ABrokenRigInTheAssetFolderIsNamedAndTheGameDoesNotStart) {
    fs::path dir = fs::temp_directory_path() / ("bowduel-rig-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::copy(std::string(BOWDUEL_ASSET_DIR), dir, fs::copy_options::recursive);
    const fs::path rig = dir / "sprites" / "rig.json";
    nlohmann::json d;
    {
        std::ifstream in(rig);
        d = nlohmann::json::parse(in);
    }
    d["baseHands"]["entries"][1] = "wing";  // names no part
    std::ofstream(rig, std::ios::trunc) << d.dump(1);
    const std::string says = rig.string() + ": baseHands.entries[1]: no renderer has the id \"wing\"";

    auto check = runBowduel("--check-content --assets '" + dir.string() + "'");
    EXPECT_EQ(check.exitCode, 2);
    EXPECT_NE(check.output.find(says), std::string::npos) << check.output;

    const fs::path prefs = dir / "profile.sqlite";
    auto game =
        runBowduel("--headless --frames 5 --assets '" + dir.string() + "' --prefs '" + prefs.string() + "'");
    EXPECT_EQ(game.exitCode, 1);
    EXPECT_NE(game.output.find(says), std::string::npos) << game.output;
    EXPECT_EQ(game.output.find(says), game.output.rfind(says)) << "said once";
    fs::remove_all(dir);
}

namespace {

// A copy of the game's asset folder to break one file of at a time; the file is put back after
// each case.
struct AssetCopy {
    fs::path dir = fs::temp_directory_path() / ("bowduel-assets-" + std::to_string(::getpid()));
    AssetCopy() {
        fs::remove_all(dir);
        fs::copy(std::string(BOWDUEL_ASSET_DIR), dir, fs::copy_options::recursive);
    }
    ~AssetCopy() { fs::remove_all(dir); }
    nlohmann::json read(const fs::path& file) const {
        std::ifstream in(dir / file);
        return nlohmann::json::parse(in);
    }
    void write(const fs::path& file, const nlohmann::json& d) const {
        std::ofstream(dir / file, std::ios::trunc) << d.dump(1);
    }
    void restore(const fs::path& file) const {
        fs::copy_file(fs::path(BOWDUEL_ASSET_DIR) / file, dir / file, fs::copy_options::overwrite_existing);
    }
};

}  // namespace

// A button laid out off the field can never be pressed; wherever its parent stands, a rectangle
// that cannot reach the 1280x720 field is refused, and one that reaches it is not.
TEST(CheckContent, ARectangleOffTheFieldIsNamedAndRefused) {
    AssetCopy a;
    const fs::path home = fs::path("layouts") / "home.json";
    const std::string file = (a.dir / home).string();
    struct Case {
        const char* name;
        std::vector<float> pos;
        bool refused;
    };
    const Case cases[] = {
        {"Mode0", {-99999.f, 60.f}, true},  // far to the left
        {"Mode1", {260.f, 5000.f}, true},   // far above
        // 420 wide about its centre: from an anchor at the field's right edge, its right edge
        // reaches no further than the left edge, or a pixel past it.
        {"Mode0", {-1490.f, 60.f}, true},
        {"Mode0", {-1489.f, 60.f}, false},
        {"Mode1", {1490.f, -110.f}, true},  // its left edge at the field's right edge
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(c.pos[0]) + ", " +
                     std::to_string(c.pos[1]));
        a.restore(home);
        nlohmann::json d = a.read(home);
        size_t index = 0;
        for (size_t i = 0; i < d["rects"].size(); ++i)
            if (d["rects"][i]["name"] == c.name) index = i;
        d["rects"][index]["pos"] = c.pos;
        a.write(home, d);
        auto r = runBowduel("--check-content --assets '" + a.dir.string() + "'");
        const std::string says = file + ": rects[" + std::to_string(index) + "] \"" + c.name +
                                 "\": lies outside the 1280x720 field wherever its parent is";
        if (c.refused) {
            EXPECT_EQ(r.exitCode, 2) << r.output;
            EXPECT_NE(r.output.find(says), std::string::npos) << r.output;
        } else {
            EXPECT_EQ(r.exitCode, 0) << r.output;
        }
    }
}

// The rig's images are sprite keys under the same rules as the tables' (nothing that leaves the
// sprite folder, no control characters): --check-content refuses what the game would refuse.
TEST(CheckContent, RigImagesThatAreNotSpriteKeysAreNamedAndRefused) {
    AssetCopy a;
    const fs::path rigFile = fs::path("sprites") / "rig.json";
    const std::string file = (a.dir / rigFile).string();
    nlohmann::json rig = a.read(rigFile);
    size_t part = 0;
    while (!rig["renderers"][part].contains("image")) ++part;
    const std::string partId = rig["renderers"][part]["id"];
    struct Case {
        nlohmann::json::json_pointer at;
        std::string image;
        std::string says;  // after the file's name
    };
    const std::string renderer = "/renderers/" + std::to_string(part) + "/image";
    const std::string member = "renderers[" + std::to_string(part) + "] \"" + partId + "\".image: ";
    const Case cases[] = {
        {nlohmann::json::json_pointer(renderer), "../../../../etc/passwd",
         member + "\"../../../../etc/passwd\" is not an image name"},
        {nlohmann::json::json_pointer(renderer), "dau\n", member + "\"dau\\n\" is not an image name"},
        {nlohmann::json::json_pointer(renderer), "weapons/../bow_<id>",
         member + "\"weapons/../bow_<id>\" is not"},
        {nlohmann::json::json_pointer("/hpBar/frame/image"), "../ui/hp_frame",
         "hpBar.frame.image: \"../ui/hp_frame\" is not a sprite key"},
        {nlohmann::json::json_pointer("/hpBar/frame/image"), "ui/hp\x1b[2Jframe",
         "hpBar.frame.image: \"ui/hp\\x1b[2Jframe\" is not a sprite key"},
        {nlohmann::json::json_pointer("/projectiles/effects/fire"), "/etc/passwd",
         "projectiles.effects.fire: \"/etc/passwd\" is not a sprite key"},
        {nlohmann::json::json_pointer("/projectiles/effects/trails/1"), "fx/../../trail",
         "projectiles.effects.trails[1]: \"fx/../../trail\" is not a sprite key"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        nlohmann::json d = rig;
        d[c.at] = c.image;
        a.write(rigFile, d);
        auto r = runBowduel("--check-content --assets '" + a.dir.string() + "'");
        EXPECT_EQ(r.exitCode, 2) << r.output;
        EXPECT_NE(r.output.find(file + ": " + c.says), std::string::npos) << r.output;
    }
    // The game does not start on such a rig either.
    const fs::path prefs = a.dir / "profile.sqlite";
    auto game = runBowduel("--headless --frames 5 --assets '" + a.dir.string() + "' --prefs '" +
                           prefs.string() + "'");
    EXPECT_EQ(game.exitCode, 1) << game.output;
    EXPECT_NE(game.output.find(file + ": projectiles.effects.trails[1]"), std::string::npos) << game.output;
    a.restore(rigFile);
    EXPECT_EQ(runBowduel("--check-content --assets '" + a.dir.string() + "'").exitCode, 0);
}
