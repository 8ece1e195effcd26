/*
 * Reads the game's JSON tables into one GameContent and tests them against the rules the game
 * relies on. Each row of kFiles ties a file name to a reader and a checker, and the loading and
 * checking functions walk those rows. Problems are collected as text lines instead of stopping at
 * the first, so one run shows as many as possible. loadContent reads every file before it checks,
 * since the profile's rules depend on the sizes of other tables, and hands the result over only
 * when no line was added. checkSpriteFiles then compares the sprite keys with the image files on
 * disk.
 */
#include "game/data/GameContent.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/core.h"
#include "engine/platform.h"
#include "game/data/GameConfig.h"
#include "game/data/PartImages.h"

namespace game {

// The sizes of the loaded tables, which checkProfile gives to the starting profile as its bounds.
// They mean something only once the hero, weapon and mission tables are filled; before that each
// count is 0.
GameData::Limits GameContent::limits() const {
    GameData::Limits l;
    l.heroes = int(heroData.heroInfos.size());
    l.bows = int(weaponesData.archeryInfos.size());
    l.axes = int(weaponesData.axeInfos.size());
    l.spears = int(weaponesData.spearInfos.size());
    l.missions = int(missionData.missions.size());
    return l;
}

std::string defaultContentDir() { return engine::assetRoot() + "/content"; }

namespace {

// Matches GameConfig::getPoint, which reads entries 0 to 9. At level 95 entries 0 to 8 count for
// ten levels each and entry 9 for the remaining five.
constexpr int kTiers = 10;
constexpr int kMaxWaveEnemies = 7;  // one per enemy slot of the field

// Other keys of the preference store, which a record's namePre must not take.
constexpr const char* kReservedKeys[] = {"AchievementDataPrefs", "modePlayed",         "click_rate",
                                         "day_reward_video",     "index_reward_video", "help_shot"};

// Puts the file name before each message. It holds references only, so it must not outlive the
// file name and the error list; each check function makes its own on the stack.
struct Checker {
    const std::string& file;
    std::vector<std::string>& errors;
    // The format string is tied to the argument types, so a placeholder that does not fit its
    // argument is caught when compiling.
    template <class... Args>
    void fail(fmt::format_string<Args...> f, Args&&... args) {
        errors.push_back(file + ": " + fmt::format(f, std::forward<Args>(args)...));
    }
};

bool isPartName(std::string_view name) {
    return std::find(kPartNames.begin(), kPartNames.end(), name) != kPartNames.end();
}

// The message gives the valid range from the enum's size: with four values it says "0 to 3".
template <class E>
void checkEnum(Checker& c, const std::string& entry, const char* field, E value) {
    if (!isValidEnum(value))
        c.fail("{}.{}: {} is not a known value (0 to {})", entry, field, int(value), enumCount<E> - 1);
}

// A sprite key names a file inside the sprite folder: "<set>/<name>", nothing that leaves it.
bool checkKey(Checker& c, const std::string& entry, const char* field, const std::string& key) {
    // An empty field means that entry already holds the full path, as when checkPartList passes
    // "heroInfos[2].sprChild[0]"; otherwise a dot and the field name are added.
    const std::string where = *field ? entry + "." + field : entry;
    if (key.empty()) {
        c.fail("{}: the image is missing (empty sprite key)", where);
        return false;
    }
    // The slash is tested on its own because a key needs a set in front of the name: "arm" alone
    // is refused even where isAssetKey accepts it.
    if (!engine::isAssetKey(key) || key.find('/') == std::string::npos) {
        c.fail("{}: {} is not a sprite key \"<set>/<name>\" inside the sprite folder", where,
               engine::quoted(key, 60));
        return false;
    }
    return true;
}

// Checks a list of body-part images. Its length is not judged here, because a part that a hero or
// enemy lacks is taken from hero 0's set; only checkHeroes asks for a minimum, and only of hero 0.
void checkPartList(Checker& c, const std::string& entry, const char* field,
                   const std::vector<SpriteKey>& list) {
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string e = fmt::format("{}.{}[{}]", entry, field, i);
        // A key that is already refused skips the name test, so one bad entry gives one message
        // and not two.
        if (!checkKey(c, e, "", list[i])) continue;
        auto name = assetName(list[i]);
        if (!isPartName(name)) c.fail("{}: {} is not a body-part image name", e, engine::quoted(list[i], 60));
    }
}

void checkNonNegative(Checker& c, const std::string& entry, const char* field, int v) {
    if (v < 0) c.fail("{}.{}: must not be negative (is {})", entry, field, v);
}

void checkTierArray(Checker& c, const std::string& entry, const char* field, const std::vector<int>& a) {
    if (a.size() != size_t(kTiers))
        c.fail("{}.{}: must have {} tier entries (has {})", entry, field, kTiers, a.size());
    // The entries are tested even when the length is wrong, so both kinds of mistake show in the
    // same run.
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] < 0) c.fail("{}.{}[{}]: must not be negative (is {})", entry, field, i, a[i]);
}

// Checks each hero on its own, then hero 0's image list once more as the shared fallback set.
void checkHeroes(const GameContent& g, const std::string& file, std::vector<std::string>& errors) {
    Checker c{file, errors};
    auto& heroes = g.heroData.heroInfos;
    if (heroes.empty()) {
        c.fail("heroInfos: must hold at least one hero");
        // Leaving here is needed as well as convenient: the fallback test below reads heroes[0].
        return;
    }
    for (size_t i = 0; i < heroes.size(); ++i) {
        auto& h = heroes[i];
        std::string e = fmt::format("heroInfos[{}]", i);
        checkKey(c, e, "spr", h.spr);
        checkPartList(c, e, "sprChild", h.sprChild);
        checkEnum(c, e, "typeGem", h.typeGem);
        checkNonNegative(c, e, "value", h.value);
        checkNonNegative(c, e, "dameBefore", h.dameBefore);
        checkNonNegative(c, e, "coinUpdateBefore", h.coinUpdateBefore);
        // Zero is refused here, unlike in the fields above, where it is a valid amount.
        if (h.hpBefore < 1) c.fail("{}.hpBefore: must be at least 1 (is {})", e, h.hpBefore);
        checkTierArray(c, e, "addPointDame", h.addPointDame);
        checkTierArray(c, e, "addPointHp", h.addPointHp);
        checkTierArray(c, e, "addCoin", h.addCoin);
    }
    // Hero 0's first images are every character's fallback, found by position.
    auto& fallback = heroes[0].sprChild;
    // The length is tested first because the loop in the other branch indexes fallback by the
    // positions of kFallbackOrder. Images after those positions are allowed and are not compared.
    if (fallback.size() < kFallbackOrder.size()) {
        c.fail("heroInfos[0].sprChild: the fallback set needs at least {} images (has {})",
               kFallbackOrder.size(), fallback.size());
    } else {
        for (size_t i = 0; i < kFallbackOrder.size(); ++i)
            if (assetName(fallback[i]) != kFallbackOrder[i])
                c.fail("heroInfos[0].sprChild[{}]: the fallback set needs \"{}\" here (found {})", i,
                       std::string(kFallbackOrder[i]), engine::quoted(fallback[i], 60));
    }
}

// The rules shared by bows, spears and axes. W must have id, damage, value, goldUpgrade and
// pointUpgrade; the fields that differ between the kinds are left to sprOf, which gets the
// checker, the entry's path and the weapon.
template <class W, class NameOf, class SprOf>
void checkWeaponArray(Checker& c, const char* array, const std::vector<W>& list, NameOf, SprOf sprOf) {
    if (list.empty()) {
        c.fail("{}: must hold at least one weapon (the shop opens on the first)", array);
        return;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        auto& w = list[i];
        std::string e = fmt::format("{}[{}]", array, i);
        // The game finds a weapon by its place; an id that says otherwise is a table out of order.
        if (w.id != int(i)) {
            // Looks back only, so the first holder of an id is not called a repeat. With ids 0, 1,
            // 1 the third entry is reported as "must be 2 (is 1, an id already used)".
            bool repeated = false;
            for (size_t k = 0; k < i; ++k) repeated = repeated || list[k].id == w.id;
            c.fail("{}.id: must be {}, the weapon's place in {} (is {}{})", e, i, array, w.id,
                   repeated ? ", an id already used" : "");
        }
        sprOf(c, e, w);
        checkNonNegative(c, e, "damage", w.damage);
        checkNonNegative(c, e, "value", w.value);
        checkNonNegative(c, e, "goldUpgrade", w.goldUpgrade);
        // Any length from one up will do, unlike the heroes' tier arrays, which need exactly ten
        // entries.
        if (w.pointUpgrade.empty()) c.fail("{}.pointUpgrade: must have at least one entry", e);
        for (size_t k = 0; k < w.pointUpgrade.size(); ++k)
            if (w.pointUpgrade[k] < 0)
                c.fail("{}.pointUpgrade[{}]: must not be negative (is {})", e, k, w.pointUpgrade[k]);
    }
}

// Runs the shared weapon rules over the three arrays. The lambdas capture nothing and get the
// checker as a parameter; each tests the image keys of its kind, and the one for bows also tests
// the skill.
void checkWeapons(const GameContent& g, const std::string& file, std::vector<std::string>& errors) {
    Checker c{file, errors};
    auto& d = g.weaponesData;
    checkWeaponArray(c, "archeryInfos", d.archeryInfos, 0,
                     [](Checker& c, const std::string& e, const ArcheryInfo& w) {
                         checkKey(c, e, "sprArchery", w.sprArchery);
                         checkKey(c, e, "sprArrow", w.sprArrow);
                         checkEnum(c, e, "archerySkill", w.archerySkill);
                     });
    checkWeaponArray(
        c, "spearInfos", d.spearInfos, 0,
        [](Checker& c, const std::string& e, const SpearInfo& w) { checkKey(c, e, "sprSpear", w.sprSpear); });
    checkWeaponArray(c, "axeInfos", d.axeInfos, 0, [](Checker& c, const std::string& e, const AxeInfo& w) {
        checkKey(c, e, "sprAxe", w.sprAxe);
    });
}

void checkEnemies(const GameContent& g, const std::string& file, std::vector<std::string>& errors) {
    Checker c{file, errors};
    auto& list = g.enemyData.enemies;
    // The table is indexed by EnemyName, so a missing entry would leave a kind without a place and
    // an extra one would belong to no kind.
    if (list.size() != size_t(GameConfig::NUM_ENEMY))
        c.fail("enemies: must hold one entry per enemy kind, {} (has {})", GameConfig::NUM_ENEMY,
               list.size());
    for (size_t i = 0; i < list.size(); ++i)
        checkPartList(c, fmt::format("enemies[{}]", i), "sprs", list[i].sprs);
}

// Walks levels, waves and enemies, adding to the path at each step so that a message leads
// straight to the entry, for example "missions[4] (level 5).EnemyTurns[0].enemyMissions[2]". The
// index counts from 0 and the level number from 1; isBossLevel is given the index.
void checkMissions(const GameContent& g, const std::string& file, std::vector<std::string>& errors) {
    Checker c{file, errors};
    auto& levels = g.missionData.missions;
    if (levels.empty()) c.fail("missions: must hold at least one level");
    for (size_t l = 0; l < levels.size(); ++l) {
        auto& waves = levels[l].EnemyTurns;
        std::string le = fmt::format("missions[{}] (level {})", l, l + 1);
        if (waves.empty()) {
            c.fail("{}.EnemyTurns: a level needs at least one wave", le);
            // Without waves there is nothing further to test, and the boss rule below would only
            // report the same gap a second time.
            continue;
        }
        // The progress bar of a boss level divides by the waves before the boss wave.
        if (MissionData::isBossLevel(int(l)) && waves.size() < 2)
            c.fail("{}.EnemyTurns: a boss level needs at least two waves (has {})", le, waves.size());
        for (size_t w = 0; w < waves.size(); ++w) {
            auto& wave = waves[w];
            std::string we = fmt::format("{}.EnemyTurns[{}]", le, w);
            checkEnum(c, we, "obstacles", wave.obstacles);
            checkEnum(c, we, "moveTypeHero", wave.moveTypeHero);
            if (wave.enemyMissions.empty() || wave.enemyMissions.size() > size_t(kMaxWaveEnemies))
                c.fail("{}.enemyMissions: a wave holds 1 to {} enemies (has {})", we, kMaxWaveEnemies,
                       wave.enemyMissions.size());
            for (size_t m = 0; m < wave.enemyMissions.size(); ++m) {
                auto& em = wave.enemyMissions[m];
                std::string me = fmt::format("{}.enemyMissions[{}]", we, m);
                checkEnum(c, me, "enemyName", em.enemyName);
                checkEnum(c, me, "weapon", em.weapon);
                checkEnum(c, me, "platformMoveType", em.platformMoveType);
                checkEnum(c, me, "superSkill", em.superSkill);
                if (em.hp < 1) c.fail("{}.hp: must be at least 1 (is {})", me, em.hp);
                checkNonNegative(c, me, "dame", em.dame);
                // Both ends are allowed: 0 and 100 pass, while -1 and 101 are refused.
                if (em.rateHit < 0 || em.rateHit > 100)
                    c.fail("{}.rateHit: must be 0 to 100 (is {})", me, em.rateHit);
                // Written as a negated comparison so that NaN is refused too: every comparison
                // with NaN is false, and a plain "less than 0" would let it pass. The maxTime test
                // below works the same way and accepts equal times, so 2 and 2 pass but 2 and 1.5
                // do not.
                if (!(em.minTime >= 0.f)) c.fail("{}.minTime: must not be negative (is {})", me, em.minTime);
                if (!(em.maxTime >= em.minTime))
                    c.fail("{}.maxTime: must not be below minTime (is {}, minTime {})", me, em.maxTime,
                           em.minTime);
            }
        }
    }
}

// Checks the stakes with their prizes first, then the wheel's angles and chances, then the bet
// buttons, which must each lead to a stake in bets.
void checkLucky(const GameContent& g, const std::string& file, std::vector<std::string>& errors) {
    Checker c{file, errors};
    auto& bets = g.luckyData.bets;
    if (bets.empty()) c.fail("bets: must hold at least one stake");
    std::set<int> seen;
    for (size_t i = 0; i < bets.size(); ++i) {
        auto& b = bets[i];
        std::string e = fmt::format("bets[{}] (bet {})", i, b.bet);
        // insert reports false in second when the stake is already in the set, so the message
        // falls on the later entry and the first stays unmarked.
        if (!seen.insert(b.bet).second)
            c.fail("{}: the stake appears twice; only the first would be used", e);
        if (b.cells.size() != size_t(LuckyData::kCells))
            c.fail("{}.cells: the wheel has {} cells (has {})", e, LuckyData::kCells, b.cells.size());
        // Goes by the cells that are there, not by kCells, so a list of the wrong length is still
        // read within its bounds.
        for (size_t k = 0; k < b.cells.size(); ++k) {
            std::string ce = fmt::format("{}.cells[{}]", e, k);
            checkEnum(c, ce, "giftType", b.cells[k].giftType);
            checkNonNegative(c, ce, "numGift", b.cells[k].numGift);
        }
    }
    if (!g.luckyData.GetBetLucky(100)) c.fail("bets: needs a stake of 100, the wheel's preselected bet");

    // The wheel: a draw must always find a cell, and every bet button must find its prizes.
    auto& lucky = g.luckyData;
    if (lucky.rotation_slot.size() != size_t(LuckyData::kCells))
        c.fail("rotation_slot: the wheel has {} cells (has {} angles)", LuckyData::kCells,
               lucky.rotation_slot.size());
    if (lucky.percent.size() != size_t(LuckyData::kCells))
        c.fail("percent: the wheel has {} cells (has {} chances)", LuckyData::kCells, lucky.percent.size());
    // Wider than the int entries, so large values from a faulty table do not overflow the sum.
    long long sum = 0;
    for (size_t i = 0; i < lucky.percent.size(); ++i) {
        // The sum alone would not show this: -10 and 110 add up to 100.
        if (lucky.percent[i] < 0)
            c.fail("percent[{}]: a chance must not be negative (is {})", i, lucky.percent[i]);
        sum += lucky.percent[i];
    }
    if (sum != 100) c.fail("percent: the chances must add up to 100 (they add up to {})", sum);
    // A stake of 100 in bets is not enough; a button has to offer it too. The two are tested
    // separately because either list can lack it.
    bool button100 = false;
    for (size_t i = 0; i < lucky.betButtons.size(); ++i) {
        const int stake = lucky.betButtons[i];
        button100 = button100 || stake == 100;
        if (stake < 0) c.fail("betButtons[{}]: a stake must not be negative (is {})", i, stake);
        if (!lucky.GetBetLucky(stake)) c.fail("betButtons[{}]: no entry of bets has the stake {}", i, stake);
    }
    if (!button100) c.fail("betButtons: needs a button of stake 100, the wheel's preselected bet");
}

// An empty list passes, since no rule here asks for a minimum number of achievements. An
// achievement that is listed needs at least one tier, and equal targets in neighbouring tiers are
// accepted: 10, 10, 20 passes, 10, 5 does not.
void checkAchievements(const GameContent& g, const std::string& file, std::vector<std::string>& errors) {
    Checker c{file, errors};
    auto& list = g.achievementData.achievements;
    for (size_t i = 0; i < list.size(); ++i) {
        auto& a = list[i];
        std::string e = fmt::format("achievements[{}]", i);
        checkEnum(c, e, "target", a.target);
        if (a.achievementInfos.empty()) c.fail("{}.achievementInfos: needs at least one tier", e);
        for (size_t t = 0; t < a.achievementInfos.size(); ++t) {
            auto& tier = a.achievementInfos[t];
            std::string te = fmt::format("{}.achievementInfos[{}]", e, t);
            checkEnum(c, te, "giftAchis", tier.giftAchis);
            checkNonNegative(c, te, "giftValue", tier.giftValue);
            checkNonNegative(c, te, "valueTargets", tier.valueTargets);
            // Tiers are claimed in order against one counter: a lower target after a higher one
            // would be claimable the moment the tier before it is.
            if (t > 0 && tier.valueTargets < a.achievementInfos[t - 1].valueTargets)
                c.fail("{}.valueTargets: tiers must not go down ({} after {})", te, tier.valueTargets,
                       a.achievementInfos[t - 1].valueTargets);
        }
    }
}

// Shared by the two tables that are also stored as player records, the profile and the daily gift
// calendar. The ".backup" test looks anywhere in the key, so "profile.backup.2" is refused as well
// as "profile.backup".
void checkNamePre(Checker& c, const std::string& key) {
    if (key.empty()) c.fail("namePre: the preference key must not be empty");
    // Unreadable values are kept under "<key>.backup[.N]": a record there would overwrite them.
    if (key.find(".backup") != std::string::npos)
        c.fail("namePre: {} is where unreadable values are kept (\".backup\" keys); choose another key",
               engine::quoted(key, 60));
    // Only an exact match is refused; a key that merely contains one of these names is accepted.
    for (auto* r : kReservedKeys)
        if (key == r)
            c.fail("namePre: {} is a key the game already uses for something else", engine::quoted(key, 60));
}

void checkProfile(const GameContent& g, const std::string& file, std::vector<std::string>& errors) {
    Checker c{file, errors};
    checkNamePre(c, g.gameData.namePre);
    // Two records under one key would overwrite each other's text. The clash is tested only here,
    // so it is reported once, under the profile's file.
    if (g.gameData.namePre == g.dailyGiftData.namePre)
        c.fail("namePre: {} is also the key of {}; the keys must differ",
               engine::quoted(g.gameData.namePre, 60), GameContent::kDailyGift);
    // The starting profile must already be one the game can use as it stands.
    GameData copy = g.gameData;
    copy.setLimits(g.limits());
    // Each note becomes an error. The note is passed as an argument and not as the format string,
    // so braces in its text are printed as they are.
    for (auto& note : copy.validate()) c.fail("{}", note);
}

// Checks the calendar's own fields. Whether its key differs from the profile's is left to
// checkProfile.
void checkDailyGift(const GameContent& g, const std::string& file, std::vector<std::string>& errors) {
    Checker c{file, errors};
    checkNamePre(c, g.dailyGiftData.namePre);
    auto& days = g.dailyGiftData.giftDays;
    if (days.size() != size_t(DailyGiftData::kDays))
        c.fail("giftDays: the calendar has {} days, Monday first (has {})", DailyGiftData::kDays,
               days.size());
    for (size_t i = 0; i < days.size(); ++i)
        checkEnum(c, fmt::format("giftDays[{}]", i), "typeOfDaily", days[i].typeOfDaily);
}

std::string fileIn(const std::string& dir, const char* file) {
    return (std::filesystem::path(dir) / file).string();
}

// One row per content file: its name, the function that fills its table and the function that
// checks it. The checker gets the whole GameContent, because some rules look at more than one
// table.
struct TableFile {
    const char* file;
    bool (*read)(const nlohmann::json&, GameContent&, std::vector<engine::JsonIssue>&);
    void (*check)(const GameContent&, const std::string&, std::vector<std::string>&);
};

// Makes one plain function per table, all with the signature TableFile::read wants. For
// &GameContent::heroData the expression g.*Member is g.heroData.
template <auto Member>
bool readInto(const nlohmann::json& j, GameContent& g, std::vector<engine::JsonIssue>& issues) {
    return engine::overwriteRequired(j, g.*Member, issues);
}

// A new table needs a row here to be loaded and checked. The order of the rows sets the order of
// the messages but not what checkProfile sees in loadContent, where the checks start after the
// last file is read.
const TableFile kFiles[] = {
    {GameContent::kHeroes, readInto<&GameContent::heroData>, checkHeroes},
    {GameContent::kWeapons, readInto<&GameContent::weaponesData>, checkWeapons},
    {GameContent::kEnemies, readInto<&GameContent::enemyData>, checkEnemies},
    {GameContent::kMissions, readInto<&GameContent::missionData>, checkMissions},
    {GameContent::kLucky, readInto<&GameContent::luckyData>, checkLucky},
    {GameContent::kAchievements, readInto<&GameContent::achievementData>, checkAchievements},
    {GameContent::kProfile, readInto<&GameContent::gameData>, checkProfile},
    {GameContent::kDailyGift, readInto<&GameContent::dailyGiftData>, checkDailyGift},
};

// Reads the text into its table; false (with messages) when it cannot be used at all.
bool readTable(const TableFile& t, const std::string& name, const std::string& text, GameContent& g,
               std::vector<std::string>& errors) {
    nlohmann::json j;
    std::string error;
    // The size and depth limits hold for text handed in directly too, not only for files, which
    // readTextFile has already limited in size.
    if (!engine::parseJson(text, j, error, {GameContent::kMaxBytes, GameContent::kMaxDepth})) {
        errors.push_back(name + ": not valid JSON: " + error);
        return false;
    }
    if (!j.is_object()) {
        errors.push_back(name + ": must hold a JSON object, found " + engine::json_detail::typeName(j));
        return false;
    }
    std::vector<engine::JsonIssue> issues;
    t.read(j, g, issues);
    // Problems with single fields are reported but still count as readable, so the table's own
    // rules can run and add their messages. Callers notice them through the length of errors.
    for (auto& i : issues) errors.push_back(name + ": " + engine::describe(i));
    return true;
}

}  // namespace

// Reads and checks one table, replacing that table inside content. The text is read straight into
// content, so after a failure the table may be partly changed. For the profile, the hero, weapon
// and mission tables must already be in content, because its bounds come from their sizes.
bool loadContentText(const std::string& file, const std::string& text, GameContent& content,
                     std::vector<std::string>& errors) {
    // errors may arrive with earlier messages in it, so success is judged by whether this call
    // added one.
    size_t before = errors.size();
    for (auto& t : kFiles) {
        if (file != t.file) continue;
        if (readTable(t, file, text, content, errors)) t.check(content, file, errors);
        return errors.size() == before;
    }
    errors.push_back(file + ": not a content table");
    return false;
}

// Runs each table's rules over content already in memory. dir is used only to build the file names
// in the messages; when it is empty the bare names are used.
void checkContent(const GameContent& content, std::vector<std::string>& errors, const std::string& dir) {
    for (auto& t : kFiles) t.check(content, dir.empty() ? std::string(t.file) : fileIn(dir, t.file), errors);
}

bool loadContent(const std::string& dir, GameContent& out, std::vector<std::string>& errors) {
    size_t before = errors.size();
    // Filled apart from out, so a failed load leaves the caller's content as it was.
    GameContent g;
    bool readable = true;
    for (auto& t : kFiles) {
        std::string path = fileIn(dir, t.file);
        std::string text, error;
        if (!engine::readTextFile(path, GameContent::kMaxBytes, text, error)) {
            errors.push_back(path + ": " + error);
            readable = false;
            // The remaining files are still read, so their problems are reported in the same run.
            continue;
        }
        if (!readTable(t, path, text, g, errors)) readable = false;
    }
    // With a table missing, the rules would complain about its absence in other files: an unread
    // hero table would give the profile a bound of 0 heroes. The rules therefore wait until each
    // file has been read.
    if (readable) checkContent(g, errors, dir);
    // This also covers tables that were readable but had faulty fields, which leave readable true.
    if (errors.size() != before) return false;
    out = std::move(g);
    return true;
}

// Looks for an image file behind each sprite key of the heroes, weapons and enemies. An enemy's
// imgDemo is left out, since the game does not read it.
void checkSpriteFiles(const GameContent& g, const std::string& contentDir, const std::string& spriteDir,
                      std::vector<std::string>& errors) {
    auto check = [&](const char* file, const std::string& where, const SpriteKey& key) {
        // Keys that are not keys were refused already; nothing outside the folder is looked at.
        if (!engine::isAssetKey(key)) return;
        // With an error code, is_regular_file returns false instead of throwing, so a path that
        // cannot be examined is reported like a missing image.
        std::error_code ec;
        // The extension is added to the text and not set through the path, so a dot inside a name
        // would stay part of it. For key "set/arm" the files tried are "set/arm.svg" and then
        // "set/arm.png".
        const std::string base = (std::filesystem::path(spriteDir) / key).string();
        if (!std::filesystem::is_regular_file(base + ".svg", ec) &&
            !std::filesystem::is_regular_file(base + ".png", ec))
            errors.push_back(fileIn(contentDir, file) + ": " + where + ": " + engine::quoted(key, 60) +
                             " names no image (no " + key + ".svg or .png in " + spriteDir + ")");
    };
    // Adds the position to the path, so a missing image is reported as, for example,
    // "enemies[3].sprs[1]".
    auto list = [&](const char* file, const std::string& where, const std::vector<SpriteKey>& keys) {
        for (size_t i = 0; i < keys.size(); ++i) check(file, fmt::format("{}[{}]", where, i), keys[i]);
    };
    for (size_t i = 0; i < g.heroData.heroInfos.size(); ++i) {
        auto& h = g.heroData.heroInfos[i];
        check(GameContent::kHeroes, fmt::format("heroInfos[{}].spr", i), h.spr);
        list(GameContent::kHeroes, fmt::format("heroInfos[{}].sprChild", i), h.sprChild);
    }
    auto& w = g.weaponesData;
    for (size_t i = 0; i < w.archeryInfos.size(); ++i) {
        check(GameContent::kWeapons, fmt::format("archeryInfos[{}].sprArchery", i),
              w.archeryInfos[i].sprArchery);
        check(GameContent::kWeapons, fmt::format("archeryInfos[{}].sprArrow", i), w.archeryInfos[i].sprArrow);
    }
    for (size_t i = 0; i < w.spearInfos.size(); ++i)
        check(GameContent::kWeapons, fmt::format("spearInfos[{}].sprSpear", i), w.spearInfos[i].sprSpear);
    for (size_t i = 0; i < w.axeInfos.size(); ++i)
        check(GameContent::kWeapons, fmt::format("axeInfos[{}].sprAxe", i), w.axeInfos[i].sprAxe);
    for (size_t i = 0; i < g.enemyData.enemies.size(); ++i)
        list(GameContent::kEnemies, fmt::format("enemies[{}].sprs", i), g.enemyData.enemies[i].sprs);
}

bool checkContent(const std::string& dir, const std::string& spriteDir, std::vector<std::string>& errors) {
    GameContent g;
    size_t before = errors.size();
    // The return value is not needed: loadContent fails exactly when it adds a message, and the
    // count is compared below.
    loadContent(dir, g, errors);
    // The tables may be broken as a whole; the files are checked for what could be read. A folder
    // of tables alone (no sprite folder beside them) has only its keys checked.
    std::error_code ec;
    if (errors.size() == before && std::filesystem::is_directory(spriteDir, ec))
        checkSpriteFiles(g, dir, spriteDir, errors);
    return errors.size() == before;
}

// Gives only the verdict and the messages; the loaded tables are dropped on return.
bool checkContent(const std::string& dir, std::vector<std::string>& errors) {
    GameContent g;
    return loadContent(dir, g, errors);
}

}  // namespace game
