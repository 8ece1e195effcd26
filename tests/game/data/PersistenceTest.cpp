/*
 * Starts a DataHolder on an in-memory store and checks how the player's profile, daily calendar
 * and achievement progress are read, repaired, backed up and stored. Most tests put text in the
 * store first and then start a holder, because StartUp is what reads it. They then compare two
 * states that may differ: the records in memory and the text in the store, which follows only at a
 * write such as writePre or Save. The log is shared by the whole process, so tests that silence or
 * capture it also set it back. The later tests need no stored text: they look up part images in a
 * small table, and install the holder into a running scene.
 */
#include <gtest/gtest.h>

#include <climits>

#include "engine/core/Log.h"
#include "engine/platform/JsonRecord.h"
#include "engine/platform/Localization.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "game/data/DataHolder.h"
#include "support/GameBoot.h"

using namespace game;
using nlohmann::json;

namespace {

using testsupport::shipped;

// The store and the localization belong to the fixture, so they outlive the holders a test makes.
// A second start() in the same test therefore behaves like the next run of the game over the same
// stored data.
struct Persistence : ::testing::Test {
    engine::MemoryPreferenceStore store;
    engine::Localization loc;
    std::string profileKey = shipped().gameData.namePre;
    std::string calendarKey = shipped().dailyGiftData.namePre;

    // One term in each language is enough for the localization to know both, so a start can choose
    // between them without loading any file.
    void SetUp() override {
        engine::Log::setQuiet(true);
        engine::Log::startCapture();
        loc.setTerm("ENGLISH", "_OK", "OK");
        loc.setTerm("VIETNAMESE", "_OK", "Đồng ý");
    }
    // Quiet and capture are static state of Log; left on, they would carry over into whichever
    // test runs next.
    void TearDown() override {
        engine::Log::stopCapture();
        engine::Log::setQuiet(false);
    }
    // StartUp reads the store, so a test must place its stored text before this call. The caller
    // owns the holder and can keep two alive at once, as the backup tests do to compare their
    // keys.
    std::unique_ptr<DataHolder> start() {
        auto h = std::make_unique<DataHolder>(shipped(), &store, &loc);
        h->StartUp();
        return h;
    }
    // json::parse throws on text it can't read, so a damaged record stops the test instead of
    // comparing as some other value.
    json stored(const std::string& key) { return json::parse(store.getString(key)); }
    // The authored profile's stored text with some members changed.
    std::string profileWith(const json& changes) {
        json j = json::parse(engine::toJsonText(shipped().gameData));
        // update() replaces whole top-level members: a change to heroUnlocks gives the complete
        // new list and is not merged with the authored entries.
        j.update(changes);
        return j.dump();
    }
};

}  // namespace

TEST_F(Persistence, FirstStartStoresTheThreeRecordsAndPicksEnglish) {
    auto h = start();
    EXPECT_EQ(DataHolder::ins, h.get());
    ASSERT_TRUE(store.hasKey(profileKey));
    ASSERT_TRUE(store.hasKey(calendarKey));
    ASSERT_TRUE(store.hasKey(DataHolder::keyPrefs));
    // Exactly three keys also proves that a start on an empty store makes no backup.
    EXPECT_EQ(store.size(), 3u);
    EXPECT_EQ(stored(DataHolder::keyPrefs), json::parse(R"({"listAchiPrefs":[]})"));
    EXPECT_EQ(stored(calendarKey)["giftDays"].size(), 7u);
    // The language is chosen in memory and stored with the next save of the profile.
    EXPECT_EQ(loc.language(), "ENGLISH");
    EXPECT_EQ(h->gameData.languageCode, "ENGLISH");
    EXPECT_EQ(stored(profileKey)["languageCode"], "");
    h->gameData.writePre();
    EXPECT_EQ(stored(profileKey)["languageCode"], "ENGLISH");
}

TEST_F(Persistence, StoredProfileTextHasTheRecordsFieldsInOrderAndReadsBackEqual) {
    auto h = start();
    // StartUp has already written the authored profile here, as the store was empty.
    std::string text = store.getString(profileKey);
    // Members in declared order, the key first, enumerations as integers.
    EXPECT_EQ(text.rfind("{\"namePre\":\"" + profileKey + "\",\"coin\":", 0), 0u) << text;
    // find() gives npos, the largest size_t, when the text is absent, so "less than the size"
    // means "contains". Widened to double, the float 0.7 would print as 0.699999988079071.
    EXPECT_LT(text.find("\"musicVolume\":0.7,"), text.size()) << "floats as the shortest decimal";
    json j = json::parse(text);
    EXPECT_TRUE(j["weaponsEquiped"].is_number_integer());
    EXPECT_TRUE(j["heroUnlocks"][0].is_object());

    // Reads the text into a default record rather than a copy of the authored one, so a member
    // that was not stored, or not read, shows up as a difference in the next comparison.
    GameData back;
    std::vector<engine::JsonIssue> issues;
    ASSERT_TRUE(engine::overwrite(j, back, issues));
    EXPECT_TRUE(issues.empty());
    EXPECT_EQ(engine::toJsonText(back), engine::toJsonText(shipped().gameData));
    // The texts could agree through rounding; this compares the float itself after its trip
    // through decimal.
    EXPECT_EQ(back.musicVolume, shipped().gameData.musicVolume);
}

TEST_F(Persistence, PartialStoredProfileKeepsTheOtherFieldsAsAuthored) {
    // Only the members present in the text are overwritten. An absent member is not an error, so
    // no repair is logged.
    store.setString(profileKey, R"({"coin": 1234, "languageCode": "VIETNAMESE"})");
    auto h = start();
    EXPECT_EQ(h->gameData.coin, 1234);
    EXPECT_EQ(h->gameData.gem, shipped().gameData.gem);
    EXPECT_EQ(h->gameData.heroUnlocks.size(), 1u);
    EXPECT_EQ(h->gameData.namePre, profileKey);
    EXPECT_EQ(loc.language(), "VIETNAMESE") << "a stored language is applied unchanged";
    EXPECT_FALSE(engine::Log::capturedContains("Error"));
    // Nothing was rewritten: the stored text is the player's until the next store.
    EXPECT_EQ(store.getString(profileKey), R"({"coin": 1234, "languageCode": "VIETNAMESE"})");
}

TEST_F(Persistence, StoredTextNeverMovesTheRecordToAnotherKey) {
    // The key inside the text is ignored in favour of the record's own. If it were taken over, the
    // next writePre would store the coins under "elsewhere" and the following start would not find
    // them.
    store.setString(profileKey, R"({"namePre": "elsewhere", "coin": 7})");
    auto h = start();
    EXPECT_EQ(h->gameData.namePre, profileKey);
    h->gameData.writePre();
    EXPECT_FALSE(store.hasKey("elsewhere"));
    EXPECT_EQ(stored(profileKey)["coin"], 7);
}

TEST_F(Persistence, UnreadableProfileIsLoggedKeptUnderABackupKeyAndNeverLost) {
    // The text stops where the value of gem should be, so the whole of it fails to parse; even the
    // readable coin of 99999 is not taken.
    const std::string broken = R"({"coin": 99999, "gem": )";
    store.setString(profileKey, broken);
    auto h = start();
    EXPECT_TRUE(engine::Log::capturedContains("E Error : "));
    EXPECT_EQ(h->gameData.coin, shipped().gameData.coin) << "keeps the authored values";
    EXPECT_EQ(store.getString(profileKey), broken) << "not rewritten at start-up";
    // backupKey() names the key this holder's load copied the unreadable text to, and is empty
    // when no copy was made.
    ASSERT_FALSE(h->gameData.backupKey().empty());
    EXPECT_EQ(store.getString(h->gameData.backupKey()), broken);
    // The next store writes the profile; the player's old text is still there.
    h->gameData.writePre();
    EXPECT_EQ(store.getString(h->gameData.backupKey()), broken);
    // A second start with another unreadable text keeps both.
    store.setString(profileKey, "[1, 2");
    auto h2 = start();
    // The first backup key is already taken, so the second start has to choose another. The first
    // holder must stay alive here, as its key is still being asked for.
    EXPECT_NE(h2->gameData.backupKey(), h->gameData.backupKey());
    EXPECT_EQ(store.getString(h->gameData.backupKey()), broken);
    EXPECT_EQ(store.getString(h2->gameData.backupKey()), "[1, 2");
}

TEST_F(Persistence, UnreadableCalendarIsGuardedTheSameWay) {
    store.setString(calendarKey, "not json");
    auto h = start();
    EXPECT_TRUE(engine::Log::capturedContains("E Error : "));
    // The seven authored days remain, since nothing of the stored text could be used.
    EXPECT_EQ(h->dailyGiftData.giftDays.size(), 7u);
    EXPECT_EQ(store.getString(h->dailyGiftData.backupKey()), "not json");
}

TEST_F(Persistence, UnreadableAchievementProgressIsGuardedAndKept) {
    // Progress is stored under DataHolder::keyPrefs, not under a namePre of its own, so its backup
    // key is built from that constant.
    store.setString(DataHolder::keyPrefs, R"({"listAchiPrefs": [{"id": 1, "index": )");
    auto h = start();
    EXPECT_TRUE(engine::Log::capturedContains("E Error : "));
    EXPECT_TRUE(h->dataPrefs.listAchiPrefs.empty());
    EXPECT_EQ(store.getString(std::string(DataHolder::keyPrefs) + ".backup"),
              R"({"listAchiPrefs": [{"id": 1, "index": )");
}

TEST_F(Persistence, AchievementProgressOutOfRangeIsRepaired) {
    // The highest index allowed is the number of tiers itself, not that number less one: 99 comes
    // down to tiers, one past the last position in achievementInfos.
    int tiers = int(shipped().achievementData.achievements[0].achievementInfos.size());
    store.setString(DataHolder::keyPrefs,
                    R"({"listAchiPrefs": [{"id": 0, "index": 99}, {"id": 1, "index": -4},
                                              {"id": 2, "index": "two"}, {"id": 3, "index": 1}]})");
    auto h = start();
    EXPECT_EQ(h->dataPrefs.getCellAchi(0).index, tiers);
    // Below the range, -4 rises to 0; the word "two" is no number, so that entry's index is 0 as
    // well. The valid 1 of achievement 3 is left alone.
    EXPECT_EQ(h->dataPrefs.getCellAchi(1).index, 0);
    EXPECT_EQ(h->dataPrefs.getCellAchi(2).index, 0);
    EXPECT_EQ(h->dataPrefs.getCellAchi(3).index, 1);
    EXPECT_TRUE(engine::Log::capturedContains("achievement 0 index was 99"));
    EXPECT_TRUE(store.hasKey(std::string(DataHolder::keyPrefs) + ".backup"));
}

TEST_F(Persistence, WrongTypesAndOutOfRangeValuesAreRepairedWithALoggedLine) {
    // Each case changes some members of the authored profile and checks the record after start-up.
    struct Case {
        const char* name;
        json changes;
        std::function<void(const GameData&)> check;
    };
    const auto& a = shipped().gameData;
    // Two rules run through the table. A value of the wrong type is skipped and the authored one
    // stays, as with coin "lots". A number of the right type goes to the nearest bound: 1e12 coins
    // become INT_MAX, level -3 becomes 0 and level 5000 becomes 49. Ids are different: one that is
    // unknown or not owned falls back to 0 rather than to a neighbour.
    std::vector<Case> cases = {
        {"coin as text", {{"coin", "lots"}}, [&](const GameData& g) { EXPECT_EQ(g.coin, a.coin); }},
        {"coin past the int range", {{"coin", 1e12}}, [](const GameData& g) { EXPECT_EQ(g.coin, INT_MAX); }},
        {"negative level", {{"missionNum", -3}}, [](const GameData& g) { EXPECT_EQ(g.missionNum, 0); }},
        {"level past the last",
         {{"missionNum", 5000}},
         [](const GameData& g) { EXPECT_EQ(g.missionNum, 49); }},
        {"equipped hero not owned",
         {{"idHeroEquiped", 3}},
         [](const GameData& g) { EXPECT_EQ(g.idHeroEquiped, 0); }},
        {"equipped hero past the table",
         {{"idHeroEquiped", 999}, {"heroUnlocks", json::array({{{"id", 999}}})}},
         [](const GameData& g) {
             // Hero 999 is both equipped and the only one owned. Dropping it would leave an empty
             // list, so hero 0 takes its place in the list and as the equipped one.
             EXPECT_EQ(g.idHeroEquiped, 0);
             ASSERT_EQ(g.heroUnlocks.size(), 1u);
             EXPECT_EQ(g.heroUnlocks[0].id, 0);
         }},
        {"negative upgrade level",
         {{"heroUnlocks", json::array({{{"id", 0}, {"levelDame", -7}, {"levelHp", 2}}})}},
         [](const GameData& g) {
             // Repairs go field by field: -7 becomes 0 while the valid levelHp of 2 beside it is
             // kept.
             EXPECT_EQ(g.heroUnlocks[0].levelDame, 0);
             EXPECT_EQ(g.heroUnlocks[0].levelHp, 2);
         }},
        {"unknown weapon kind",
         {{"weaponsEquiped", 7}},
         [](const GameData& g) { EXPECT_EQ(g.weaponsEquiped, Weapons::Archery); }},
        {"weapon id past its table",
         {{"weaponsEquiped", 1},
          {"idWeaponeEquiped", 40},
          {"weaponesUnlocks", json::array({{{"weapon", 0}, {"id", 0}}, {{"weapon", 1}, {"id", 40}}})}},
         [](const GameData& g) {
             // The entry with id 40 is dropped and the equipped weapon returns to Archery 0, kind
             // and id together, because an id means something only within its own kind's table.
             EXPECT_EQ(g.weaponsEquiped, Weapons::Archery);
             EXPECT_EQ(g.idWeaponeEquiped, 0);
             EXPECT_EQ(g.weaponesUnlocks.size(), 1u);
         }},
        {"volume out of range",
         {{"musicVolume", 4.5}, {"soundVolume", -1}},
         [](const GameData& g) {
             // Volumes are held between 0 and 1, so 4.5 becomes 1 and -1 becomes 0.
             EXPECT_EQ(g.musicVolume, 1.f);
             EXPECT_EQ(g.soundVolume, 0.f);
         }},
        {"vibration as a number",
         {{"is_vibrate", 0}},
         [&](const GameData& g) { EXPECT_EQ(g.is_vibrate, a.is_vibrate); }},
        {"unlock list as an object",
         {{"heroUnlocks", {{"id", 0}}}},
         [](const GameData& g) { EXPECT_EQ(g.heroUnlocks.size(), 1u); }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied for each case, since a backup left by the case before would send this one to a
        // different key. Capture starts again for the same reason: an earlier error line must not
        // satisfy this check.
        store.clear();
        engine::Log::startCapture();
        std::string text = profileWith(c.changes);
        store.setString(profileKey, text);
        auto h = start();
        c.check(h->gameData);
        EXPECT_TRUE(engine::Log::capturedContains("E Error : stored profile")) << c.name;
        // A profile that could be read but needed repair is backed up too, not only one that fails
        // to parse.
        EXPECT_EQ(store.getString(profileKey + ".backup"), text) << "the original text is kept";
    }
}

TEST_F(Persistence, AddCoinAndAddGemSaturateAndCountGemsEarned) {
    auto h = start();
    h->gameData.coin = 100;
    h->gameData.gem = 10;
    h->gameData.numEarnGem = 20;
    h->gameData.numEarnGolds = 3;
    // Spending gems lowers the earned count as well: 10 and 20 become 5 and 15.
    h->AddGem(-5);
    EXPECT_EQ(h->gameData.gem, 5);
    EXPECT_EQ(h->gameData.numEarnGem, 15);
    h->AddCoin(50);
    EXPECT_EQ(h->GetCoin(), 150);
    EXPECT_EQ(h->gameData.numEarnGolds, 3) << "AddCoin never counts earned coins";
    // 150 + INT_MAX would overflow a signed int, which is undefined behaviour in C++, so the sum
    // has to stop at the limit.
    h->AddCoin(INT_MAX);
    EXPECT_EQ(h->GetCoin(), INT_MAX);
    h->AddGem(INT_MAX);
    // Adding again to a balance already at the limit must leave it there, and the earned count
    // likewise.
    h->AddGem(INT_MAX);
    EXPECT_EQ(h->gameData.gem, INT_MAX);
    EXPECT_EQ(h->gameData.numEarnGem, INT_MAX);
    // Nothing is stored by the balance operations.
    EXPECT_NE(stored(profileKey)["coin"], INT_MAX);
    // A subtraction past the balance is a caller's fault: the balance stops at 0, and says so.
    h->gameData.coin = 10;
    // 10 - 25 would be -15; the balance ends at 0 and the log names the call with its amount.
    h->AddCoin(-25);
    EXPECT_EQ(h->GetCoin(), 0);
    EXPECT_TRUE(engine::Log::capturedContains("AddCoin(-25)"));
}

TEST_F(Persistence, GetCellAchiFindsOrAddsAndIsStoredOnlyWithSave) {
    auto h = start();
    // An id not yet listed is added with index 0. The result refers to the entry inside the list,
    // so setting index below changes the record directly, and asking for 4 again finds that entry
    // instead of adding a second.
    auto& c = h->dataPrefs.getCellAchi(4);
    EXPECT_EQ(c.id, 4);
    EXPECT_EQ(c.index, 0);
    EXPECT_EQ(h->dataPrefs.listAchiPrefs.size(), 1u);
    c.index = 2;
    EXPECT_EQ(h->dataPrefs.getCellAchi(4).index, 2);
    EXPECT_EQ(h->dataPrefs.listAchiPrefs.size(), 1u);
    EXPECT_EQ(stored(DataHolder::keyPrefs)["listAchiPrefs"].size(), 0u);
    // Save takes the key as an argument; until this call the store still has the empty list from
    // the first start.
    h->dataPrefs.Save(DataHolder::keyPrefs);
    EXPECT_EQ(stored(DataHolder::keyPrefs), json::parse(R"({"listAchiPrefs":[{"id":4,"index":2}]})"));
    // Read back at the next start.
    auto h2 = start();
    EXPECT_EQ(h2->dataPrefs.getCellAchi(4).index, 2);
}

TEST_F(Persistence, CalendarResetStoresEveryDayWaiting) {
    auto h = start();
    h->dailyGiftData.giftDays[2].typeOfDaily = TypeOfDaily::Done;
    // reset() also stores the calendar, so the days are read back without a separate write.
    h->dailyGiftData.reset();
    json days = stored(calendarKey)["giftDays"];
    ASSERT_EQ(days.size(), 7u);
    for (auto& d : days) EXPECT_EQ(d["typeOfDaily"], 0);
}

TEST_F(Persistence, CounterOfEachTarget) {
    // Each field holds its target's number plus one, so a counter returned for the wrong target
    // gives a wrong value: target 0 must give 1 and target 10 must give 11.
    GameData g;
    g.numEarnGolds = 1, g.numEnemyKill = 2, g.numKillBoss = 3, g.numWatchVideo = 4, g.numEarnGem = 5,
    g.numSpin = 6;
    g.missionNum = 7, g.numUpgradeHero = 8, g.numUpgradeWeapons = 9, g.numUnlockHero = 10,
    g.numUnlockWeapons = 11;
    for (int t = 0; t < enumCount<Target>; ++t) EXPECT_EQ(g.counterOf(Target(t)), t + 1);
    // Target(11) lies just past the last one and gives -1, which can't be mistaken for a real
    // count. A new target needs a field above, and this line has to move with it.
    EXPECT_EQ(g.counterOf(Target(11)), -1);
}

// The part-image lookup over a small hand-made table.
struct PartImages : ::testing::Test {
    std::unique_ptr<DataHolder> holder;
    // The order of hero 0's images matters, because the fallback goes by position: dau is at 3,
    // bapTay at 1, and bapTayTrai comes last at 11. Hero 1 has two images, and only enemy 2 of the
    // eight has one. The holder gets no store and is never started, as the lookup needs only the
    // content.
    void SetUp() override {
        GameContent c;
        HeroInfo h0;
        for (auto* p : {"banChan", "bapTay", "chan", "dau", "dui", "khopNoi", "tay", "tayFake", "thanDuoi",
                        "thanTren", "vatAo", "bapTayTrai"})
            h0.sprChild.push_back(std::string("hero0/") + p);
        HeroInfo h1;
        h1.sprChild = {"hero1/thanDuoi", "hero1/bapTayTrai"};  // no head
        c.heroData.heroInfos = {h0, h1};
        c.enemyData.enemies.resize(8);
        c.enemyData.enemies[2].sprs = {"enemy_skeletonWarrior/chan"};
        holder = std::make_unique<DataHolder>(std::move(c));
    }
};

TEST_F(PartImages, OwnSetFirstThenHeroZerosFallback) {
    EXPECT_EQ(holder->GetSpriteParts(true, 1, "body"), "hero1/thanDuoi");
    // A hero's own set is searched by image name, so left-hand finds bapTayTrai wherever it stands
    // in the list. Hero 1 has no dau, so head falls through to hero 0.
    EXPECT_EQ(holder->GetSpriteParts(true, 1, "left-hand"), "hero1/bapTayTrai");
    EXPECT_EQ(holder->GetSpriteParts(true, 1, "head"), "hero0/dau") << "image 3 of hero 0";
    EXPECT_EQ(holder->GetSpriteParts(true, 0, "left-hand"), "hero0/bapTayTrai");
    EXPECT_EQ(holder->GetSpriteEnemies(EnemyName::skeletonWarrior, "foot"), "enemy_skeletonWarrior/chan");
    EXPECT_EQ(holder->GetSpriteEnemies(EnemyName::skeletonWarrior, "head"), "hero0/dau");
}

TEST_F(PartImages, NotAHeroIgnoresTheIdAndUsesTheFallback) {
    // With the flag false, id 1 is not looked at; otherwise this would give hero1/thanDuoi.
    EXPECT_EQ(holder->GetSpriteParts(false, 1, "body"), "hero0/thanDuoi");
    EXPECT_EQ(holder->GetSpriteParts(false, 1, "left-hand"), "hero0/bapTay")
        << "left-hand falls back to index 1";
}

TEST_F(PartImages, BadIdsAndNamesNeverReadOutOfRange) {
    engine::Log::setQuiet(true);
    // An id outside its table, such as 57 or -1 with two heroes or enemy 42 of eight, counts as
    // having no images of its own and gets the fallback. A part name that is not known has no
    // fallback position and gives an empty string.
    EXPECT_EQ(holder->GetSpriteParts(true, 57, "head"), "hero0/dau");
    EXPECT_EQ(holder->GetSpriteParts(true, -1, "head"), "hero0/dau");
    EXPECT_EQ(holder->GetSpriteEnemies(EnemyName(42), "head"), "hero0/dau");
    EXPECT_EQ(holder->GetSpriteParts(true, 0, "tail"), "");
    engine::Log::setQuiet(false);
}

TEST(DataHolderInstall, CreatedOnceAndSurvivesSceneChanges) {
    engine::Log::setQuiet(true);
    engine::Runtime rt(3);
    engine::MemoryPreferenceStore store;
    engine::Localization loc;
    // Install takes the store and the localization from the runtime's services, so both are set
    // before it is called.
    rt.services.prefs = &store;
    rt.services.localization = &loc;
    rt.scenes.registerScene("A", [](engine::Scene&) {});
    rt.scenes.registerScene("B", [](engine::Scene&) {});
    auto* scene = rt.scenes.loadSceneNow("A");
    std::vector<std::string> errors;
    auto* holder = DataHolder::Install(*scene, defaultContentDir(), errors);
    ASSERT_NE(holder, nullptr);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(DataHolder::ins, holder);
    EXPECT_TRUE(store.hasKey(holder->gameData.namePre));
    rt.scenes.loadScene("B");
    rt.steps(2);
    EXPECT_EQ(DataHolder::ins, holder);
    // The holder's object lives in the persistent scene, which is why replacing A with B does not
    // destroy it.
    EXPECT_EQ(holder->gameObject()->scene(), rt.scenes.persistentScene());

    // Broken content creates nothing and touches no record.
    engine::MemoryPreferenceStore other;
    // A fresh store makes a stray write visible: after the failed install its size must still be
    // 0.
    rt.services.prefs = &other;
    errors.clear();
    EXPECT_EQ(DataHolder::Install(*rt.scenes.activeScene(), "/nonexistent/content", errors), nullptr);
    EXPECT_FALSE(errors.empty());
    EXPECT_EQ(other.size(), 0u);
    engine::Log::setQuiet(false);
}
