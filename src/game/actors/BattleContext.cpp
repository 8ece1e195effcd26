/*
 * Gives actors the pool keeper and the battle's sounds, which stay silent without a sound service.
 * The claim on ObjectPooling::ins taken in setPool is released in onDestroy.
 */
#include "game/actors/BattleContext.h"

#include "game/actors/ObjectPooling.h"
#include "game/data/DataHolder.h"
#include "game/services/SoundManager.h"

namespace game {

void BattleContext::setPool(ObjectPooling* keeper) {
    pool = keeper;
    poolClaim_.take(ObjectPooling::ins, keeper);
}

float BattleContext::soundVolume() const {
    if (sound) return sound->volumeSound;
    // Falls back to the stored setting, then to full volume.
    return DataHolder::ins ? DataHolder::ins->gameData.soundVolume : 1.f;
}

void BattleContext::playObstacleSound(TypeObstacles type) const {
    if (sound) sound->playAudio_obstacles(type);
}

void BattleContext::playCoinDrop() const {
    if (sound) sound->play_audioCoinDrop();
}

void BattleContext::onDestroy() { poolClaim_.release(); }

}  // namespace game
