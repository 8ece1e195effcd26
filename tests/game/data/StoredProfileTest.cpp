// The player's records on a real store file: values that are not what the game wrote, backups
// that never replace one another, repairs said once, and saves that fail or are cut short.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <random>

#include "engine/core/Log.h"
#include "engine/platform/Localization.h"
#include "engine/platform/SqlitePreferenceStore.h"
#include "game/data/DataHolder.h"
#include "support/FaultyVfs.h"
#include "support/GameBoot.h"
#include "support/RawSql.h"
#include "support/ScratchFiles.h"

using namespace game;
using nlohmann::json;
namespace fs = std::filesystem;
using engine::PreferenceStore;
using testsupport::FaultyVfs;

namespace {

using testsupport::shipped;

// Each test has a scratch directory with a real SQLite file in it. The store object can be closed
// and opened again on that file, so what a test reads back has gone through the disk.
struct StoredProfile : ::testing::Test {
    fs::path dir;
    std::string path;
    std::unique_ptr<engine::SqlitePreferenceStore> store;
    engine::Localization loc;
    const std::string profileKey = shipped().gameData.namePre;
    const std::string calendarKey = shipped().dailyGiftData.namePre;
    const std::string achievementKey = DataHolder::keyPrefs;

    // reopen() comes last because it needs the path, and its log lines should fall under the
    // capture.
    void SetUp() override {
        dir = testsupport::scratchDir("bowduel_storedprofile_");
        path = (dir / "prefs.sqlite").string();
        engine::Log::setQuiet(true);
        engine::Log::startCapture();
        loc.setTerm("ENGLISH", "_OK", "OK");
        reopen();
    }
    // The store is closed before its directory is removed, so no open connection is left on a
    // deleted file.
    void TearDown() override {
        store.reset();
        engine::Log::stopCapture();
        engine::Log::setQuiet(false);
        fs::remove_all(dir);
    }
    // The old connection is closed before the new one opens, so the fixture never holds two on the
    // same file. An ASSERT in a helper leaves only the helper; the test itself goes on.
    void reopen() {
        store.reset();
        store = engine::SqlitePreferenceStore::open(path);
        ASSERT_TRUE(store);
    }
    // The holder is given a bare pointer to the store, so it must not be used after reopen() or
    // store.reset().
    std::unique_ptr<DataHolder> start() {
        auto h = std::make_unique<DataHolder>(shipped(), store.get(), &loc);
        h->StartUp();
        return h;
    }
    // Writes straight into the file, as another program or a damaged copy would.
    void sql(const std::string& statement) { EXPECT_TRUE(testsupport::rawSql(path, statement)); }
    // Counts lines, not occurrences: a line that has the fragment twice adds one. Tests use it
    // where a message must be said exactly once, which capturedContains can't show.
    size_t linesWith(const std::string& fragment) const {
        size_t n = 0;
        for (auto& l : engine::Log::captured()) n += l.find(fragment) != std::string::npos;
        return n;
    }
    std::string profileWith(const json& changes) const {
        json j = json::parse(engine::toJsonText(shipped().gameData));
        j.update(changes);
        return j.dump();
    }
};

}  // namespace

TEST_F(StoredProfile, AValueThatIsNotTextIsCorruptKeptByteForByteAndNeverTakenForNothing) {
    struct Kind {
        const char* sql;
        PreferenceStore::Kind kind;
    };
    // SQLite gives each value its own storage type, whatever the game meant to store. The literals
    // make a blob, an integer and a real, and each must be reported by its kind.
    const Kind kinds[] = {{"x'7b22636f696e223a357d'", PreferenceStore::Kind::Bytes},
                          {"123", PreferenceStore::Kind::Integer},
                          {"4.25", PreferenceStore::Kind::Real}};
    for (const std::string* key : {&profileKey, &calendarKey, &achievementKey}) {
        for (const Kind& k : kinds) {
            SCOPED_TRACE(*key + " as " + k.sql);
            // The file can be replaced only once the store is closed. Opening it again comes
            // before the insert, because the insert needs the preferences table to exist.
            store.reset();
            fs::remove(path);
            reopen();
            sql("INSERT INTO preferences VALUES ('" + *key + "', " + k.sql + ")");
            engine::Log::startCapture();
            auto h = start();
            // Only one record is bad in each round. The other two are simply absent, which is an
            // ordinary first start and logs no error.
            EXPECT_EQ(linesWith("E Error : the stored"), 1u);
            EXPECT_TRUE(
                engine::Log::capturedContains(std::string("is ") + engine::describe(k.kind) + ", not text"));
            // Start-up leaves it where it was and keeps an exact copy.
            EXPECT_EQ(store->kindOf(*key), k.kind);
            const std::string backup = *key + ".backup";
            EXPECT_EQ(store->kindOf(backup), k.kind);
            // sameValue compares the stored values themselves; reading both as text could hide a
            // change of type or of bytes.
            EXPECT_TRUE(store->sameValue(*key, backup));
            EXPECT_EQ(h->gameData.coin, shipped().gameData.coin);
        }
    }
}

TEST_F(StoredProfile, BackupsAreNeverOverwritten) {
    // A hundred earlier backups: the next goes to a new key.
    std::string rows;
    // Builds one INSERT of a hundred rows. The first key ends in ".backup" with no number and the
    // rest run from ".backup.2" to ".backup.100", which is the order the holder tries them in.
    for (int n = 1; n <= 100; ++n)
        rows += std::string(n > 1 ? "," : "") + "('" + profileKey + ".backup" +
                (n == 1 ? std::string() : "." + std::to_string(n)) + "', 'old " + std::to_string(n) + "')";
    sql("INSERT INTO preferences VALUES " + rows);
    store->setString(profileKey, "{broken");
    auto h = start();
    // 101 is the first free number, and the texts under the earlier keys are left as they were.
    EXPECT_EQ(h->gameData.backupKey(), profileKey + ".backup.101");
    EXPECT_EQ(store->getString(profileKey + ".backup.100"), "old 100");
    EXPECT_EQ(store->getString(profileKey + ".backup.101"), "{broken");

    // Every slot taken: nothing is replaced, and the unreadable profile is not stored over either.
    rows.clear();
    // Filling begins at 102 because the start above has just taken 101.
    for (int n = 102; n <= kMaxBackups; ++n)
        rows += std::string(n > 102 ? "," : "") + "('" + profileKey + ".backup." + std::to_string(n) +
                "', 'old')";
    sql("INSERT INTO preferences VALUES " + rows);
    store->setString(profileKey, "{broken again");
    engine::Log::startCapture();
    auto h2 = start();
    EXPECT_TRUE(h2->gameData.backupKey().empty());
    EXPECT_TRUE(engine::Log::capturedContains("backup keys of \"" + profileKey + "\" are all taken"));
    // With no room for a copy, the text under the profile's key is the only one there is. writePre
    // therefore refuses and returns false, and the caller must not take the profile as stored.
    EXPECT_FALSE(h2->gameData.writePre());
    EXPECT_EQ(store->getString(profileKey), "{broken again");
    EXPECT_EQ(store->getString(profileKey + ".backup.101"), "{broken");
    EXPECT_EQ(store->getString(profileKey + ".backup." + std::to_string(kMaxBackups)), "old");
}

TEST_F(StoredProfile, ImpossibleValuesAreRepairedToTheNearestValidOneAndSaidOnce) {
    json manyHeroes = json::array();
    // Gives 5000 entries for hero 1 whose levelDame runs from 0 to 4999, so the level that remains
    // tells which entry was kept.
    for (int i = 0; i < 5000; ++i) manyHeroes.push_back({{"id", 1}, {"levelDame", i}, {"levelHp", 0}});
    // Hero 0 goes in front so that the list still has it; two heroes should be left out of 5001
    // entries.
    manyHeroes.insert(manyHeroes.begin(), {{"id", 0}, {"levelDame", 0}, {"levelHp", 0}});
    const int achievements = int(shipped().achievementData.achievements.size());
    // said is a fragment that must appear in exactly one log line, so it holds the values before
    // and after the repair, or the number of entries involved.
    struct Case {
        const char* name;
        std::string key;
        std::string text;
        const char* said;
        std::function<void(DataHolder&)> check;
    };
    const Case cases[] = {
        {"hero level of INT_MAX", profileKey,
         profileWith({{"heroUnlocks", json::array({{{"id", 0}, {"levelDame", INT_MAX}, {"levelHp", 3}}})}}),
         "hero 0 levelDame was 2147483647, set to 10000",
         [](DataHolder& h) {
             // Upgrade levels have an upper bound of their own, 10000, far below what an int can
             // hold. The valid levelHp beside it is not touched.
             EXPECT_EQ(h.gameData.heroUnlocks[0].levelDame, GameData::kMaxUpgradeLevel);
             EXPECT_EQ(h.gameData.heroUnlocks[0].levelHp, 3);
         }},
        {"weapon level of INT_MAX", profileKey,
         profileWith({{"weaponesUnlocks", json::array({{{"weapon", 0}, {"id", 0}, {"level", INT_MAX}}})}}),
         "bow 0 level was 2147483647, set to 10000",
         [](DataHolder& h) { EXPECT_EQ(h.gameData.weaponesUnlocks[0].level, GameData::kMaxUpgradeLevel); }},
        {"the same hero thousands of times", profileKey, profileWith({{"heroUnlocks", manyHeroes}}),
         "hero 1 is listed 5000 times; the first entry is kept",
         [](DataHolder& h) {
             ASSERT_EQ(h.gameData.heroUnlocks.size(), 2u);
             // Level 0 belongs to the first of the 5000 entries; keeping the last would give 4999.
             EXPECT_EQ(h.gameData.heroUnlocks[1].levelDame, 0);
         }},
        {"the same weapon twice", profileKey,
         profileWith({{"weaponesUnlocks", json::array({{{"weapon", 0}, {"id", 0}, {"level", 4}},
                                                       {{"weapon", 0}, {"id", 0}, {"level", 9}}})}}),
         "bow 0 is listed 2 times; the first entry is kept",
         [](DataHolder& h) {
             ASSERT_EQ(h.gameData.weaponesUnlocks.size(), 1u);
             // The first entry wins even when a later one has the higher level, here 4 against 9.
             EXPECT_EQ(h.gameData.weaponesUnlocks[0].level, 4);
         }},
        {"achievement ids that do not exist", achievementKey,
         json({{"listAchiPrefs", json::array({{{"id", -1}, {"index", 0}},
                                              {{"id", 99999}, {"index", 0}},
                                              {{"id", 1}, {"index", 1}}})}})
             .dump(),
         "2 entries name achievements that do not exist (-1, 99999); dropped",
         [](DataHolder& h) {
             // Both unknown ids are reported in a single line, and the valid entry after them
             // survives.
             ASSERT_EQ(h.dataPrefs.listAchiPrefs.size(), 1u);
             EXPECT_EQ(h.dataPrefs.listAchiPrefs[0].id, 1);
         }},
        {"an achievement listed three times", achievementKey,
         json({{"listAchiPrefs", json::array({{{"id", achievements - 1}, {"index", 1}},
                                              {{"id", achievements - 1}, {"index", 0}},
                                              {{"id", achievements - 1}, {"index", 2}}})}})
             .dump(),
         "is listed 3 times; the first entry is kept",
         [](DataHolder& h) {
             ASSERT_EQ(h.dataPrefs.listAchiPrefs.size(), 1u);
             // The indexes come as 1, 0, 2, so a result of 1 can only be the first entry, neither
             // the lowest nor the highest.
             EXPECT_EQ(h.dataPrefs.listAchiPrefs[0].index, 1);
         }},
        {"impossible gift dates", calendarKey,
         json({{"giftDays", json::array({{{"typeOfDaily", 1}, {"day", 31}, {"month", 2}, {"year", 2027}},
                                         {{"typeOfDaily", 0}, {"day", 40}, {"month", 13}, {"year", -5}},
                                         {{"typeOfDaily", 0}, {"day", 29}, {"month", 2}, {"year", 2028}},
                                         {}, {}, {}, {}})}})
             .dump(),
         "giftDays[0] date 31/2/2027 does not exist; set to 28/2/2027",
         [](DataHolder& h) {
             auto& d = h.dailyGiftData.giftDays;
             // The month and year are brought into range along with the day: month 13 becomes 12,
             // year -5 becomes 1, and day 40 becomes 31, the length of December. The first entry
             // shows that the month's real length counts, since February 2027 has 28 days.
             EXPECT_EQ(d[1].day, 31);
             EXPECT_EQ(d[1].month, 12);
             EXPECT_EQ(d[1].year, 1);
             EXPECT_EQ(d[2].day, 29) << "a leap day is a real day";
             EXPECT_EQ(d[3].day, 0) << "an unset day stays unset";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new file for each case keeps the first backup key free, so the original text can be
        // looked for under plain ".backup".
        store.reset();
        fs::remove(path);
        reopen();
        store->setString(c.key, c.text);
        engine::Log::startCapture();
        auto h = start();
        c.check(*h);
        EXPECT_EQ(linesWith(c.said), 1u) << c.said;
        // The case with 5000 repeated entries is the one this bound is for.
        EXPECT_LT(engine::Log::captured().size(), 12u) << "one line per repair, not per entry";
        EXPECT_EQ(store->getString(c.key + ".backup"), c.text) << "the original text is kept";
    }
}

// Every write, sync and truncate of a save fails in turn. After each, the store opens and holds
// the last save or the one before; a save reported as made is there.
TEST_F(StoredProfile, ASaveCutAtAnyPointLeavesTheLastOrThePreviousSave) {
    // Makes the starting point for every round: a finished save with 100 coins. The holder goes
    // before the store it points to, and the store is closed before the copy so that the file
    // alone holds the whole database.
    auto first = start();
    first->gameData.coin = 100;
    ASSERT_TRUE(first->gameData.writePre());
    first.reset();
    store.reset();
    const std::string base = path + ".base";
    fs::copy_file(path, base);

    int points = 0;
    // k is the operation that fails, counting from 1. The loop ends at the first k that no
    // operation reaches; 400 only stops it from running on.
    for (int k = 1; k < 400; ++k) {
        SCOPED_TRACE("fault at operation " + std::to_string(k));
        fs::remove(path);
        // A -wal or -shm file left by the round before belongs to another database state, and
        // SQLite could apply that log to the fresh copy.
        fs::remove(path + "-wal");
        fs::remove(path + "-shm");
        fs::copy_file(base, path);
        bool reported = false, hit = false;
        {
            // Declared before the store so that it is destroyed after it; the store still uses it
            // while closing.
            FaultyVfs vfs;
            vfs.failAt(k);
            auto s = engine::SqlitePreferenceStore::open(path);
            // The fault may already hit the opening. Then nothing was saved, reported stays false,
            // and the file must still give 100.
            if (s) {
                DataHolder h(shipped(), s.get(), &loc);
                h.StartUp();
                h.gameData.coin = 200;
                reported = h.gameData.writePre();
            }
            // Read while vfs still exists; it tells whether operation k was ever reached.
            hit = vfs.injected() > 0;
        }
        // The faulty layer is gone by now, so this opens the file as the next run of the game
        // would.
        reopen();
        auto h = start();
        const int coin = h->gameData.coin;
        EXPECT_TRUE(coin == 100 || coin == 200) << coin;
        // The rule goes one way only. A save reported as failed may still have reached the file,
        // so both values are allowed then; one reported as made must be there.
        if (reported) {
            EXPECT_EQ(coin, 200) << "a save reported as made was lost";
        }
        store.reset();
        if (!hit) break;
        ++points;
    }
    // Without this the loop could end at k = 1 and the test would pass with no fault ever tried.
    EXPECT_GT(points, 3) << "the faults reached the save";
}

// The program killed at seeded moments while it saves, over and over: each time the store opens
// with the save that had finished last or the one under way.
TEST_F(StoredProfile, KilledDuringSavesTheStoreHoldsTheLastOrTheOneUnderWay) {
    // The fixed seed gives the same kill counts in every run, though the exact moment of each kill
    // still depends on timing.
    std::mt19937 rng(20261224);
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // What the store holds as the round begins.
        reopen();
        // The coin doubles as a save number. In the first round this start also writes the initial
        // records, so the child continues from an existing profile.
        int done = start()->gameData.coin, started = done;
        // An SQLite connection must not be carried across fork(), so the parent closes its own and
        // the child opens another.
        store.reset();

        int pipeFd[2];
        ASSERT_EQ(pipe(pipeFd), 0);
        const int killAfter = std::uniform_int_distribution<int>(1, 40)(rng);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        // The child leaves only through _exit, which skips the test framework's shutdown and the
        // destructors copied from the parent. The codes 3, 4 and 5 tell a failed open, pipe write
        // and save apart.
        if (child == 0) {
            close(pipeFd[0]);
            auto s = engine::SqlitePreferenceStore::open(path);
            if (!s) _exit(3);
            DataHolder h(shipped(), s.get(), &loc);
            h.StartUp();
            // Before each save: +n (under way); after it: -n (finished).
            for (int n = h.gameData.coin + 1;; ++n) {
                int mark = n;
                // A write this small to a pipe is atomic, so the parent never sees half a mark,
                // even when the kill falls here.
                if (write(pipeFd[1], &mark, sizeof mark) != sizeof mark) _exit(4);
                h.gameData.coin = n;
                if (!h.gameData.writePre()) _exit(5);
                mark = -n;
                if (write(pipeFd[1], &mark, sizeof mark) != sizeof mark) _exit(4);
            }
        }
        // The parent has to close its copy of the writing end, or the read after the kill would
        // wait forever instead of reaching the end of the pipe.
        close(pipeFd[1]);
        int mark = 0, saves = 0;
        // Marks 5, -5, 6 leave done at 5 and started at 6. Saves are counted as they begin, so the
        // kill tends to fall during one rather than between two.
        auto take = [&] {
            if (mark > 0)
                started = mark, ++saves;
            else
                done = -mark;
        };
        while (saves < killAfter && read(pipeFd[0], &mark, sizeof mark) == sizeof mark) take();
        kill(child, SIGKILL);
        int status = 0;
        // Once the child has been waited for, no new marks can come, and what is left in the pipe
        // is its complete last word.
        waitpid(child, &status, 0);
        while (read(pipeFd[0], &mark, sizeof mark) == sizeof mark) take();  // sent before the kill
        close(pipeFd[0]);
        // The child loops without end, so an ordinary exit means one of its own steps failed.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child stopped on its own: " << WEXITSTATUS(status);

        engine::Log::startCapture();
        reopen();
        const int coin = start()->gameData.coin;
        // Continuing the example, 5 means save 6 had not taken effect. 6 means it had, whether or
        // not the child still managed to send -6.
        EXPECT_TRUE(coin == done || coin == started)
            << "coin " << coin << ", last finished " << done << ", under way " << started;
        EXPECT_EQ(linesWith("E "), 0u) << "the store opened cleanly";
        store.reset();
    }
}
