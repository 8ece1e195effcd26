/*
 * Starts the built executable as a child process and checks how it judges content, first with the
 * shipped assets and then with copies in which one file is broken. Those copies go to a folder
 * under the system's temp directory, named with the process id, cleared before use and removed at
 * the end, so the shipped files are only read. The helper returns the exit code and the joined
 * output, in which the tests look for the file, the entry and the rule.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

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

TEST(CheckContent, ABrokenLayoutFileInTheAssetFolderIsNamedAndRefused) {
    fs::path dir = fs::temp_directory_path() / ("bowduel-layouts-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::copy(std::string(BOWDUEL_ASSET_DIR) + "/content", dir / "content", fs::copy_options::recursive);
    fs::copy(std::string(BOWDUEL_ASSET_DIR) + "/layouts", dir / "layouts", fs::copy_options::recursive);
    // The character rig (sprites/rig.json) belongs to a sound asset folder too.
    fs::copy(std::string(BOWDUEL_ASSET_DIR) + "/sprites", dir / "sprites", fs::copy_options::recursive);
    // The untouched copy must pass first; then the refusal below can only come from the edited
    // layout.
    auto sound = runBowduel("--check-content --assets '" + dir.string() + "'");
    EXPECT_EQ(sound.exitCode, 0) << sound.output;
    // This replaces the whole file, so it breaks two rules: anchor x is 2, and the elements it
    // used to list, such as Dialog.Panel, are gone.
    std::ofstream(dir / "layouts" / "services.json") << R"({"rects": [{"name": "Toast", "anchor": [2, 0]}]})";
    auto r = runBowduel("--check-content --assets '" + dir.string() + "'");
    EXPECT_EQ(r.exitCode, 2);
    const std::string file = (dir / "layouts" / "services.json").string();
    EXPECT_NE(r.output.find(file + ": rects[0] \"Toast\": anchor outside 0..1"), std::string::npos) << r.output;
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
        // The inner scope closes the reader before the same file is truncated and rewritten.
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
    auto game = runBowduel("--headless --frames 5 --assets '" + dir.string() + "' --prefs '" + prefs.string() + "'");
    // The game's failed start gives 1, while the check above gives 2 for the same fault.
    EXPECT_EQ(game.exitCode, 1);
    EXPECT_NE(game.output.find(says), std::string::npos) << game.output;
    // First and last match coincide only if there is one; both would also be npos with no match,
    // which the line above rules out.
    EXPECT_EQ(game.output.find(says), game.output.rfind(says)) << "said once";
    fs::remove_all(dir);
}
