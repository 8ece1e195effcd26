#pragma once
#include <string_view>

namespace engine {

// What the queue keeps routines for and runs named calls on (to the engine, a component). The
// queue knows nothing else of it, so it sits below the scene.
class CallTarget {
  public:
    // Runs the call bound to this name now; false if there is none.
    virtual bool callBound(std::string_view name) = 0;

  protected:
    ~CallTarget() = default;
};

}  // namespace engine
