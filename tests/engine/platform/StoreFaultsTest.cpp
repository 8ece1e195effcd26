// The SQLite store on a real file when the file or the disk under it is not what it should be.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/platform/SqlitePreferenceStore.h"
#include "support/FaultyVfs.h"
#include "support/RawSql.h"
#include "support/ScratchFiles.h"

using namespace engine;
namespace fs = std::filesystem;
using testsupport::FaultyVfs;

namespace {

// SetUp only names the store's file; each test puts there what it needs. The log is captured for
// the whole test, so line counts take in everything the test has caused so far.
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
    std::string slurp() const { return testsupport::slurp(path); }
};

}  // namespace

TEST_F(StoreFaults, ANonEmptyFileThatDoesNotStartAsAStoreIsRefusedAndKept) {
    // SQLite itself takes a file shorter than its header for an empty database and writes over it.
    const std::string header("SQLite format 3\0", 16);
    // One byte, a short text, the first 15 of the 16 signature bytes, and a full 16 bytes that
    // differ only in the digit: the check must compare the whole signature.
    for (const std::string& content :
         {std::string("x"), std::string("{\"coin\":5}"), header.substr(0, 15), std::string("SQLite format 4") + '\0'}) {
        SCOPED_TRACE(content);
        // The temporary stream is destroyed at the end of this statement, which closes the file
        // before the store opens it.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
        std::string error;
        EXPECT_FALSE(SqlitePreferenceStore::open(path, &error));
        EXPECT_NE(error.find(path), std::string::npos) << error;
        EXPECT_NE(error.find("is not a preference store"), std::string::npos) << error;
        EXPECT_EQ(slurp(), content);
    }
    // An empty file is a new store.
    std::ofstream(path, std::ios::binary | std::ios::trunc).flush();
    // Zero bytes are the one exception to the refusal, since there is nothing in the file to lose.
    EXPECT_TRUE(SqlitePreferenceStore::open(path));
}

TEST_F(StoreFaults, AFolderThatAllowsNoJournalIsRefusedAtOpenNotAtTheFirstSave) {
    // A store kept with a rollback journal, as on a file system without write-ahead logs.
    ASSERT_TRUE(testsupport::rawSql(path,
                                    "PRAGMA journal_mode=DELETE; CREATE TABLE preferences (key TEXT PRIMARY KEY "
                                    "NOT NULL, value NOT NULL); INSERT INTO preferences VALUES ('GameData', "
                                    "'{\"coin\":7}')"));
    // Taken before any attempt to open, to prove that the refused open left every byte alone.
    const std::string before = slurp();
    FaultyVfs vfs;
    vfs.refuseJournals(true);
    // One path holds a store and the other does not exist yet. The existing one could still be
    // read, but opening it would promise saves that cannot be kept.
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
    // The same file opens once journals are allowed again, so the refusal follows the state of the
    // folder and leaves no mark in the store.
    vfs.refuseJournals(false);
    auto s = SqlitePreferenceStore::open(path);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->getString("GameData"), "{\"coin\":7}");
}

TEST_F(StoreFaults, AWriteThatFailsSaysSoOnceAndKeepsTheOldValue) {
    // Declared before the store so that it is destroyed after it: the store still closes its file
    // while the faulty layer exists.
    FaultyVfs vfs;
    auto s = SqlitePreferenceStore::open(path);
    ASSERT_TRUE(s);
    ASSERT_TRUE(s->setString("k", "old"));
    // Sticky, because two saves in a row have to fail. The failAt(0) below ends the faults.
    vfs.failAt(1, FaultyVfs::Write | FaultyVfs::Sync, /*sticky=*/true);
    EXPECT_FALSE(s->setString("k", "new"));
    EXPECT_FALSE(s->setInt("n", 3));
    // lastError speaks of the latest failure, "n", and no longer of "k".
    EXPECT_NE(s->lastError().find("cannot write \"n\""), std::string::npos) << s->lastError();
    int lines = 0;
    // The comparison adds 1 for each matching line. Two failed saves must leave a single line.
    for (auto& l : Log::captured()) lines += l.find("cannot write") != std::string::npos;
    EXPECT_EQ(lines, 1) << "one line while writes keep failing";
    vfs.failAt(0);
    // Read after the fault is lifted: the failed save must not have left "new" behind, neither in
    // the file nor in the store.
    EXPECT_EQ(s->getString("k"), "old");
    EXPECT_TRUE(s->setString("k", "new"));
    // A save that succeeds clears the last error, so an empty text means that the latest write
    // went through.
    EXPECT_TRUE(s->lastError().empty());
    EXPECT_TRUE(Log::capturedContains("writes succeed again"));
}

TEST_F(StoreFaults, ValuesThatAreNotTextAreToldApartAndCopiedExactly) {
    // The store is opened first because it creates the preferences table that the raw insert
    // needs. The rows then arrive from outside, so the store must find values it never wrote
    // itself.
    auto s = SqlitePreferenceStore::open(path);
    ASSERT_TRUE(s);
    // What another program (or a damaged copy) may leave under a key.
    ASSERT_TRUE(testsupport::rawSql(
        path, "INSERT INTO preferences VALUES ('blob', x'00ff7b'), ('int', 42), ('real', 2.5), ('text', 'abc')"));
    struct Case {
        const char* key;
        PreferenceStore::Kind kind;
    };
    for (Case c : {Case{"blob", PreferenceStore::Kind::Bytes}, {"int", PreferenceStore::Kind::Integer},
                   {"real", PreferenceStore::Kind::Real}, {"text", PreferenceStore::Kind::Text},
                   {"none", PreferenceStore::Kind::Absent}}) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(s->kindOf(c.key), c.kind);
        // An absent key has nothing to copy, and copyValue must say so instead of creating an
        // empty value.
        if (c.kind == PreferenceStore::Kind::Absent) {
            EXPECT_FALSE(s->copyValue(c.key, "copy"));
            continue;
        }
        const std::string copy = std::string(c.key) + ".copy";
        ASSERT_TRUE(s->copyValue(c.key, copy));
        EXPECT_EQ(s->kindOf(copy), c.kind);
        // The blob starts with a zero byte, so a copy made by way of a C string would come out
        // empty; this check and the one on the kind both have to hold.
        EXPECT_TRUE(s->sameValue(c.key, copy));
    }
    // Values of different kinds are never equal here, whether bytes against a number or an integer
    // against a real.
    EXPECT_FALSE(s->sameValue("blob", "int"));
    EXPECT_FALSE(s->sameValue("int", "real"));
}
