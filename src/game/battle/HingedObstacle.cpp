/*
 * Stands the obstacle up when enabled, passes each strike to the variant's move() before the
 * sound, and takes it down.
 */
#include "game/battle/HingedObstacle.h"

namespace game {

void HingedObstacle::onEnable() { showStanding(impack, spr, pcollider); }

void HingedObstacle::struckBy(const Arrow& by) {
    move(by);
    playHit(audioSource);
}

void HingedObstacle::onDisbleObj() { takeDown(impack, spr, pcollider); }

}  // namespace game
