#pragma once
#include "game/battle/HingedObstacle.h"

namespace game {

// A piece of wood on a hinge: projectiles stick in it and spin it.
class WoodController : public HingedObstacle {
  public:
    Struck struckKind() const override { return Struck::wood; }

  protected:
    void move(const Arrow& by) override;
};

}  // namespace game
