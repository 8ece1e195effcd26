/*
 * Works out a weapon's damage from its base damage, its level and the gain that tierEntry() picks
 * for that level.
 */
#include "game/data/WeaponCurve.h"

#include <algorithm>

#include "engine/core.h"

namespace game {
namespace {
// An empty list gives no gain, and a negative level uses the first entry.
int tierEntry(const std::vector<int>& pointUpgrade, int level) {
    if (pointUpgrade.empty()) return 0;
    int k = std::max(level, 0) / 10;
    k = std::min(k, int(pointUpgrade.size()) - 1);
    return pointUpgrade[size_t(k)];
}
}  // namespace

// With damage 10, entries {2, 3} and level 10, the tier is 1 and the result 10 + 10 * 3 = 40.
int WeaponCurve::damageAt(int damage, const std::vector<int>& pointUpgrade, int level) {
    return engine::satAdd(damage, engine::satMul(level, tierEntry(pointUpgrade, level)));
}

int WeaponCurve::nextDamageAt(int damage, const std::vector<int>& pointUpgrade, int level) {
    // Adding 1 to INT32_MAX would overflow, so the top level stays put.
    int next = level == INT32_MAX ? level : level + 1;
    return engine::satAdd(damageAt(damage, pointUpgrade, level), tierEntry(pointUpgrade, next));
}

}  // namespace game
