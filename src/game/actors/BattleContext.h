#pragma once
#include "engine/core.h"
#include "engine/scene.h"
#include "game/events/BattleEvents.h"

namespace game {

enum class TypeObstacles : int32_t;

class BattleListener;
class ObjectPooling;
class SoundManager;

// The battle's objects as its actors reach them, made once by the battle scene: the controller
// (as the narrow listener actors report to), the pool keeper, the battle's event writer and the
// sound service. Every actor of a battle holds it from the moment it is made (the pool hands it
// to what it makes, the scene to the hero), so none of them looks for a global.
class BattleContext : public engine::Component {
  public:
    BattleListener* listener = nullptr;
    ObjectPooling* pool = nullptr;
    BattleEvents events;
    // The sound service; none where the battle runs without one (tests, bench).
    SoundManager* sound = nullptr;

    // Takes the pool keeper; its static `ins` follows (the name the rules give it).
    void setPool(ObjectPooling* keeper);

    // The attempt is running: the controller sets it as an attempt goes live and ends, and the
    // actors read it here, as often as they like, without asking the controller back.
    bool running() const { return running_; }
    void setRunning(bool running) { running_ = running; }
    // The sound effects' volume, 0..1.
    float soundVolume() const;
    void playObstacleSound(TypeObstacles type) const;
    void playCoinDrop() const;

  protected:
    bool wantsUpdate() const override { return false; }
    void onDestroy() override;

  private:
    bool running_ = false;
    engine::Current<ObjectPooling>::Claim poolClaim_;  // ObjectPooling::ins names `pool` while this holds it
};

}  // namespace game
