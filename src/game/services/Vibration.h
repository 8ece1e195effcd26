#pragma once
#include <cstdint>
#include <vector>

namespace engine {
class Vibrator;
}

namespace game {

// Makes the device vibrate through the platform's vibrator service: a phone's motor, or on the
// desktop a connected gamepad's rumble (nothing when there is none). The battle's camera shake
// calls Vibrate(150) when the profile's `is_vibrate` is set.
class Vibration {
  public:
    static void Vibrate(int64_t milliseconds);
    // Waits and vibrations in turn, in milliseconds, a wait first; from its end the pattern
    // starts over at entry `repeat`, or stops when `repeat` is -1.
    static void Vibrate(const std::vector<int64_t>& pattern, int repeat);
    // Stops a vibration or a pattern at once.
    static void Cancel();
    // The service can vibrate right now (a phone, or a gamepad with rumble).
    static bool HasVibrator();
    // This build runs on a phone.
    static bool isAndroid();

  private:
    // The running game's service, looked up at each use: it belongs to the runtime, which a
    // test may replace, so no pointer to it is kept.
    static engine::Vibrator* service();
};

}  // namespace game
