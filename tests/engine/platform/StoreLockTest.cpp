// One copy of the game writes a store: a second is refused before it changes anything, and a
// copy that was killed leaves the store free.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>

#include "engine/core/Log.h"
#include "engine/platform/SqlitePreferenceStore.h"
#include "support/ScratchFiles.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

struct StoreLock : ::testing::Test {
    fs::path dir;
    std::string path;
    void SetUp() override {
        dir = testsupport::scratchDir("bowduel_storelock_");
        path = (dir / "p.sqlite").string();
        Log::setQuiet(true);
    }
    void TearDown() override {
        Log::setQuiet(false);
        fs::remove_all(dir);
    }
    // Every file of the store, bytes and all.
    std::map<std::string, std::string> files() const {
        std::map<std::string, std::string> out;
        for (auto& e : fs::directory_iterator(dir))
            out[e.path().filename().string()] = testsupport::slurp(e.path());
        return out;
    }
};

}  // namespace

TEST_F(StoreLock, ASecondCopyIsRefusedAndChangesNothing) {
    auto first = SqlitePreferenceStore::open(path);
    ASSERT_TRUE(first);
    ASSERT_TRUE(first->setString("GameData", "{\"missionNum\":9}"));
    // Taken while the first copy has the store open, so files SQLite keeps beside it are compared
    // as well.
    const auto before = files();
    std::string error;
    EXPECT_FALSE(SqlitePreferenceStore::open(path, &error));
    EXPECT_NE(error.find(path + ": is in use by another copy of the game"), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos);
    EXPECT_EQ(files(), before);
    // The first writes on; once it is closed the store opens again.
    ASSERT_TRUE(first->setString("GameData", "{\"missionNum\":10}"));
    // Resetting the pointer closes the store, and that alone must release it to the next open.
    first.reset();
    auto again = SqlitePreferenceStore::open(path);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->getString("GameData"), "{\"missionNum\":10}");
}

// SIGKILL runs no destructor, so the store can only become free through what the system releases
// when a process dies.
TEST_F(StoreLock, AKilledHolderLeavesTheStoreFree) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        close(ready[0]);
        auto s = SqlitePreferenceStore::open(path);
        // The byte is sent after the value is stored, so once the parent has read it the child
        // surely holds the store.
        const bool ok = s && s->setString("GameData", "{\"coin\":42}");
        const char c = ok ? '1' : '0';
        if (write(ready[1], &c, 1) != 1) _exit(1);
        // Keeps the store open until the kill, and keeps the child from ever returning into the
        // test runner.
        for (;;) pause();
    }
    // Without this a child that died early would leave the read below waiting forever.
    close(ready[1]);
    char c = 0;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    close(ready[0]);
    std::string error;
    EXPECT_FALSE(SqlitePreferenceStore::open(path, &error)) << "the holder is alive";
    EXPECT_NE(error.find("in use"), std::string::npos) << error;
    kill(pid, SIGKILL);
    int status = 0;
    // The kill is only a request. The process is surely gone, and its locks with it, once waitpid
    // returns.
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    // Checked after the kill, so a failure here leaves no child behind.
    ASSERT_EQ(c, '1');
    auto s = SqlitePreferenceStore::open(path, &error);
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(s->getString("GameData"), "{\"coin\":42}");
}
