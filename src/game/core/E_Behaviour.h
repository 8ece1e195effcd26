#pragma once
#include <functional>

#include "engine/scene.h"
#include "engine/sched.h"

namespace game {

// Base of the game's scripted components. Its delayed actions are timed routines of the
// component: they end, unrun, when the component's object is deactivated or its routines stopped.
class E_Behaviour : public engine::Component {
  public:
    // Runs `action` once, `time` seconds of game time from now.
    void delayFunction(float time, std::function<void()> action);
    // The routine behind delayFunction, for callers that start it themselves.
    engine::Routine ieDelayFunction(float time, std::function<void()> action);
};

}  // namespace game
