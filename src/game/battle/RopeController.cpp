/*
 * Pushes a struck rope sideways, away from the arrow's side, with a random strength and a fixed
 * lift.
 */
#include "game/battle/RopeController.h"

#include "engine/physics.h"
#include "engine/scene.h"
#include "game/actors/Arrow.h"
#include "game/core/RandomDraw.h"

namespace game {

void RopeController::move(const Arrow& by) {
    const float ax = by.transform()->position().x;
    // An equal x counts as the right side.
    const float fx = ax >= transform()->position().x ? float(randomInt(random(), -2000, -1000))
                                                     : float(randomInt(random(), 1000, 2000));
    if (rigBody) rigBody->addForce({fx, 50.f});
}

}  // namespace game
