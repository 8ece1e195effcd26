#include "game/battle/RopeController.h"

#include "engine/audio.h"
#include "engine/physics.h"
#include "engine/render.h"
#include "engine/scene.h"
#include "game/actors/Arrow.h"
#include "game/battle/BattleServices.h"
#include "game/core/RandomDraw.h"

namespace game {

void RopeController::onEnable() { showStanding(impack, spr, pcollider); }

void RopeController::struckBy(const Arrow& by) {
    const float ax = by.transform()->position().x;
    const float fx =
        ax >= transform()->position().x ? float(randomInt(-2000, -1000)) : float(randomInt(1000, 2000));
    if (rigBody) rigBody->addForce({fx, 50.f});
    playHit(audioSource);
}

void RopeController::onDisbleObj() { takeDown(impack, spr, pcollider); }

}  // namespace game
