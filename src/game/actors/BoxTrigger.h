#pragma once
#include <cstdint>

#include "engine/scene.h"
#include "game/actors/ProjectileTarget.h"

namespace game {

enum class BodyParts : int32_t;

class Person;

// A hit zone on a combatant's body part. A projectile that meets it asks what it is (a hit zone
// of its combatant's side, or nothing once the combatant is dead) and hurts the owner by the
// projectile's table; a collision of the zone's ragdoll part with the "DeadLine" or an enemy
// platform starts a dead enemy's removal.
class BoxTrigger : public engine::Component, public ProjectileTarget {
  public:
    BodyParts bodyParts{};
    Person* person = nullptr;

    Struck struckKind() const override;
    Side owner() const override;

  protected:
    void onCollisionEnter2D(const engine::Collision2D& collision) override;
    bool wantsUpdate() const override { return false; }
};

}  // namespace game
