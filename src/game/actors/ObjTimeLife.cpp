/*
 * Each activation starts a timer that returns the effect to the pool, then switches it off.
 */
#include "game/actors/ObjTimeLife.h"

#include "engine/scene.h"
#include "game/actors/BattleContext.h"
#include "game/actors/ObjectPooling.h"

namespace game {

void ObjTimeLife::onEnable() {
    delayFunction(timeLife, [this] { effHealthDisable(); });
}

void ObjTimeLife::effHealthDisable() {
    battle->pool->addEffHealt(gameObject());
    gameObject()->setActive(false);
}

}  // namespace game
