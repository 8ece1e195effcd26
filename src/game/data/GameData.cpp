#include "game/data/GameData.h"

#include <algorithm>
#include <fmt/format.h>

namespace game {

int GameData::Limits::weapons(Weapons kind) const {
    switch (kind) {
        case Weapons::Archery: return bows;
        case Weapons::axe: return axes;
        case Weapons::Spear: return spears;
    }
    return 0;
}

namespace {
bool inTable(int id, int size) { return id >= 0 && (size < 0 || id < size); }
const char* weaponName(Weapons w) {
    switch (w) {
        case Weapons::Archery: return "bow";
        case Weapons::axe: return "axe";
        case Weapons::Spear: return "spear";
    }
    return "weapon";
}
}  // namespace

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
        int* value;
    };
    for (Counter c : {Counter{"coin", &coin}, {"gem", &gem}, {"numEnemyKill", &numEnemyKill},
                      {"numWatchVideo", &numWatchVideo}, {"numEarnGolds", &numEarnGolds},
                      {"numUseProtect", &numUseProtect}, {"numKillBoss", &numKillBoss}, {"numSpin", &numSpin},
                      {"numUpgradeHero", &numUpgradeHero}, {"numUpgradeWeapons", &numUpgradeWeapons},
                      {"numUnlockHero", &numUnlockHero}, {"numUnlockWeapons", &numUnlockWeapons}}) {
        if (*c.value < 0) {
            notes.push_back(fmt::format("{} was {}, set to 0", c.name, *c.value));
            *c.value = 0;
        }
    }

    if (missionNum < 0) {
        notes.push_back(fmt::format("missionNum was {}, set to 0", missionNum));
        missionNum = 0;
    } else if (limits_.missions > 0 && missionNum > limits_.missions - 1) {
        notes.push_back(fmt::format("missionNum was {}, past the last level; set to {}", missionNum,
                                    limits_.missions - 1));
        missionNum = limits_.missions - 1;
    }

    // Owned heroes: an entry whose id is not in the table cannot be shown or played.
    for (size_t i = 0; i < heroUnlocks.size();) {
        auto& h = heroUnlocks[i];
        if (!inTable(h.id, limits_.heroes)) {
            notes.push_back(fmt::format("heroUnlocks[{}] names hero {}, which does not exist; dropped", i, h.id));
            heroUnlocks.erase(heroUnlocks.begin() + long(i));
            continue;
        }
        if (h.levelDame < 0) {
            notes.push_back(fmt::format("hero {} levelDame was {}, set to 0", h.id, h.levelDame));
            h.levelDame = 0;
        }
        if (h.levelHp < 0) {
            notes.push_back(fmt::format("hero {} levelHp was {}, set to 0", h.id, h.levelHp));
            h.levelHp = 0;
        }
        ++i;
    }
    if (!heroUnlock(idHeroEquiped)) {
        int to = heroUnlocks.empty() ? 0 : heroUnlocks.front().id;
        if (heroUnlocks.empty()) heroUnlocks.emplace_back(0);
        notes.push_back(fmt::format("equipped hero {} is not owned; hero {} equipped", idHeroEquiped, to));
        idHeroEquiped = to;
    }

    for (size_t i = 0; i < weaponesUnlocks.size();) {
        auto& w = weaponesUnlocks[i];
        if (!isValidEnum(w.weapon) || !inTable(w.id, limits_.weapons(w.weapon))) {
            notes.push_back(fmt::format("weaponesUnlocks[{}] names weapon kind {} id {}, which does not exist; dropped",
                                        i, int(w.weapon), w.id));
            weaponesUnlocks.erase(weaponesUnlocks.begin() + long(i));
            continue;
        }
        if (w.level < 0) {
            notes.push_back(fmt::format("{} {} level was {}, set to 0", weaponName(w.weapon), w.id, w.level));
            w.level = 0;
        }
        ++i;
    }
    if (!isValidEnum(weaponsEquiped) || !weaponUnlock(weaponsEquiped, idWeaponeEquiped)) {
        if (weaponesUnlocks.empty()) weaponesUnlocks.emplace_back(Weapons::Archery, 0);
        auto& to = weaponesUnlocks.front();
        notes.push_back(fmt::format("equipped weapon kind {} id {} is not owned; {} {} equipped", int(weaponsEquiped),
                                    idWeaponeEquiped, weaponName(to.weapon), to.id));
        weaponsEquiped = to.weapon;
        idWeaponeEquiped = to.id;
    }

    for (auto [name, vol] : {std::pair{"musicVolume", &musicVolume}, std::pair{"soundVolume", &soundVolume}}) {
        if (!(*vol >= 0.f && *vol <= 1.f)) {
            float to = *vol > 1.f ? 1.f : 0.f;
            notes.push_back(fmt::format("{} was {}, set to {}", name, *vol, to));
            *vol = to;
        }
    }
}

int GameData::counterOf(Target target) const {
    switch (target) {
        case Target::Coin: return numEarnGolds;
        case Target::EnemyKill: return numEnemyKill;
        case Target::BossKill: return numKillBoss;
        case Target::WatchVideo: return numWatchVideo;
        case Target::Gem: return numEarnGem;
        case Target::Spin: return numSpin;
        case Target::LevelGame: return missionNum;
        case Target::UpgradeHero: return numUpgradeHero;
        case Target::UpgradeWeapon: return numUpgradeWeapons;
        case Target::UnlockHero: return numUnlockHero;
        case Target::UnlockWeapon: return numUnlockWeapons;
    }
    return -1;
}

HeroUnlock* GameData::heroUnlock(int id) {
    for (auto& h : heroUnlocks)
        if (h.id == id) return &h;
    return nullptr;
}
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
