/*
 * Puts the saw up with a randomly picked look at each enable, and stops its animation before
 * taking it down.
 */
#include "game/battle/ShawController.h"

#include "engine/anim.h"
#include "engine/physics.h"
#include "engine/render.h"
#include "engine/scene.h"
#include "game/core/RandomDraw.h"

namespace game {

void ShawController::onEnable() {
    showStanding(impack, spr, pcollider);
    if (animator) animator->setEnabled(true);
    const int n = int(sprite_shaws.size());
    const int pick = randomInt(random(), 0, n);
    // An empty list sets no sprite here.
    if (spr && n > 0) spr->setSprite(sprite_shaws[size_t(pick)]);
}

void ShawController::onDisbleObj() {
    if (animator) animator->setEnabled(false);
    takeDown(impack, spr, pcollider);
}

}  // namespace game
