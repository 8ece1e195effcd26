#pragma once
#include <array>
#include <cstdint>

#include "engine/scene.h"

namespace game {

enum class BodyParts : int32_t;

class Person;

// A hit zone on a combatant's body part, kept as plain data that a projectile reads at its
// contact: whose zone, which part, and whether a projectile of each side hurts there (the
// projectiles' table, read once as the zone is bound). A dead combatant's zones hurt no more. A
// collision of the zone's ragdoll part with the "DeadLine" or an enemy platform starts a dead
// enemy's removal.
class BoxTrigger : public engine::Component {
  public:
    Person* person = nullptr;
    BodyParts bodyParts{};
    // Indexed by the projectile's side: [0] an enemy's, [1] the hero's.
    std::array<bool, 2> hurtsFrom{};

    void bind(Person& person, BodyParts part);

  protected:
    void onCollisionEnter2D(const engine::Collision2D& collision) override;
    bool wantsUpdate() const override { return false; }
};

}  // namespace game
