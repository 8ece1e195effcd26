/*
 * Turns a hit into spin: the arrow's position relative to the wood's sets the torque's sign, and
 * chance its size.
 */
#include "game/battle/WoodController.h"

#include "engine/physics.h"
#include "engine/scene.h"
#include "game/actors/Arrow.h"
#include "game/core/RandomDraw.h"

namespace game {

void WoodController::move(const Arrow& by) {
    const engine::Vec3 a = by.transform()->position();
    const engine::Vec3 w = transform()->position();
    float torque = 0.f;
    // Upper right and lower left turn it positively, the other two quadrants negatively.
    if (a.x >= w.x)
        torque = a.y >= w.y ? float(randomInt(random(), 20, 50)) : randomFloat(random(), -50.f, -20.f);
    else
        torque = a.y < w.y ? float(randomInt(random(), 20, 50)) : float(randomInt(random(), -50, -20));
    if (rigBody) rigBody->addTorque(torque, engine::ForceMode::Force);
}

}  // namespace game
