#pragma once
#include <cstdint>

#include "engine/scene.h"

namespace game {

enum class BodyParts : int32_t;

class Person;

// A hit zone on a combatant's body part. A trigger contact with a flying projectile of the
// other side becomes a hit on the owner; a collision of the zone's ragdoll part with the
// "DeadLine" or an enemy platform starts a dead enemy's removal.
class BoxTrigger : public engine::Component {
  public:
    BodyParts bodyParts{};
    Person* person = nullptr;

  protected:
    void onTriggerEnter2D(engine::Collider2D* other) override;
    void onCollisionEnter2D(const engine::Collision2D& collision) override;
    bool wantsUpdate() const override { return false; }
};

}  // namespace game
