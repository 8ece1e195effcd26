#pragma once
// The battle the next "GamePlay" scene starts: its mode, and a level asked for on the command line.
// The home menu and the app write it, the battle reads it; it lives here so the screens that
// choose a battle need not include the battle.
#include "game/core/Enums.h"

namespace game {

// Each run keeps its own (the run's DataHolder holds it, so it keeps its value across scenes);
// two runs in one process choose their battles apart.
struct BattleChoice {
    // A run starts in adventure.
    GameMode mode = GameMode::adventure;
    // A level index chosen from outside the home menu (the command line), -1 for the profile's.
    int levelOverride = -1;
};

}  // namespace game
