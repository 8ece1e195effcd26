#include "game/battle/DrillController.h"

#include "engine/scene/GameObject.h"

namespace game {

void DrillController::onDisbleObj() { gameObject()->setActive(false); }

}  // namespace game
