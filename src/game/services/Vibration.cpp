#include "game/services/Vibration.h"

#include <limits>

#include "engine/platform.h"
#include "engine/runtime.h"

namespace game {

engine::Vibrator* Vibration::service() {
    auto* rt = engine::Runtime::current();
    return rt ? rt->services.vibrator : nullptr;
}

void Vibration::Vibrate(int64_t milliseconds) {
    engine::Vibrator* v = service();
    if (!v || milliseconds <= 0) return;
    constexpr int64_t kMax = std::numeric_limits<int>::max();
    v->vibrate(int(milliseconds > kMax ? kMax : milliseconds));
}

void Vibration::Vibrate(const std::vector<int64_t>& pattern, int repeat) {
    if (engine::Vibrator* v = service()) v->vibrate(pattern, repeat);
}

void Vibration::Cancel() {
    if (engine::Vibrator* v = service()) v->cancel();
}

bool Vibration::HasVibrator() {
    engine::Vibrator* v = service();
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
