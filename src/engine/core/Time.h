#pragma once
#include <cstdint>

namespace engine {

// The game clock. The loop advances it by one fixed step per frame, in the window and headless
// alike, so a run depends only on its inputs and its seed.
struct Time {
    static constexpr double kFixedStep = 1.0 / 60.0;
    double time = 0.0;          // game seconds since start
    float deltaTime = 0.f;      // length of the current frame (the fixed step while running)
    float smoothDeltaTime = 0.f;
    float fixedDeltaTime = float(kFixedStep);
    int64_t frameCount = 0;
    int targetFrameRate = 30;   // what the window aims to display; the simulation step is fixed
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

}  // namespace engine
