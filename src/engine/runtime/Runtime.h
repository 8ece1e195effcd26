#pragma once
#include <cstdint>
#include <memory>

#include "engine/audio/AudioClips.h"
#include "engine/core/Current.h"
#include "engine/core/Random.h"
#include "engine/core/Services.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Fonts.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/sched/Scheduler.h"
#include "engine/tween/TweenService.h"

namespace engine {

// The frame loop. One step is one fixed frame of 1/60 s, in the window and headless alike, and
// always does its work in this order:
//   1. input events of this step
//   2. components activated since the last step get start()
//   3. physics: moved transforms into Box2D, step, dynamic poses back, buffered contacts dispatched
//   4. update() of every active component, in scene order (persistent scene first)
//   5. due timed routines and named calls, by due time, ties in scheduling order: each scene's
//      game-time queue (in scene order), then the UI-time queue; then the vibrator's pattern, if one
//      plays, moves on by the unscaled step
//   6. tweens: each scene's game-time tweens, then the UI-time tweens
//   7. animators pose their objects
//   8. deferred structural changes: destroyed objects, scene loading and switches
// Drawing, in the window only, follows the step.
//
// Two clocks. `time` is the unscaled clock: one fixed step per frame, always. Each scene has its
// own game time (Scene::clock()), the unscaled steps times the scene's time scale; its physics,
// game-time components (update, routines, named calls), tweens and animators follow it, and at
// scale 0 (Scene::setTimeScale(0), a pause) none of them runs or costs anything. Objects switched
// to TimeMode::Ui (GameObject::setTimeMode) keep running on the unscaled clock: popups, the
// advert cover, the overlay, the pause screen. Their routines and named calls go to
// `uiScheduler`, and tweens made on `uiTweens` (or Component::tweens() of such a component) run
// in UI time too.
class Runtime final : public RunControl {
  public:
    explicit Runtime(uint64_t seed = 1);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The run the process is running now: the one made or stepped last, or made current by
    // activate(). Several may live in one process; the engine and the game reach theirs through
    // their scenes, never through this (the app and tests may).
    static Runtime& get();
    static Runtime* current() { return current_; }

    // Makes this the run the process's long-lived references belong to (engine::Current: the
    // data holder, the sound service...): those of the run that was current are put aside and
    // this run's come back. Making and stepping a run do it; a test sets a run up or looks into
    // it between steps after calling it.
    void activate();

    void step();
    void steps(int n) {
        for (int i = 0; i < n; ++i) step();
    }
    void seconds(double s) { steps(int(s / Time::kFixedStep + 0.5)); }

    bool quitRequested() const { return quit_; }
    void quit() override { quit_ = true; }
    void setTargetFrameRate(int framesPerSecond) override { time.targetFrameRate = framesPerSecond; }

    Time time;  // the unscaled clock
    Random random;
    Scheduler uiScheduler;  // routines and named calls of UI-time components
    TweenService uiTweens;  // tweens in UI time
    Input input;
    // The run's own registries, handed to every scene of the run, declared before the scenes so
    // that they outlive everything in them: the renderers and cameras (what the window draws),
    // the sprites and the clips (from the asset folder: setRoot for --assets).
    RenderRegistry renderers;
    SpriteRegistry sprites;
    AudioClips clips;
    // The faces the window sets text in (from the run's settings).
    Fonts fonts;
    // Lent by the app; may change during the run (the audio device opens late).
    Services services;
    SceneManager scenes;

  private:
    static Runtime* current_;
    bool quit_ = false;
    CurrentSet aside_;  // this run's references while another run is current
};

}  // namespace engine
