#include "engine/tween/TweenService.h"

namespace engine {
void TweenService::update(float) {}
void TweenService::stopAll() {}
}  // namespace engine
