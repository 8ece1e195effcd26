#pragma once
#include "game/battle/ObstaclesBase.h"

namespace game {

// The drill obstacle: it stands in the way and has no behaviour of its own.
class DrillController : public ObstaclesBase {};

}  // namespace game
