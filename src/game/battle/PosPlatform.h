#pragma once
#include "engine/core.h"

namespace game {

// One of the seven enemy slots on the right of the field. Taken when an enemy is placed on it,
// freed when that enemy dies and when an attempt ends.
struct PosPlatform {
    int index = 0;
    engine::Vec2 pos;
    bool isEmpty = true;
};

}  // namespace game
