#pragma once
#include "engine/scene.h"

namespace game {

class SwingControler;

// Marks a trigger part of a swing; it only refers to its swing.
class ObjectTriger : public engine::Component {
  public:
    game::SwingControler* SwingControler = nullptr;

  protected:
    bool wantsUpdate() const override { return false; }
};

}  // namespace game
