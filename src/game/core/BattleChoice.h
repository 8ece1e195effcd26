#pragma once
// The battle the next "GamePlay" scene starts: its mode, and a level asked for on the command line.
// The home menu and the app write it, the battle reads it; it lives here so the screens that
// choose a battle need not include the battle.
#include "game/core/Enums.h"

namespace game {

struct BattleChoice {
    // Keeps its value across scenes; the program starts in adventure.
    static inline GameMode mode = GameMode::adventure;
    // A level index chosen from outside the home menu (the command line), -1 for the profile's.
    static inline int levelOverride = -1;
};

}  // namespace game
