#pragma once
#include "engine/scene.h"

namespace game {

// Targets of animation events on effect objects.
class AnimEvent : public engine::Component {
  public:
    void moveDone() {}  // a marker event
    void disableObj();
    void DisableParrent();

  protected:
    // Animation events call these by name on the animator's object.
    void awake() override;
    bool wantsUpdate() const override { return false; }
};

}  // namespace game
