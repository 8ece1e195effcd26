#pragma once
#include <vector>

#include "engine/scene.h"

namespace engine {
class GameObject;
}

namespace game {

// One dotted flight path of the aiming preview: its dots in order from the bow outwards.
class TrajectoryParrent : public engine::Component {
  public:
    std::vector<engine::GameObject*> dots;

  protected:
    bool wantsUpdate() const override { return false; }
};

}  // namespace game
