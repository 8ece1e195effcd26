#include "game/actors/ObjTimeLifeFunctionUpdate.h"

#include "engine/scene.h"

namespace game {

void ObjTimeLifeFunctionUpdate::update() {
    // Summed frame times leave a crumb of float error; it is not time left.
    if (timeCount > 1e-4f)
        timeCount -= deltaTime();
    else
        gameObject()->setActive(false);
}

}  // namespace game
