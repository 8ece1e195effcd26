// The store file named on the command line, as the program opens it: always a file at that path,
// never one of SQLite's special names, and never one that holds something else.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/GameExe.h"

namespace fs = std::filesystem;

namespace {
// Runs the game headless for a few frames in a scratch directory with different --prefs values,
// and checks the exit code, the error text and what is left on disk. XDG_DATA_HOME points into
// that directory too, so a fall back to the default store shows up as an xdg folder there. The
// exit codes told apart are 0 for a normal run, 1 for a refused store and 2 for a bad argument.
// The test with two copies starts its first one by fork and execl, because run() gives back a
// finished result and that copy has to stay alive meanwhile.
struct StoreFile : ::testing::Test {
    fs::path dir;
    void SetUp() override { dir = testsupport::scratchDir("bowduel_storefile_"); }
    void TearDown() override { fs::remove_all(dir); }
    testsupport::GameRun run(const std::string& args) const {
        return testsupport::runGame(dir, "--headless --frames 3 " + args,
                                    "XDG_DATA_HOME='" + dir.string() + "/xdg'");
    }
};
}  // namespace

TEST_F(StoreFile, SpecialNamesAreFilesAndProgressIsKeptInThem) {
    for (const char* name : {":memory:", "file:x?mode=memory", "file::memory:?cache=shared", "./:memory:"}) {
        SCOPED_TRACE(name);
        auto r = run(std::string("--prefs '") + name + "'");
        EXPECT_EQ(r.exitCode, 0) << r.err;
        // filename() drops the directory part: "./:memory:" is looked for as ":memory:" in dir,
        // while the names without a slash stay whole.
        const fs::path file = dir / fs::path(name).filename();
        ASSERT_TRUE(fs::exists(file)) << "nothing was kept";
        EXPECT_GT(fs::file_size(file), 0u);
        EXPECT_NE(testsupport::slurp(file).find("GameData"), std::string::npos)
            << "the profile is in the file";
        // The first and the last name lead to the same file, so one left over would hide a last
        // run that kept nothing.
        fs::remove(file);
    }
    EXPECT_FALSE(fs::exists(dir / "xdg")) << "the default store was not used instead";
}

TEST_F(StoreFile, AnEmptyNameIsABadArgument) {
    auto r = run("--prefs ''");
    EXPECT_EQ(r.exitCode, 2) << r.err;
    EXPECT_NE(r.err.find("--prefs"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(dir / "xdg")) << "the default profile was not used instead";
}

TEST_F(StoreFile, AFileTooShortToBeAStoreIsRefusedNamedAndKept) {
    for (const std::string& content : {std::string("x"), std::string("SQLite")}) {
        SCOPED_TRACE(content);
        std::ofstream(dir / "prefs.sqlite", std::ios::binary | std::ios::trunc) << content;
        auto r = run("--prefs prefs.sqlite");
        EXPECT_EQ(r.exitCode, 1) << r.err;
        EXPECT_NE(r.err.find("prefs.sqlite: is not a preference store"), std::string::npos) << r.err;
        EXPECT_EQ(testsupport::slurp(dir / "prefs.sqlite"), content);
        // Said once.
        EXPECT_EQ(r.err.find("prefs.sqlite", r.err.find("prefs.sqlite") + 1), std::string::npos) << r.err;
    }
}

TEST_F(StoreFile, ASecondCopyOnAStoreInUseSaysSoAndStopsAndAKilledCopyLeavesItFree) {
    const fs::path store = dir / "two.sqlite";
    pid_t first = fork();
    ASSERT_GE(first, 0);
    if (first == 0) {
        if (chdir(dir.c_str()) != 0) _exit(127);
        std::freopen("first.txt", "w", stderr);
        // So many frames that this copy is still going when the second one starts; the SIGKILL
        // below is what ends it.
        execl(BOWDUEL_EXE, BOWDUEL_EXE, "--headless", "--prefs", "two.sqlite", "--frames", "100000000",
              nullptr);
        _exit(127);
    }
    // Until the first copy holds the store.
    bool held = false;
    for (int i = 0; i < 600 && !held; ++i) {
        // Without O_CREAT the probe cannot make the store itself: until the first copy has created
        // it, open fails and the loop sleeps, 600 times 50 ms or 30 s at most.
        int fd = ::open(store.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0) {
            held = flock(fd, LOCK_EX | LOCK_NB) != 0;
            ::close(fd);  // also lets go of the lock if the probe took it
        }
        if (!held) usleep(50 * 1000);
    }
    ASSERT_TRUE(held) << testsupport::slurp(dir / "first.txt");
    auto second = run("--prefs two.sqlite");
    EXPECT_EQ(second.exitCode, 1) << second.err;
    EXPECT_NE(second.err.find("two.sqlite: is in use by another copy of the game"), std::string::npos)
        << second.err;
    EXPECT_EQ(std::count(second.err.begin(), second.err.end(), '\n'), 1) << second.err;
    kill(first, SIGKILL);
    int status = 0;
    // Waiting here means the first copy is gone, and its lock with it, before the third one opens
    // the store.
    waitpid(first, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status)) << "the first copy ran until killed";
    auto third = run("--prefs two.sqlite");
    EXPECT_EQ(third.exitCode, 0) << third.err;
}

TEST_F(StoreFile, AStorePathThatIsNotARegularFileIsRefused) {
    auto r = run("--prefs /dev/null");
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_NE(r.err.find("/dev/null: is not a regular file"), std::string::npos) << r.err;
    // SQLite names its side files by adding -journal or -wal to the database's path.
    EXPECT_FALSE(fs::exists("/dev/null-journal"));
    EXPECT_FALSE(fs::exists("/dev/null-wal"));
}
