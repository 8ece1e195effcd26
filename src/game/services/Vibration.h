#pragma once
#include <cstdint>
#include <vector>

namespace engine {
class Vibrator;
struct Services;
}  // namespace engine

namespace game {

// Makes the device vibrate through the platform's vibrator service: a phone's motor, or on the
// desktop a connected gamepad's rumble (nothing when there is none). The battle's camera shake
// calls Vibrate(150) when the profile's `is_vibrate` is set. `services` are the caller's run's
// (`scene()->services()`); its vibrator is looked up at each use, since the app or a test may
// swap it, so no pointer to it is kept. Without one, nothing happens.
class Vibration {
  public:
    static void Vibrate(const engine::Services* services, int64_t milliseconds);
    // Waits and vibrations in turn, in milliseconds, a wait first; from its end the pattern
    // starts over at entry `repeat`, or stops when `repeat` is -1.
    static void Vibrate(const engine::Services* services, const std::vector<int64_t>& pattern, int repeat);
    // Stops a vibration or a pattern at once.
    static void Cancel(const engine::Services* services);
    // The service can vibrate right now (a phone, or a gamepad with rumble).
    static bool HasVibrator(const engine::Services* services);
    // This build runs on a phone.
    static bool isAndroid();

  private:
    static engine::Vibrator* Service(const engine::Services* services);
};

}  // namespace game
