#include "game/actors/AutoDisable.h"

#include "engine/scene.h"

namespace game {

void AutoDisable::update() {
    timeCount += deltaTime();
    // Frame times summed in single precision drift a little past the lifetime on the frame that
    // reaches it; the tolerance keeps "after" meaning the next frame.
    if (timeCount > timeLife + kTimeTolerance) gameObject()->setActive(false);
}

}  // namespace game
