/*
 * Forwards each request to the vibrator found in the caller's services; without one, requests are
 * dropped and HasVibrator() is false.
 */
#include "game/services/Vibration.h"

#include <limits>

#include "engine/core.h"
#include "engine/platform.h"

namespace game {

engine::Vibrator* Vibration::Service(const engine::Services* services) {
    return services ? services->vibrator : nullptr;
}

void Vibration::Vibrate(const engine::Services* services, int64_t milliseconds) {
    engine::Vibrator* v = Service(services);
    if (!v || milliseconds <= 0) return;
    constexpr int64_t kMax = std::numeric_limits<int>::max();
    // The vibrator takes an int, so a longer time is capped before the cast: with a 32-bit int,
    // 3,000,000,000 ms becomes 2,147,483,647 rather than a wrapped value.
    v->vibrate(int(milliseconds > kMax ? kMax : milliseconds));
}

void Vibration::Vibrate(const engine::Services* services, const std::vector<int64_t>& pattern, int repeat) {
    if (engine::Vibrator* v = Service(services)) v->vibrate(pattern, repeat);
}

void Vibration::Cancel(const engine::Services* services) {
    if (engine::Vibrator* v = Service(services)) v->cancel();
}

bool Vibration::HasVibrator(const engine::Services* services) {
    engine::Vibrator* v = Service(services);
    return v && v->isAvailable();
}

bool Vibration::isAndroid() {
#ifdef __ANDROID__
    return true;
#else
    return false;
#endif
}

}  // namespace game
