#pragma once
#include "game/battle/ObstaclesBase.h"

namespace game {

// The drill obstacle: it stands in the way, and goes when its wave is over.
class DrillController : public ObstaclesBase {
  public:
    void onDisbleObj() override;
};

}  // namespace game
