#pragma once
#include <cstddef>
#include <vector>

#include "game/data/LuckyData.h"

namespace game {

// The lucky wheel's draw and its table rules.
struct WheelRules {
    // The first cell whose running total of `percent` (cell 0 first) is above `r` (a draw in
    // [0, 100)). A table that does not reach past `r` (refused when content loads) gives the
    // last cell with a chance, or 0: a draw always lands somewhere.
    static int getIndex(const std::vector<int>& percent, int r);

    // The wheel's angle in degrees (about z) that shows cell `index` under the pointer after the
    // spin's ten turns.
    static float targetAngle(const std::vector<int>& rotation_slot, int index);
    static constexpr float kTurnsDegrees = 3600.f;
    static constexpr float kHalfCell = 22.5f;
    static constexpr float kSpinSeconds = 3.f;
    static constexpr float kPrizeDelay = 1.f;  // after the wheel stops
};

}  // namespace game
