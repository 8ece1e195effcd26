/*
 * Picks a wheel cell from a table of chances and works out the angle that stops on it.
 */
#include "game/rewards/WheelRules.h"

#include <cstddef>

namespace game {

int WheelRules::getIndex(const std::vector<int>& percent, int r) {
    long long total = 0;
    for (size_t i = 0; i < percent.size(); ++i) {
        // With chances 15, 2, 20 a draw of 15 passes cell 0 (15 is not above 15) and lands on cell
        // 1 at total 17.
        if (percent[i] > 0) total += percent[i];
        if (total > r) return int(i);
    }
    for (size_t i = percent.size(); i-- > 0;)
        if (percent[i] > 0) return int(i);
    return 0;
}

float WheelRules::targetAngle(const std::vector<int>& rotation_slot, int index) {
    float slot =
        index >= 0 && size_t(index) < rotation_slot.size() ? float(rotation_slot[size_t(index)]) : 0.f;
    // Slot 45 gives 45 + 22.5 - 3600 = -3532.5.
    return slot + kHalfCell - kTurnsDegrees;
}

}  // namespace game
