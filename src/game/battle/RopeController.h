#pragma once
#include "game/battle/HingedObstacle.h"

namespace game {

// A hanging rope that swings away from the projectile that strikes it.
class RopeController : public HingedObstacle {
  public:
    Struck struckKind() const override { return Struck::rope; }

  protected:
    void move(const Arrow& by) override;
};

}  // namespace game
