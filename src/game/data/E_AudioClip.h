#pragma once
#include <string>

namespace game {

// The two battle-end sounds, as names of assets/sounds/<name>.wav.
struct E_AudioClip {
    std::string gameWin = "win";
    std::string gameLose = "lose";
};

}  // namespace game
