#pragma once
#include "engine/scene.h"

namespace game {

// Switches its object off on the first frame once more than `timeLife` seconds have passed
// since it was shown.
class AutoDisable : public engine::Component {
  public:
    float timeLife = 5.f;
    float timeCount = 0.f;  // seconds shown

    static constexpr float kTimeTolerance = 1e-4f;

  protected:
    void onEnable() override { timeCount = 0.f; }
    void update() override;
};

}  // namespace game
