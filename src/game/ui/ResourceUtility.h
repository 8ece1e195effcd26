#pragma once
#include <map>
#include <string>

#include "engine/core.h"
#include "engine/scene.h"
#include "game/core/Enums.h"

namespace engine {
class Scene;
}

namespace game {

// The shared holder of reward icons (sprite keys): coins, gems and one icon per achievement
// target. Made once at start-up on an object that survives scene changes; `ins` points to it.
class ResourceUtility : public engine::Component {
  public:
    static engine::Current<ResourceUtility> ins;

    std::string sprGold = "ui/icon_coin";
    std::string sprGem = "ui/icon_gem";
    std::string sprHeadShot = "ui/icon_headshot";
    std::string sprVideo = "ui/icon_video";
    std::string sprSpin = "ui/icon_spin";
    std::string sprLevelCompleted = "ui/icon_level";
    std::string sprUnlockHero = "ui/icon_unlock_hero";
    std::string sprUpgradeHero = "ui/icon_upgrade_hero";
    std::string sprUnlockWeapon = "ui/icon_unlock_weapon";
    std::string sprUpgradeWeapon = "ui/icon_upgrade_weapon";

    const std::string& GetSprAchievement(Target target) const;
    const std::string& GetSprGem(GemType gemType) const;

    // Creates the holder on `persistent` (the scene that survives scene changes).
    static ResourceUtility* Install(engine::Scene& persistent);

    ~ResourceUtility() override;

  protected:
    void awake() override;
    bool wantsUpdate() const override { return false; }

  private:
    std::map<Target, std::string> dirAchievement;
    engine::Current<ResourceUtility>::Claim claim_;  // ins names this one from its awake() until it goes
};

}  // namespace game
