/*
 * Looks up sprite keys for achievement targets and gem types. Install() adds the component to a
 * new object, awake() claims `ins` and fills the map, and the getters return references to strings
 * kept here.
 */
#include "game/ui/ResourceUtility.h"

#include "engine/scene.h"

namespace game {

engine::Current<ResourceUtility> ResourceUtility::ins;

ResourceUtility::~ResourceUtility() = default;

ResourceUtility* ResourceUtility::Install(engine::Scene& persistent) {
    auto* o = persistent.createObject("ResourceUtility");
    return o->addComponent<ResourceUtility>();
}

void ResourceUtility::awake() {
    claim_.take(ins, this);
    // The map copies the keys as they stand now: changing sprGem later alters what GetSprGem()
    // returns but not the entry for Target::Gem.
    dirAchievement = {{Target::Coin, sprGold},
                      {Target::EnemyKill, sprHeadShot},
                      {Target::BossKill, sprHeadShot},
                      {Target::WatchVideo, sprVideo},
                      {Target::Gem, sprGem},
                      {Target::Spin, sprSpin},
                      {Target::LevelGame, sprLevelCompleted},
                      {Target::UpgradeHero, sprUpgradeHero},
                      {Target::UpgradeWeapon, sprUpgradeWeapon},
                      {Target::UnlockHero, sprUnlockHero},
                      {Target::UnlockWeapon, sprUnlockWeapon}};
}

const std::string& ResourceUtility::GetSprAchievement(Target target) const {
    // Static, so the reference returned for a target missing from the map outlives the call.
    static const std::string none;
    auto it = dirAchievement.find(target);
    return it == dirAchievement.end() ? none : it->second;
}

const std::string& ResourceUtility::GetSprGem(GemType gemType) const {
    return gemType == GemType::Gem ? sprGem : sprGold;
}

}  // namespace game
