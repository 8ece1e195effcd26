#pragma once
#include "game/services/PopupBase.h"

namespace game {

// Daily missions: a popup with nothing in it yet (its record is kept in the stored format).
class DailyMissionPopup : public PopupBase {};

}  // namespace game
