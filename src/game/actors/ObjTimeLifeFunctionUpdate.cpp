#include "game/actors/ObjTimeLifeFunctionUpdate.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

namespace game {

void ObjTimeLifeFunctionUpdate::update() {
    if (timeCount > 0.f)
        timeCount -= engine::Runtime::get().time.deltaTime;
    else
        gameObject()->setActive(false);
}

}  // namespace game
