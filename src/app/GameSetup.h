#pragma once
#include <string>

namespace engine {
class Runtime;
}

namespace app {

// The window's pause screen in the player's language: its title and the line below it (the
// game's `pauseWords` hook).
void pauseWords(engine::Runtime& runtime, std::string& title, std::string& hint);

}  // namespace app
