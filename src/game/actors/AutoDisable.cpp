#include "game/actors/AutoDisable.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

namespace game {

void AutoDisable::update() {
    timeCount += engine::Runtime::get().time.deltaTime;
    if (timeCount > timeLife) gameObject()->setActive(false);
}

}  // namespace game
