#pragma once
#include "engine/scene/Component.h"

namespace engine {

// Plays named clips on child objects (filled in by the animation module).
class Animator : public Component {
public:
    void tick(float dt);

protected:
    bool wantsUpdate() const override { return false; }
};

}  // namespace engine
