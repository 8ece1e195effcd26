#pragma once
#include <vector>

namespace game {

// The weapon shop's damage curve: at level L every level counts at the tier of L (unlike the
// hero's tiered sum). The tier is L / 10, lowered to the last entry of pointUpgrade.
struct WeaponCurve {
    static int damageAt(int damage, const std::vector<int>& pointUpgrade, int level);
    // The damage announced for the next level: damageAt(L) + entry of tier (L + 1) / 10.
    static int nextDamageAt(int damage, const std::vector<int>& pointUpgrade, int level);
};

}  // namespace game
