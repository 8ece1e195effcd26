/*
 * Brings a profile back within what the tables and rules allow, and answers lookups into it. The
 * repair follows a fixed order: counters and level first, then each owned list, with its equipped
 * entry checked right after against the filtered list, and the volumes last. The limits decide
 * which ids exist, so setLimits has to come before a repair for the upper bounds to act.
 */
#include "game/data/GameData.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <set>

namespace game {

int GameData::Limits::weapons(Weapons kind) const {
    switch (kind) {
        case Weapons::Archery:
            return bows;
        case Weapons::axe:
            return axes;
        case Weapons::Spear:
            return spears;
    }
    // A kind outside the cases gets size 0, which makes inTable refuse every id; a negative size
    // would let them through.
    return 0;
}

namespace {
// A negative size lifts only the upper bound: with -1, id 7 passes and id -1 still fails; with 5,
// ids 0 to 4 pass.
bool inTable(int id, int size) { return id >= 0 && (size < 0 || id < size); }
const char* weaponName(Weapons w) {
    switch (w) {
        case Weapons::Archery:
            return "bow";
        case Weapons::axe:
            return "axe";
        case Weapons::Spear:
            return "spear";
    }
    return "weapon";
}
}  // namespace

// Changes the profile in place; an empty list means nothing had to be changed.
std::vector<std::string> GameData::validate() {
    std::vector<std::string> notes;
    repair(notes);
    return notes;
}

void GameData::repair(std::vector<std::string>& notes) {
    // Balances and counters that the rules never take below zero. numEarnGem may be negative:
    // spending gems lowers it.
    struct Counter {
        const char* name;
        // Points at the profile's own member, so the loop's write lands there.
        int* value;
    };
    for (Counter c : {Counter{"coin", &coin},
                      {"gem", &gem},
                      {"numEnemyKill", &numEnemyKill},
                      {"numWatchVideo", &numWatchVideo},
                      {"numEarnGolds", &numEarnGolds},
                      {"numUseProtect", &numUseProtect},
                      {"numKillBoss", &numKillBoss},
                      {"numSpin", &numSpin},
                      {"numUpgradeHero", &numUpgradeHero},
                      {"numUpgradeWeapons", &numUpgradeWeapons},
                      {"numUnlockHero", &numUnlockHero},
                      {"numUnlockWeapons", &numUnlockWeapons},
                      {"bestSurvival.seconds", &bestSurvival.seconds},
                      {"bestSurvival.kills", &bestSurvival.kills}}) {
        if (*c.value < 0) {
            notes.push_back(fmt::format("{} was {}, set to 0", c.name, *c.value));
            *c.value = 0;
        }
    }

    if (missionNum < 0) {
        notes.push_back(fmt::format("missionNum was {}, set to 0", missionNum));
        missionNum = 0;
    } else if (limits_.missions > 0 && missionNum > limits_.missions - 1) {
        // With 20 levels the last index is 19, so a stored 25 becomes 19. A limit of 0 or below
        // skips this, as there is no last level to fall back to.
        notes.push_back(fmt::format("missionNum was {}, past the last level; set to {}", missionNum,
                                    limits_.missions - 1));
        missionNum = limits_.missions - 1;
    }

    // Owned heroes: an entry whose id is not in the table cannot be shown or played, and a hero
    // owned twice is the first entry (the one the shops read). Repairs of one kind are said
    // once, however many entries they touch.
    {
        size_t unknown = 0;
        std::map<int, size_t> repeats;
        std::set<int> seen;
        std::vector<HeroUnlock> kept;
        for (auto& h : heroUnlocks) {
            // Tested before the duplicate check, so an unknown id listed twice counts as two
            // unknown entries and not as a repeat.
            if (!inTable(h.id, limits_.heroes)) {
                // The first unknown id is named at once; the total follows after the loop only if
                // there were more.
                if (unknown++ == 0)
                    notes.push_back(
                        fmt::format("heroUnlocks names hero {}, which does not exist; dropped", h.id));
                continue;
            }
            // The first entry wins even when a later one holds higher levels.
            if (!seen.insert(h.id).second) {
                // Counts only the extras: three entries for one hero give 2 here, hence the n + 1
                // in the note.
                ++repeats[h.id];
                continue;
            }
            // The pairs hold pointers into h, so the clamped levels are in place before h is
            // copied to kept. A level of -3 becomes 0 and 12000 becomes 10000.
            for (auto [name, level] :
                 {std::pair{"levelDame", &h.levelDame}, std::pair{"levelHp", &h.levelHp}}) {
                int to = std::clamp(*level, 0, kMaxUpgradeLevel);
                if (to != *level)
                    notes.push_back(fmt::format("hero {} {} was {}, set to {}", h.id, name, *level, to));
                *level = to;
            }
            kept.push_back(h);
        }
        if (unknown > 1)
            notes.push_back(fmt::format(
                "heroUnlocks held {} entries naming heroes that do not exist; all dropped", unknown));
        for (auto [id, n] : repeats)
            notes.push_back(fmt::format("hero {} is listed {} times; the first entry is kept", id, n + 1));
        heroUnlocks = std::move(kept);
    }
    // Has to run after the filtering, so that an equipped hero whose entry was just dropped is
    // caught too.
    if (!heroUnlock(idHeroEquiped)) {
        int to = heroUnlocks.empty() ? 0 : heroUnlocks.front().id;
        // With no hero left, hero 0 is granted, so the equipped id has an entry behind it.
        if (heroUnlocks.empty()) heroUnlocks.emplace_back(0);
        notes.push_back(fmt::format("equipped hero {} is not owned; hero {} equipped", idHeroEquiped, to));
        idHeroEquiped = to;
    }

    {
        size_t unknown = 0;
        // Keyed by kind and id together, because each kind numbers its own table: bow 2 and axe 2
        // are different weapons.
        std::map<std::pair<int, int>, size_t> repeats;
        std::set<std::pair<int, int>> seen;
        std::vector<WeaponesUnlock> kept;
        for (auto& w : weaponesUnlocks) {
            if (!isValidEnum(w.weapon) || !inTable(w.id, limits_.weapons(w.weapon))) {
                if (unknown++ == 0)
                    notes.push_back(fmt::format(
                        "weaponesUnlocks names weapon kind {} id {}, which does not exist; dropped",
                        int(w.weapon), w.id));
                continue;
            }
            if (!seen.insert({int(w.weapon), w.id}).second) {
                ++repeats[{int(w.weapon), w.id}];
                continue;
            }
            int to = std::clamp(w.level, 0, kMaxUpgradeLevel);
            if (to != w.level)
                notes.push_back(
                    fmt::format("{} {} level was {}, set to {}", weaponName(w.weapon), w.id, w.level, to));
            w.level = to;
            kept.push_back(w);
        }
        if (unknown > 1)
            notes.push_back(fmt::format(
                "weaponesUnlocks held {} entries naming weapons that do not exist; all dropped", unknown));
        for (auto [key, n] : repeats)
            notes.push_back(fmt::format("{} {} is listed {} times; the first entry is kept",
                                        weaponName(Weapons(key.first)), key.second, n + 1));
        weaponesUnlocks = std::move(kept);
    }
    // The fallback is the first remaining entry of whatever kind, or bow 0 when the list is empty.
    if (!isValidEnum(weaponsEquiped) || !weaponUnlock(weaponsEquiped, idWeaponeEquiped)) {
        if (weaponesUnlocks.empty()) weaponesUnlocks.emplace_back(Weapons::Archery, 0);
        // Taken after the emplace_back, since growing the vector would leave an earlier reference
        // dangling.
        auto& to = weaponesUnlocks.front();
        notes.push_back(fmt::format("equipped weapon kind {} id {} is not owned; {} {} equipped",
                                    int(weaponsEquiped), idWeaponeEquiped, weaponName(to.weapon), to.id));
        weaponsEquiped = to.weapon;
        idWeaponeEquiped = to.id;
    }

    for (auto [name, vol] :
         {std::pair{"musicVolume", &musicVolume}, std::pair{"soundVolume", &soundVolume}}) {
        // Written as a negated range test so that NaN, which fails both comparisons, is repaired
        // as well: 1.5 becomes 1, while -0.2 and NaN become 0.
        if (!(*vol >= 0.f && *vol <= 1.f)) {
            float to = *vol > 1.f ? 1.f : 0.f;
            notes.push_back(fmt::format("{} was {}, set to {}", name, *vol, to));
            *vol = to;
        }
    }
}

// Coin and Gem read the numEarn counters, not the balances.
int GameData::counterOf(Target target) const {
    switch (target) {
        case Target::Coin:
            return numEarnGolds;
        case Target::EnemyKill:
            return numEnemyKill;
        case Target::BossKill:
            return numKillBoss;
        case Target::WatchVideo:
            return numWatchVideo;
        case Target::Gem:
            return numEarnGem;
        case Target::Spin:
            return numSpin;
        // An index from 0, so a profile with only the first level unlocked measures 0.
        case Target::LevelGame:
            return missionNum;
        case Target::UpgradeHero:
            return numUpgradeHero;
        case Target::UpgradeWeapon:
            return numUpgradeWeapons;
        case Target::UnlockHero:
            return numUnlockHero;
        case Target::UnlockWeapon:
            return numUnlockWeapons;
    }
    return -1;
}

// The pointer leads into the vector, so adding or removing entries, or a repair, can invalidate
// it.
HeroUnlock* GameData::heroUnlock(int id) {
    for (auto& h : heroUnlocks)
        if (h.id == id) return &h;
    return nullptr;
}
// Casting const away is allowed because the shared search only reads.
const HeroUnlock* GameData::heroUnlock(int id) const { return const_cast<GameData*>(this)->heroUnlock(id); }

WeaponesUnlock* GameData::weaponUnlock(Weapons kind, int id) {
    for (auto& w : weaponesUnlocks)
        if (w.weapon == kind && w.id == id) return &w;
    return nullptr;
}
const WeaponesUnlock* GameData::weaponUnlock(Weapons kind, int id) const {
    return const_cast<GameData*>(this)->weaponUnlock(kind, id);
}

}  // namespace game
