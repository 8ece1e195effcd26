// The SQLite store on a real file when the file or the disk under it is not what it should be.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/SqlitePreferenceStore.h"
#include "support/FaultyVfs.h"
#include "support/RawSql.h"
#include "support/ScratchFiles.h"

using namespace engine;
namespace fs = std::filesystem;
using testsupport::FaultyVfs;

namespace {

// Every test gets a scratch folder of its own and the path of a store that does not exist yet. The
// log is captured before any store opens, so lines written while opening can be checked too.
struct StoreFaults : ::testing::Test {
    fs::path dir;
    std::string path;
    void SetUp() override {
        dir = testsupport::scratchDir("bowduel_storefaults_");
        path = (dir / "p.sqlite").string();
        Log::setQuiet(true);
        Log::startCapture();
    }
    void TearDown() override {
        Log::stopCapture();
        Log::setQuiet(false);
        fs::remove_all(dir);
    }
    // Reads the raw bytes and not through SQLite, so a comparison also shows a change to the
    // header that no query would reveal.
    std::string slurp() const { return testsupport::slurp(path); }
};

}  // namespace

// The damage a short or foreign file could suffer is silent, so each round checks three things: no
// store comes back, the message names both path and reason, and the bytes are the ones written.
TEST_F(StoreFaults, ANonEmptyFileThatDoesNotStartAsAStoreIsRefusedAndKept) {
    // SQLite itself takes a file shorter than its header for an empty database and writes over it.
    const std::string header("SQLite format 3\0", 16);
    // The last two are the near misses: the first 15 of the 16 header bytes, lacking just the
    // closing NUL, and a text of full length with one wrong digit.
    for (const std::string& content : {std::string("x"), std::string("{\"coin\":5}"), header.substr(0, 15),
                                       std::string("SQLite format 4") + '\0'}) {
        SCOPED_TRACE(content);
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the store opens the file.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
        std::string error;
        EXPECT_FALSE(SqlitePreferenceStore::open(path, &error));
        EXPECT_NE(error.find(path), std::string::npos) << error;
        EXPECT_NE(error.find("is not a preference store"), std::string::npos) << error;
        EXPECT_EQ(slurp(), content);
    }
    // An empty file is a new store.
    std::ofstream(path, std::ios::binary | std::ios::trunc).flush();
    EXPECT_TRUE(SqlitePreferenceStore::open(path));
}

// A player must learn at the start that nothing can be saved, not after playing. Refusing at open
// also means the old file stays byte for byte as it was.
TEST_F(StoreFaults, AFolderThatAllowsNoJournalIsRefusedAtOpenNotAtTheFirstSave) {
    // A store kept with a rollback journal, as on a file system without write-ahead logs.
    ASSERT_TRUE(
        testsupport::rawSql(path,
                            "PRAGMA journal_mode=DELETE; CREATE TABLE preferences (key TEXT PRIMARY KEY "
                            "NOT NULL, value NOT NULL); INSERT INTO preferences VALUES ('GameData', "
                            "'{\"coin\":7}')"));
    const std::string before = slurp();
    FaultyVfs vfs;
    vfs.refuseJournals(true);
    // The first path holds a store already, the second names a file yet to be made, so both
    // opening and creating are tried.
    for (const std::string& p : {path, (dir / "new.sqlite").string()}) {
        SCOPED_TRACE(p);
        std::string error;
        auto s = SqlitePreferenceStore::open(p, &error);
        EXPECT_FALSE(s) << "opened a store that cannot keep a save";
        EXPECT_NE(error.find(p), std::string::npos) << error;
        EXPECT_NE(error.find("cannot be written"), std::string::npos) << error;
    }
    EXPECT_FALSE(Log::capturedContains("durable")) << "no claim of durable writes";
    EXPECT_EQ(slurp(), before);
    // The same file opens once journals are allowed, so the refusal came from the folder and not
    // from the content of the store.
    vfs.refuseJournals(false);
    auto s = SqlitePreferenceStore::open(path);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->getString("GameData"), "{\"coin\":7}");
}

TEST_F(StoreFaults, AWriteThatFailsSaysSoOnceAndKeepsTheOldValue) {
    // Declared before the store, and so destroyed after it: the store never outlives the faults
    // object it runs under. The other tests here that use both keep the same order.
    FaultyVfs vfs;
    auto s = SqlitePreferenceStore::open(path);
    ASSERT_TRUE(s);
    ASSERT_TRUE(s->setString("k", "old"));
    // The first write or sync from here on fails, and sticky keeps all later ones failing as well.
    vfs.failAt(1, FaultyVfs::Write | FaultyVfs::Sync, /*sticky=*/true);
    EXPECT_FALSE(s->setString("k", "new"));
    EXPECT_FALSE(s->setInt("n", 3));
    // The error follows the latest failure, the key "n", while the log keeps to the one line
    // already written for "k".
    EXPECT_NE(s->lastError().find("cannot write \"n\""), std::string::npos) << s->lastError();
    int lines = 0;
    // The comparison adds 1 for a line that matches and 0 for one that does not.
    for (auto& l : Log::captured()) lines += l.find("cannot write") != std::string::npos;
    EXPECT_EQ(lines, 1) << "one line while writes keep failing";
    // Zero switches the faults off. The same open store must then still answer with "old": a
    // failed write may not leave the new value behind in memory.
    vfs.failAt(0);
    EXPECT_EQ(s->getString("k"), "old");
    EXPECT_TRUE(s->setString("k", "new"));
    EXPECT_TRUE(s->lastError().empty());
    EXPECT_TRUE(Log::capturedContains("writes succeed again"));
}

// The rows are inserted after the store was opened, so the checks pass only if kinds are looked up
// in the database and not remembered from opening. The blob starts with a zero byte, which a copy
// made through a C string would lose.
TEST_F(StoreFaults, ValuesThatAreNotTextAreToldApartAndCopiedExactly) {
    auto s = SqlitePreferenceStore::open(path);
    ASSERT_TRUE(s);
    // What another program (or a damaged copy) may leave under a key.
    ASSERT_TRUE(testsupport::rawSql(
        path,
        "INSERT INTO preferences VALUES ('blob', x'00ff7b'), ('int', 42), ('real', 2.5), ('text', 'abc')"));
    struct Case {
        const char* key;
        PreferenceStore::Kind kind;
    };
    for (Case c : {Case{"blob", PreferenceStore::Kind::Bytes},
                   {"int", PreferenceStore::Kind::Integer},
                   {"real", PreferenceStore::Kind::Real},
                   {"text", PreferenceStore::Kind::Text},
                   {"none", PreferenceStore::Kind::Absent}}) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(s->kindOf(c.key), c.kind);
        // An absent key has nothing to copy, so copyValue must return false, and there is no copy
        // to compare.
        if (c.kind == PreferenceStore::Kind::Absent) {
            EXPECT_FALSE(s->copyValue(c.key, "copy"));
            continue;
        }
        const std::string copy = std::string(c.key) + ".copy";
        ASSERT_TRUE(s->copyValue(c.key, copy));
        EXPECT_EQ(s->kindOf(copy), c.kind);
        EXPECT_TRUE(s->sameValue(c.key, copy));
    }
    // sameValue must be able to say no, or the check in the loop would prove nothing.
    EXPECT_FALSE(s->sameValue("blob", "int"));
    EXPECT_FALSE(s->sameValue("int", "real"));
}

// Tries a fault at each write or sync in turn. If an action took five of them, rounds 1 to 5 would
// each break one and round 6 would run through without a fault and end the loop. Every round
// starts from the same saved file.
TEST_F(StoreFaults, AnActionsWritesSurviveAFaultAtAnyWriteOrSyncWholeOrNotAtAll) {
    {
        auto s = SqlitePreferenceStore::open(path);
        ASSERT_TRUE(s);
        ASSERT_TRUE(s->setString("GameData", "{\"coin\":100}"));
        ASSERT_TRUE(s->setString("DailyGiftData", "{\"day\":\"Get\"}"));
    }
    const fs::path start = dir / "start.sqlite";
    // The store was closed by the end of the block above, so this one file holds both values and
    // can be copied without a log beside it.
    fs::copy_file(path, start);
    int injected = 0;
    for (int n = 1;; ++n) {
        SCOPED_TRACE(n);
        fs::copy_file(start, path, fs::copy_options::overwrite_existing);
        bool committed = false;
        int faults = 0;
        {
            FaultyVfs vfs;
            auto s = SqlitePreferenceStore::open(path);
            ASSERT_TRUE(s);
            // From the n-th write or sync on the disk takes nothing more: what the file holds
            // afterwards is what a kill at that moment leaves.
            vfs.failAt(n, FaultyVfs::Write | FaultyVfs::Sync, /*sticky=*/true);
            // The results of the three sets are not looked at, since any of them may meet the
            // fault. What counts is the commit's answer and what a fresh open finds.
            PreferenceTransaction t(s.get());
            s->setString("GameData", "{\"coin\":600}");
            s->setString("DailyGiftData", "{\"day\":\"Done\"}");
            s->setInt("index_reward_video", 1);
            committed = t.commit();
            // Read before the store closes. In the last round the fault is still armed, so it may
            // strike during closing, and the committed action must survive that too.
            faults = vfs.injected();
        }
        // Opened without faults, as the next start of the game would, so SQLite first recovers
        // from whatever reached the disk.
        auto s = SqlitePreferenceStore::open(path);
        ASSERT_TRUE(s);
        const bool paid = s->getString("GameData") == "{\"coin\":600}";
        const bool marked = s->getString("DailyGiftData") == "{\"day\":\"Done\"}";
        const bool counted = s->getInt("index_reward_video") == 1;
        // Passes when all three are new or all three are not. A paid gift that is not marked could
        // be taken twice, a marked one that is not paid would be lost.
        EXPECT_TRUE(paid == marked && marked == counted) << "half an action was kept";
        // This holds in one direction only: a commit that reports failure may still turn out to be
        // stored, if the fault came late enough.
        if (committed) {
            EXPECT_TRUE(paid) << "a commit said stored";
        }
        if (!paid) {
            EXPECT_EQ(s->getString("GameData"), "{\"coin\":100}");
        }
        if (faults == 0) {
            EXPECT_TRUE(committed && paid);
            break;
        }
        ++injected;
    }
    // With fewer than two faulty rounds the loop would never have stopped between two steps of the
    // commit.
    EXPECT_GE(injected, 2) << "the commit writes and syncs more than once";
}

TEST_F(StoreFaults, ADatabaseThatIsNotAStoreIsRefusedAndLeftByteForByte) {
    // "says" is the part of the message that tells this case from the others. For the trigger the
    // message must name "t", although the table "log" is foreign as well.
    struct Case {
        const char* name;
        const char* sql;
        const char* says;
    };
    const Case cases[] = {
        {"another program's tables, rollback journal",
         "PRAGMA journal_mode=DELETE; CREATE TABLE users (id INTEGER)", "another program's database"},
        {"another program's tables, write-ahead log",
         "PRAGMA journal_mode=WAL; CREATE TABLE users (id INTEGER)", "table \"users\""},
        {"our tables and one more",
         "PRAGMA journal_mode=DELETE; CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, value NOT "
         "NULL); "
         "CREATE TABLE orders (n)",
         "table \"orders\""},
        {"a trigger on our table",
         "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, value NOT NULL); CREATE TABLE log (k); "
         "CREATE TRIGGER t AFTER INSERT ON preferences BEGIN INSERT INTO log VALUES (new.key); END",
         "trigger \"t\""},
        {"a view called preferences",
         "CREATE TABLE data (k, v); CREATE VIEW preferences AS SELECT k AS key, v AS value FROM data",
         "view \"preferences\""},
        {"preferences without a primary key", "CREATE TABLE preferences (key TEXT, value)",
         "not shaped as a store's"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case with an empty folder, so files left by the previous database do not
        // enter the count below.
        fs::remove_all(dir);
        fs::create_directories(dir);
        ASSERT_TRUE(testsupport::rawSql(path, c.sql));
        const std::string before = slurp();
        // Merely opening a database in write-ahead mode can make -wal and -shm files next to it.
        // Counting the entries catches that where the bytes alone would not.
        const auto filesBefore = std::distance(fs::directory_iterator(dir), fs::directory_iterator());
        std::string error;
        EXPECT_FALSE(SqlitePreferenceStore::open(path, &error));
        EXPECT_NE(error.find(path), std::string::npos) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_NE(error.find("left as it is"), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << "one line";
        // Its bytes (the journal mode in its header among them), and nothing made beside it.
        EXPECT_TRUE(slurp() == before) << "the database was changed";
        EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), filesBefore);
    }
}

// Opening a pipe that has no writer normally waits for one, so the kind of file has to be known
// before the open. A device, a pipe and a folder are tried.
TEST_F(StoreFaults, AStorePathThatIsNotARegularFileIsRefusedBeforeSQLiteSeesIt) {
    const fs::path fifo = dir / "pipe";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    for (const std::string& p : {std::string("/dev/null"), fifo.string(), dir.string()}) {
        SCOPED_TRACE(p);
        std::string error;
        EXPECT_FALSE(SqlitePreferenceStore::open(p, &error));  // and a pipe does not block
        EXPECT_NE(error.find(p + ": is not a regular file"), std::string::npos) << error;
        EXPECT_FALSE(fs::exists(p + "-journal"));
        EXPECT_FALSE(fs::exists(p + "-wal"));
    }
    EXPECT_TRUE(fs::is_fifo(fifo));
}

TEST_F(StoreFaults, AStoreThatCannotBeReadSaysPermissionDenied) {
    {
        auto s = SqlitePreferenceStore::open(path);
        ASSERT_TRUE(s);
        ASSERT_TRUE(s->setString("GameData", "{\"coin\":5}"));
    }
    ASSERT_EQ(chmod(path.c_str(), 0), 0);
    // The mode is lifted just for this read and taken away again, because without root the test
    // could not read its own file.
    const std::string before = [&] {
        chmod(path.c_str(), 0600);
        std::string b = slurp();
        chmod(path.c_str(), 0);
        return b;
    }();
    // Root reads anything: the open is tried by a player's account.
    int pipeFd[2];
    // The child has its own copy of memory, so its error text comes back through a pipe and its
    // verdict through the exit code: 0 refused, 1 opened, 3 could not change user, 4 could not
    // write.
    ASSERT_EQ(pipe(pipeFd), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        close(pipeFd[0]);
        // The group goes first, because after setuid the process no longer has the right to change
        // it.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
        std::string error;
        auto s = SqlitePreferenceStore::open(path, &error);
        if (write(pipeFd[1], error.data(), error.size()) < 0) _exit(4);
        // _exit skips destructors and exit handlers, so the child neither removes the folder nor
        // reports test results of its own.
        _exit(s ? 1 : 0);
    }
    // The read below ends only when every writing end is closed, the parent's included.
    close(pipeFd[1]);
    std::string error;
    char buf[512];
    for (ssize_t got; (got = read(pipeFd[0], buf, sizeof buf)) > 0;) error.append(buf, size_t(got));
    close(pipeFd[0]);
    int status = 0;
    // Waits only after the pipe is drained, so a child with a long message cannot block on a full
    // pipe while the parent waits for it.
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_NE(WEXITSTATUS(status), 3) << "could not become another user";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "opened an unreadable store";
    EXPECT_NE(error.find(path + ": cannot be read (permission denied)"), std::string::npos) << error;
    // A store that is merely unreadable must not be called foreign, or the player might throw it
    // away.
    EXPECT_EQ(error.find("not a preference store"), std::string::npos) << error;
    chmod(path.c_str(), 0600);
    EXPECT_TRUE(slurp() == before);
}
