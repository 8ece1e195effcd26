#pragma once
#include "engine/scene/Component.h"

namespace engine {

// A component its scene steps once per frame after the tweens (the animators are), in the order
// the tickers joined the scene. A ticker says so when it is made, and its scene keeps it on a
// list of its own for its whole life there; switched-off tickers (pooled objects) cost nothing.
class FrameTicker : public Component {
  protected:
    FrameTicker() { ticker_ = true; }
    // One frame on the component's clock (see TimeMode); called only while active and enabled.
    virtual void frameTick(float dt) = 0;
    // A subclass that overrides these calls them too: they tell the scene to step it or not.
    void onEnable() override;
    void onDisable() override;
    bool wantsUpdate() const override { return false; }

  private:
    friend class Scene;
    int tickSlot_ = -1;  // in its scene's list of tickers
};

}  // namespace engine
