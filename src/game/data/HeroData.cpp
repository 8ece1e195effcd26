/*
 * Each hero curve adds what GameConfig::getPoint gives for the level and that curve's gain table
 * to the curve's level-0 value, through engine::satAdd.
 */
#include "game/data/HeroData.h"

#include "engine/core.h"
#include "game/data/GameConfig.h"

namespace game {

int HeroInfo::damageAt(int levelDame) const {
    return engine::satAdd(dameBefore, GameConfig::getPoint(levelDame, addPointDame));
}
int HeroInfo::hpAt(int levelHp) const {
    return engine::satAdd(hpBefore, GameConfig::getPoint(levelHp, addPointHp));
}
int HeroInfo::upgradePriceAt(int level) const {
    return engine::satAdd(coinUpdateBefore, GameConfig::getPoint(level, addCoin));
}

}  // namespace game
