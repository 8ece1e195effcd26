/*
 * Takes the drill off the field at once by deactivating its object.
 */
#include "game/battle/DrillController.h"

#include "engine/scene.h"

namespace game {

void DrillController::onDisbleObj() { gameObject()->setActive(false); }

}  // namespace game
