#pragma once
#include <functional>

#include "game/core/E_Behaviour.h"

namespace game {

// An obstacle a wave puts between the two sides. The base takes nothing down; the variants do.
class ObstaclesBase : public E_Behaviour {
  public:
    virtual void onDisbleObj() {}

  protected:
    bool wantsUpdate() const override { return false; }
};

}  // namespace game
