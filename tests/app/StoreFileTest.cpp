// The store file named on the command line, as the program opens it: always a file at that path,
// never one of SQLite's special names, and never one that holds something else.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/GameExe.h"

namespace fs = std::filesystem;

namespace {
struct StoreFile : ::testing::Test {
    fs::path dir;
    void SetUp() override { dir = testsupport::scratchDir("bowduel_storefile_"); }
    void TearDown() override { fs::remove_all(dir); }
    // The default data directory is moved inside the scratch directory. A run that fell back to
    // the default store would leave an xdg folder there, which is what the tests look for.
    testsupport::GameRun run(const std::string& args) const {
        return testsupport::runGame(dir, "--headless --frames 3 " + args, "XDG_DATA_HOME='" + dir.string() + "/xdg'");
    }
};
}  // namespace

TEST_F(StoreFile, SpecialNamesAreFilesAndProgressIsKeptInThem) {
    for (const char* name : {":memory:", "file:x?mode=memory", "file::memory:?cache=shared", "./:memory:"}) {
        SCOPED_TRACE(name);
        // The single quotes keep the shell from acting on the ? and & in these names.
        auto r = run(std::string("--prefs '") + name + "'");
        EXPECT_EQ(r.exitCode, 0) << r.err;
        // filename() drops the leading "./", so the last name is looked up as ":memory:", the same
        // file as the first.
        const fs::path file = dir / fs::path(name).filename();
        // Must stop the test here, because file_size throws when the file is missing.
        ASSERT_TRUE(fs::exists(file)) << "nothing was kept";
        EXPECT_GT(fs::file_size(file), 0u);
        EXPECT_NE(testsupport::slurp(file).find("GameData"), std::string::npos) << "the profile is in the file";
        // Without this, the file left by ":memory:" would satisfy the checks for "./:memory:".
        fs::remove(file);
    }
    EXPECT_FALSE(fs::exists(dir / "xdg")) << "the default store was not used instead";
}

TEST_F(StoreFile, AnEmptyNameIsABadArgument) {
    auto r = run("--prefs ''");
    // 2 marks a bad argument; a store that is refused exits with 1, as the next test expects.
    EXPECT_EQ(r.exitCode, 2) << r.err;
    EXPECT_NE(r.err.find("--prefs"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(dir / "xdg")) << "the default profile was not used instead";
}

TEST_F(StoreFile, AFileTooShortToBeAStoreIsRefusedNamedAndKept) {
    // "SQLite" is a true beginning of a database header, cut off after six bytes, so a matching
    // prefix alone must not pass.
    for (const std::string& content : {std::string("x"), std::string("SQLite")}) {
        SCOPED_TRACE(content);
        // The temporary stream closes at the end of the statement, so the bytes are on disk before
        // the game starts.
        std::ofstream(dir / "prefs.sqlite", std::ios::binary | std::ios::trunc) << content;
        auto r = run("--prefs prefs.sqlite");
        EXPECT_EQ(r.exitCode, 1) << r.err;
        EXPECT_NE(r.err.find("prefs.sqlite: is not a preference store"), std::string::npos) << r.err;
        EXPECT_EQ(testsupport::slurp(dir / "prefs.sqlite"), content);
        // Said once.
        EXPECT_EQ(r.err.find("prefs.sqlite", r.err.find("prefs.sqlite") + 1), std::string::npos) << r.err;
    }
}
