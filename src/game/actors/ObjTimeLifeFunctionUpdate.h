#pragma once
#include "engine/scene.h"

namespace game {

// Switches its object off on the first frame after `timeLife` seconds of being shown.
class ObjTimeLifeFunctionUpdate : public engine::Component {
  public:
    float timeLife = 1.f;
    float timeCount = 0.f;  // seconds left

  protected:
    void onEnable() override { timeCount = timeLife; }
    void update() override;
};

}  // namespace game
