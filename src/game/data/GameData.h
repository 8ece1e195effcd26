#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "game/core/Enums.h"
#include "game/data/E_DataAsset.h"
#include "game/data/HeroUnlock.h"
#include "game/data/SurvivalRun.h"
#include "game/data/WeaponesUnlock.h"

namespace game {

// The player profile.
class GameData : public E_DataAsset {
  public:
    // Members of the starting profile a content file may leave out (read by nothing, or empty by
    // rule); every other one is required there.
    static constexpr std::string_view kOptionalMembers[] = {
        "numUseProtect", "removeADS", "dayLoginGetSpinFree", "languageCode", "bestSurvival"};
    int coin = 0;
    int gem = 0;
    int missionNum = 0;  // furthest adventure level unlocked, from 0
    int idHeroEquiped = 0;
    Weapons weaponsEquiped = Weapons::Archery;
    int idWeaponeEquiped = 0;
    std::vector<HeroUnlock> heroUnlocks;          // in order of purchase
    std::vector<WeaponesUnlock> weaponesUnlocks;  // in order of purchase
    int numEnemyKill = 0;
    int numWatchVideo = 0;
    int numEarnGolds = 0;
    int numUseProtect = 0;
    int numKillBoss = 0;
    int numEarnGem = 0;  // running sum of every AddGem amount; spending lowers it
    int numSpin = 0;
    int numUpgradeHero = 0;
    int numUpgradeWeapons = 0;
    int numUnlockHero = 0;
    int numUnlockWeapons = 0;
    float musicVolume = 1.f;
    float soundVolume = 1.f;
    bool is_vibrate = true;
    bool removeADS = false;
    std::string dayLoginGetSpinFree;  // date-time text; nothing reads it
    std::string languageCode;         // "" means "ENGLISH"
    SurvivalRun bestSurvival;         // the best survival run; absent from older profiles

    template <class Self, class V>
    static void visit(Self& self, V& v) {
        v("namePre", self.namePre);
        v("coin", self.coin);
        v("gem", self.gem);
        v("missionNum", self.missionNum);
        v("idHeroEquiped", self.idHeroEquiped);
        v("weaponsEquiped", self.weaponsEquiped);
        v("idWeaponeEquiped", self.idWeaponeEquiped);
        v("heroUnlocks", self.heroUnlocks);
        v("weaponesUnlocks", self.weaponesUnlocks);
        v("numEnemyKill", self.numEnemyKill);
        v("numWatchVideo", self.numWatchVideo);
        v("numEarnGolds", self.numEarnGolds);
        v("numUseProtect", self.numUseProtect);
        v("numKillBoss", self.numKillBoss);
        v("numEarnGem", self.numEarnGem);
        v("numSpin", self.numSpin);
        v("numUpgradeHero", self.numUpgradeHero);
        v("numUpgradeWeapons", self.numUpgradeWeapons);
        v("numUnlockHero", self.numUnlockHero);
        v("numUnlockWeapons", self.numUnlockWeapons);
        v("musicVolume", self.musicVolume);
        v("soundVolume", self.soundVolume);
        v("is_vibrate", self.is_vibrate);
        v("removeADS", self.removeADS);
        v("dayLoginGetSpinFree", self.dayLoginGetSpinFree);
        v("languageCode", self.languageCode);
        v("bestSurvival", self.bestSurvival);
    }

    // The profile only loads; it adds nothing to the base's load-or-create.
    void init() override { E_DataAsset::init(); }
    std::string toText() const override { return engine::toJsonText(*this); }

    // The sizes of the tables the profile indexes, so that a stored profile can be checked
    // against them. A negative size is not checked.
    // The highest upgrade level a stored profile may hold: far past what any player can pay for,
    // and low enough that every price and stat derived from it stays a sane number.
    static constexpr int kMaxUpgradeLevel = 10000;

    struct Limits {
        int heroes = -1;
        int bows = -1;
        int axes = -1;
        int spears = -1;
        int missions = -1;
        int weapons(Weapons kind) const;
    };
    void setLimits(const Limits& limits) { limits_ = limits; }
    const Limits& limits() const { return limits_; }
    // Repairs what the game cannot use (the repair run after every load); returns one note per
    // change. Also run on the authored profile by the content check.
    std::vector<std::string> validate();

    // The counter an achievement of this target measures; -1 for an unknown target.
    int counterOf(Target target) const;

    // The owned entry of a hero or weapon, or nullptr.
    HeroUnlock* heroUnlock(int id);
    const HeroUnlock* heroUnlock(int id) const;
    WeaponesUnlock* weaponUnlock(Weapons kind, int id);
    const WeaponesUnlock* weaponUnlock(Weapons kind, int id) const;

  protected:
    bool readJson(const nlohmann::json& j, std::vector<engine::JsonIssue>& issues) override {
        return engine::overwrite(j, *this, issues);
    }
    void repair(std::vector<std::string>& notes) override;
    const char* label() const override { return "profile"; }

  private:
    Limits limits_;
};

}  // namespace game
