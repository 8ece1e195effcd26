/*
 * Holds the in-memory and the SQLite preference stores to one set of reading, writing and
 * transaction rules, then tests what only the file-backed store has to do. The shared rules are
 * typed tests: each maker type supplies a store through the same interface, and every test gets a
 * new one. Writes return whether they succeeded, and a listener given to whenStored hears the
 * final result, which inside a transaction is known only at its end. The SQLite tests work in
 * folders of their own and cover reopening, a sudden process end and files or places that must be
 * refused.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/platform/SqlitePreferenceStore.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// The process id keeps test processes that run at the same time out of each other's folders, and
// removing the folder first clears what an aborted run with the same id left behind.
fs::path freshDir(const std::string& name) {
    fs::path dir =
        fs::path(::testing::TempDir()) / ("bowduel_prefs_" + name + "_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// Binary mode, so that the comparison with the original content is byte for byte.
std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Both stores must follow the same reading rules.
struct StoreMaker {
    virtual ~StoreMaker() = default;
    virtual PreferenceStore& store() = 0;
};

struct MemoryMaker : StoreMaker {
    MemoryPreferenceStore s;
    PreferenceStore& store() override { return s; }
};

struct SqliteMaker : StoreMaker {
    // Must stay declared before s: members are initialised in this order, and opening the store
    // needs the folder.
    fs::path dir = freshDir("rules");
    std::unique_ptr<SqlitePreferenceStore> s = SqlitePreferenceStore::open((dir / "p.sqlite").string());
    PreferenceStore& store() override { return *s; }
    ~SqliteMaker() override {
        // The store is closed before its folder goes, since the destructor body runs ahead of the
        // members' own destruction.
        s.reset();
        fs::remove_all(dir);
    }
};

// GoogleTest builds a new fixture for each test, so no key carries over from one to the next. In
// the tests, this-> is needed because the base class depends on the type parameter.
template <typename M>
struct PreferenceRules : ::testing::Test {
    M maker;
    PreferenceStore& store() { return maker.store(); }
};
using Makers = ::testing::Types<MemoryMaker, SqliteMaker>;
TYPED_TEST_SUITE(PreferenceRules, Makers);

}  // namespace

TYPED_TEST(PreferenceRules, AbsentKeysReadEmptyAndZero) {
    auto& s = this->store();
    EXPECT_EQ(s.getString("GameData"), "");
    EXPECT_EQ(s.getInt("modePlayed"), 0);
    EXPECT_FALSE(s.hasKey("GameData"));
    // Deleting a key that is not there counts as success: the wanted state already holds.
    EXPECT_TRUE(s.deleteKey("never-there"));
}

TYPED_TEST(PreferenceRules, ValuesReadBackAndOverwrite) {
    auto& s = this->store();
    ASSERT_TRUE(s.setString("GameData", R"({"coin":10})"));
    ASSERT_TRUE(s.setInt("modePlayed", 2));
    EXPECT_EQ(s.getString("GameData"), R"({"coin":10})");
    EXPECT_EQ(s.getInt("modePlayed"), 2);
    ASSERT_TRUE(s.setString("GameData", ""));
    EXPECT_TRUE(s.hasKey("GameData"));  // an empty text is still a value
    EXPECT_EQ(s.getString("GameData"), "");
    // Both ends of the int range are included, so a store that narrowed the value or used one of
    // them as a marker for "absent" would fail.
    for (int v : {INT_MIN, -1, 0, INT_MAX}) {
        ASSERT_TRUE(s.setInt("n", v));
        EXPECT_EQ(s.getInt("n"), v);
    }
    ASSERT_TRUE(s.deleteKey("modePlayed"));
    EXPECT_FALSE(s.hasKey("modePlayed"));
    EXPECT_EQ(s.getInt("modePlayed"), 0);
}

// There is no conversion between kinds: the text "12" does not read as the number 12, nor the
// number as text. A key holds one value, so setting it as an int drops the text.
TYPED_TEST(PreferenceRules, AValueOfTheOtherKindReadsAsAbsent) {
    auto& s = this->store();
    s.setString("a", "12");
    s.setInt("b", 12);
    EXPECT_EQ(s.getInt("a"), 0);
    EXPECT_EQ(s.getString("b"), "");
    // Changing the kind replaces the value.
    s.setInt("a", 5);
    EXPECT_EQ(s.getInt("a"), 5);
    EXPECT_EQ(s.getString("a"), "");
}

TYPED_TEST(PreferenceRules, KeysAndValuesAreTakenLiterally) {
    auto& s = this->store();
    // The explicit length 10 keeps the nul byte and the part after it; built from the bare
    // literal, the string would stop at "nul".
    const std::string nasty[] = {"",
                                 "'; DROP TABLE preferences; --",
                                 "key with spaces",
                                 "Ünïcode ключ",
                                 std::string("nul\0inside", 10),
                                 "%s%n?1"};
    int i = 0;
    // All keys are written before any is read. If two of them were cut or altered into the same
    // key, the later write would replace the earlier one and its number would not match.
    for (const auto& key : nasty) s.setString(key, key + "|" + std::to_string(i++));
    i = 0;
    for (const auto& key : nasty) EXPECT_EQ(s.getString(key), key + "|" + std::to_string(i++));
    // A prefix of a stored key must not match it.
    EXPECT_FALSE(s.hasKey("key with"));
}

TYPED_TEST(PreferenceRules, ATransactionStoresAllOfItsWritesOrNone) {
    auto& s = this->store();
    ASSERT_TRUE(s.setString("GameData", "old"));
    ASSERT_TRUE(s.setInt("index", 1));
    std::vector<bool> told;
    {
        PreferenceTransaction t(&s);
        s.setString("GameData", "new");
        // The write is evaluated first and its result handed to whenStored, so the listener is
        // tied to a write that has already been made or refused.
        s.whenStored(s.setInt("index", 2), [&](bool stored) { told.push_back(stored); });
        // Deleting an absent key must not count as a failed write, or the commit below would be
        // refused.
        s.deleteKey("absent");
        EXPECT_EQ(s.getString("GameData"), "new") << "reads see the transaction's writes";
        EXPECT_TRUE(told.empty()) << "told at the commit, not before";
        EXPECT_TRUE(t.commit());
    }
    EXPECT_EQ(told, std::vector<bool>{true});
    EXPECT_EQ(s.getString("GameData"), "new");
    EXPECT_EQ(s.getInt("index"), 2);
    {
        PreferenceTransaction t(&s);
        s.setString("GameData", "lost");
        s.whenStored(s.setInt("added", 5), [&](bool stored) { told.push_back(stored); });
        // Left without a commit (an early return): nothing of it stays.
    }
    // Leaving the scope rolled the transaction back, and its listener was told false rather than
    // being dropped.
    EXPECT_EQ(told, (std::vector<bool>{true, false}));
    EXPECT_EQ(s.getString("GameData"), "new");
    EXPECT_FALSE(s.hasKey("added"));
    // Nested pairs are one transaction: the inner commit waits for the outer one, and an inner
    // rollback undoes the outer one too.
    s.begin();
    s.setInt("index", 3);
    s.begin();
    s.setInt("inner", 1);
    // The inner commit reports success although nothing is final yet: the outer rollback below
    // still takes index back from 3 to 2.
    EXPECT_TRUE(s.commit());
    EXPECT_TRUE(s.inTransaction());
    s.rollback();
    EXPECT_FALSE(s.inTransaction());
    EXPECT_EQ(s.getInt("index"), 2);
    EXPECT_FALSE(s.hasKey("inner"));
    // The reverse case: after the inner rollback the outer level is still open but already lost,
    // so the later write to "after" is discarded too and the outer commit returns false.
    s.begin();
    s.begin();
    s.setInt("index", 4);
    s.rollback();
    s.setInt("after", 1);
    EXPECT_FALSE(s.commit()) << "an inner rollback leaves nothing to commit";
    EXPECT_EQ(s.getInt("index"), 2);
    EXPECT_FALSE(s.hasKey("after"));
    // Outside a transaction a listener is told at once.
    s.whenStored(s.setInt("index", 6), [&](bool stored) { told.push_back(stored); });
    EXPECT_EQ(told.back(), true);
    EXPECT_EQ(s.getInt("index"), 6);
}

// One failed write spoils the whole transaction. Even after the store works again, later writes
// and the commit return false, and coin goes back from 20 to 10.
TEST(MemoryPreferenceStore, AWriteThatFailsInATransactionKeepsNoneOfIt) {
    MemoryPreferenceStore s;
    s.setInt("coin", 10);
    PreferenceTransaction t(&s);
    s.setInt("coin", 20);
    s.setFailing(true);
    EXPECT_FALSE(s.setInt("day", 1));
    s.setFailing(false);
    EXPECT_FALSE(s.setInt("later", 1)) << "nothing after a failed write is written on its own";
    EXPECT_FALSE(t.commit());
    EXPECT_EQ(s.getInt("coin"), 10);
    EXPECT_FALSE(s.hasKey("day"));
    EXPECT_FALSE(s.hasKey("later"));
}

// The inner scope closes the first store, so the second one can get the values only from the file.
TEST(SqlitePreferenceStore, ValuesSurviveReopening) {
    auto dir = freshDir("reopen");
    auto path = (dir / "p.sqlite").string();
    {
        auto s = SqlitePreferenceStore::open(path);
        ASSERT_TRUE(s);
        s->setString("GameData", "profile");
        s->setInt("click_rate", 1);
        s->setInt("gone", 3);
        s->deleteKey("gone");
    }
    auto s = SqlitePreferenceStore::open(path);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->getString("GameData"), "profile");
    EXPECT_EQ(s->getInt("click_rate"), 1);
    EXPECT_FALSE(s->hasKey("gone"));
    EXPECT_EQ(s->getString("absent"), "");
    fs::remove_all(dir);
}

TEST(SqlitePreferenceStore, AWriteIsKeptWhenTheProgramDiesRightAfter) {
    auto dir = freshDir("crash");
    auto path = (dir / "p.sqlite").string();
    { ASSERT_TRUE(SqlitePreferenceStore::open(path)); }
    // The store was created and closed beforehand. SQLite connections must not be carried across a
    // fork, so parent and child each open their own.
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        auto s = SqlitePreferenceStore::open(path);
        // The child reports through its exit code, because an assertion that failed there would
        // not reach the parent's test result.
        bool ok = s && s->setString("GameData", "after-crash") && s->setInt("modePlayed", 7);
        _exit(ok ? 0 : 1);  // no destructor, no checkpoint: as if the process were killed
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // Checked before reopening: a child that could not write would otherwise look like lost data.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    auto s = SqlitePreferenceStore::open(path);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->getString("GameData"), "after-crash");
    EXPECT_EQ(s->getInt("modePlayed"), 7);
    fs::remove_all(dir);
}

TEST(SqlitePreferenceStore, RunsInWriteAheadLogMode) {
    auto dir = freshDir("wal");
    auto path = (dir / "p.sqlite").string();
    auto s = SqlitePreferenceStore::open(path);
    ASSERT_TRUE(s);
    s->setInt("x", 1);
    // A separate connection asks for the mode while the store is still open. Write-ahead logging
    // is recorded in the database file, so a connection that did not set it sees it as well.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "wal");
    sqlite3_finalize(st);
    sqlite3_close(db);
    // Closed after the second connection and before the folder is removed.
    s.reset();
    fs::remove_all(dir);
}

TEST(SqlitePreferenceStore, AFileThatIsNotAStoreIsReportedAndLeftAlone) {
    auto dir = freshDir("notdb");
    struct Case {
        const char* name;
        std::string content;
    };
    // The last case has the correct 16-byte SQLite signature followed by zeros, so looking at the
    // signature alone is not enough to recognise it. The explicit length keeps the nul that
    // belongs to the signature.
    const Case cases[] = {
        {"text", "{\"coin\": 100}\nthis is the player's old save\n"},
        {"binary", std::string(5000, '\x5a')},
        {"truncated header", std::string("SQLite format 3\0", 16) + std::string(200, '\0')},
    };
    Log::setQuiet(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto path = dir / "p.sqlite";
        {
            // The inner scope closes the stream, so the content is fully on disk before the store
            // opens it. Truncating lets the cases share one path.
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out << c.content;
        }
        std::string error;
        auto s = SqlitePreferenceStore::open(path.string(), &error);
        EXPECT_FALSE(s);
        EXPECT_NE(error.find(path.string()), std::string::npos) << error;
        // A refused file may be something the player still wants, so not a byte of it may change,
        // and no log file may appear beside it.
        EXPECT_EQ(slurp(path), c.content);
        EXPECT_FALSE(fs::exists(dir / "p.sqlite-wal"));
    }
    Log::setQuiet(false);
    fs::remove_all(dir);
}

TEST(SqlitePreferenceStore, PlacesThatCannotHoldAStoreAreReported) {
    auto dir = freshDir("bad");
    Log::setQuiet(true);
    std::string error;
    // The parent folder does not exist, and open is expected to report that rather than create it.
    auto missing = (dir / "no-such-folder" / "p.sqlite").string();
    EXPECT_FALSE(SqlitePreferenceStore::open(missing, &error));
    EXPECT_NE(error.find(missing), std::string::npos) << error;
    EXPECT_FALSE(SqlitePreferenceStore::open(dir.string(), &error));  // a folder
    EXPECT_NE(error.find(dir.string()), std::string::npos) << error;
    EXPECT_FALSE(SqlitePreferenceStore::open("", &error));
    Log::setQuiet(false);
    fs::remove_all(dir);
}

// SQLite may open a write-protected file read-only and report success even when asked for write
// access. The store has to notice this at open, not at the first lost write.
TEST(SqlitePreferenceStore, AReadOnlyFileIsRefusedNotSilentlyUnsaved) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes to read-only files";
    auto dir = freshDir("ro");
    auto path = (dir / "p.sqlite").string();
    {
        auto s = SqlitePreferenceStore::open(path);
        ASSERT_TRUE(s);
        // The file is a valid store before it is protected, so the refusal can only come from its
        // permissions.
        s->setInt("x", 1);
    }
    chmod(path.c_str(), 0444);
    Log::setQuiet(true);
    std::string error;
    EXPECT_FALSE(SqlitePreferenceStore::open(path, &error));
    EXPECT_NE(error.find(path), std::string::npos);
    Log::setQuiet(false);
    chmod(path.c_str(), 0644);
    fs::remove_all(dir);
}

TEST(SqlitePreferenceStore, DefaultFileLivesInTheUserDataFolder) {
    auto dir = freshDir("xdg");
    const char* old = std::getenv("XDG_DATA_HOME");
    // Copied at once, because setenv may invalidate the pointer that getenv returned; afterwards
    // old serves only to tell whether the variable was set.
    std::string saved = old ? old : "";
    setenv("XDG_DATA_HOME", dir.c_str(), 1);
    // Called while the variable points at the test folder. The environment is restored right
    // after, before the result is checked, so the tests that follow see the original value.
    auto path = SqlitePreferenceStore::defaultPath();
    if (old)
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(path, (dir / "bowduel" / "bowduel" / "prefs.sqlite").string());
    // The test made only the outer folder, so defaultPath itself has to create the two below it.
    EXPECT_TRUE(fs::is_directory(dir / "bowduel" / "bowduel"));
    fs::remove_all(dir);
}
