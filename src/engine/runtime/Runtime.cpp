#include "engine/runtime/Runtime.h"

#include <cassert>

#include "engine/platform/Vibrator.h"

namespace engine {

Runtime* Runtime::current_ = nullptr;

Runtime::Runtime(uint64_t seed)
    : random(seed),
      scenes(SceneContext{nullptr, &time, &uiScheduler, &uiTweens, &input, &renderers, &sprites, &clips,
                          &services, &random, this}) {
    activate();
}

Runtime::~Runtime() {
    // What its scenes take down lets go of this run's references, not another's.
    activate();
    // The active scene goes first, as at a scene change: what it takes down may still use the
    // persistent scene's services (a wheel left mid-spin pays its prize into the profile).
    if (Scene* active = scenes.activeScene()) active->clear();
    if (Scene* persistent = scenes.persistentScene()) persistent->clear();
    current_ = nullptr;
}

void Runtime::activate() {
    if (current_ == this) return;
    if (current_) current_->aside_.putAside();
    aside_.bringBack();
    current_ = this;
}

Runtime& Runtime::get() {
    assert(current_);
    return *current_;
}

void Runtime::step() {
    activate();
    time.advance();
    uiScheduler.setNow(time.time);
    const int64_t frame = time.frameCount;
    const float dt = time.deltaTime;
    scenes.forEachScene([frame](Scene& s) { s.advanceClock(frame); });
    input.dispatchQueued(time.frameCount);                  // 1
    scenes.forEachScene([](Scene& s) { s.runStarts(); });   // 2
    scenes.forEachScene([](Scene& s) { s.runSystems(); });  // 3
    scenes.forEachScene([](Scene& s) { s.runUpdates(); });  // 4
    scenes.forEachScene([](Scene& s) { s.runDue(); });      // 5
    uiScheduler.runDue(time.time);
    if (services.vibrator) services.vibrator->advance(dt);  // a pattern plays on
    scenes.forEachScene([](Scene& s) { s.runTweens(); });   // 6
    uiTweens.update(dt);
    scenes.forEachScene([dt](Scene& s) { s.runTickers(dt); });  // 7
    scenes.advanceLoading(dt);                                  // 8
    scenes.flush();
}

}  // namespace engine
