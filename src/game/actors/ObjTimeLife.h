#pragma once
#include "game/core/E_Behaviour.h"

namespace game {

class BattleContext;

// A hit effect that gives itself back to the hit-effect pool `timeLife` seconds after it is shown.
class ObjTimeLife : public E_Behaviour {
  public:
    float timeLife = 0.5f;
    // The battle it belongs to; given by the pool that made it.
    BattleContext* battle = nullptr;

    void effHealthDisable();

  protected:
    void onEnable() override;
    bool wantsUpdate() const override { return false; }
};

}  // namespace game
