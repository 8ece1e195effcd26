/*
 * Holds the single live runtime behind a static pointer and runs one frame per step. The clock
 * advances first, so every later stage works with the same time and delta, and the scenes are
 * flushed after all stages have run.
 */
#include "engine/scene/Runtime.h"

#include <cassert>

#include "engine/physics/PhysicsWorld.h"

namespace engine {

Runtime* Runtime::current_ = nullptr;

Runtime::Runtime(uint64_t seed) : random(seed), scenes(this) {
    assert(!current_ && "one runtime at a time");
    current_ = this;
}

Runtime::~Runtime() {
    // Cleared while the pointer is still set, so onDestroy and onDisable callbacks can still reach
    // the runtime through get().
    scenes.forEachScene([](Scene& s) { s.clear(); });
    current_ = nullptr;
}

Runtime& Runtime::get() {
    assert(current_);
    return *current_;
}

void Runtime::step() {
    time.advance();
    scheduler.setNow(time.time);
    float dt = time.deltaTime;
    input.dispatchQueued(time.frameCount);                                 // 1
    scenes.forEachScene([](Scene& s) { s.runStarts(); });                  // 2
    scenes.forEachScene([dt](Scene& s) {                                   // 3
        if (s.hasPhysics()) s.physics().step(dt);
    });
    scenes.forEachScene([](Scene& s) { s.runUpdates(); });                 // 4
    scheduler.runDue(time.time);                                           // 5
    tweens.update(dt);                                                     // 6
    scenes.forEachScene([dt](Scene& s) { s.runAnimators(dt); });           // 7
    scenes.advanceLoading(dt);                                             // 8
    scenes.flush();
}

}  // namespace engine
