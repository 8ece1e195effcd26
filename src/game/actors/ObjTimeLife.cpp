#include "game/actors/ObjTimeLife.h"

#include "engine/scene.h"
#include "game/actors/ObjectPooling.h"

namespace game {

void ObjTimeLife::onEnable() {
    delayFunction(timeLife, [this] { effHealthDisable(); });
}

void ObjTimeLife::effHealthDisable() {
    if (ObjectPooling::ins) ObjectPooling::ins->addEffHealt(gameObject());
    gameObject()->setActive(false);
}

}  // namespace game
