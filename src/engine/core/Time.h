#pragma once
#include <cstdint>

namespace engine {

// Which clock a component, its routines, named calls, tweens and animator run on.
//   Game: the scene's game time, scaled by the scene's time scale (stopped at scale 0).
//   Ui:   the unscaled clock of the runtime, for popups, advert covers, overlays and pause
//         screens that must keep moving while the game under them is paused.
enum class TimeMode : uint8_t { Game, Ui };

// The unscaled clock. The loop advances it by one fixed step per frame, in the window and headless
// alike, so a run depends only on its inputs and its seed.
struct Time {
    static constexpr double kFixedStep = 1.0 / 60.0;
    double time = 0.0;      // game seconds since start
    float deltaTime = 0.f;  // length of the current frame (the fixed step while running)
    float smoothDeltaTime = 0.f;
    float fixedDeltaTime = float(kFixedStep);
    int64_t frameCount = 0;
    int targetFrameRate = 30;  // what the window aims to display; the simulation step is fixed
    double realtimeSinceStartup = 0.0;

    void advance() {
        ++frameCount;
        // From the frame count, not by summing, so the clock never drifts.
        time = double(frameCount) * kFixedStep;
        deltaTime = float(kFixedStep);
        smoothDeltaTime = smoothDeltaTime == 0.f ? deltaTime : smoothDeltaTime * 0.9f + deltaTime * 0.1f;
    }
    // The window reports the real length of a displayed frame here, for the frame-rate overlay.
    void reportRealFrame(float seconds) {
        smoothDeltaTime = smoothDeltaTime == 0.f ? seconds : smoothDeltaTime * 0.9f + seconds * 0.1f;
    }
};

// The game time of one scene: the runtime's steps scaled by the scene's time scale. At scale 1
// from the start it reads exactly as the unscaled clock, so a scene that never pauses runs
// frame for frame as it would without it.
struct SceneClock {
    double time = 0.0;      // game seconds of this scene
    float deltaTime = 0.f;  // game seconds of the current step (0 while paused)
    float scale = 1.f;

    // Follows the runtime's frame count; the time comes from the steps since the scale last
    // changed, not by summing, so it never drifts.
    void advance(int64_t frame) {
        frame_ = frame;
        time = originTime_ + double(frame - originFrame_) * Time::kFixedStep * double(scale);
        deltaTime = float(Time::kFixedStep) * scale;
    }
    void setScale(float s) {
        originTime_ = time;
        originFrame_ = frame_;
        scale = s;
    }
    // A scene made mid-run starts at the runtime's time.
    void startAt(int64_t frame) {
        frame_ = frame;
        time = double(frame) * Time::kFixedStep;
    }

  private:
    double originTime_ = 0.0;
    int64_t originFrame_ = 0;
    int64_t frame_ = 0;
};

}  // namespace engine
