#pragma once
#include <string>

#include "app/Options.h"

namespace engine {
class Runtime;
}

namespace app {

// Where the game plugs into the runner. The runner owns the runtime and its platform services
// (runtime.services is filled in before `setup` runs); the game's glue, a source file in
// src/app/, installs its content, services and scenes:
//
//   static int setupGame(const app::Options& o, engine::Runtime& rt) { ...; return app::kContinue; }
//   static app::GameHooksRegistrar registrar{{&setupGame, nullptr}};
//
// With no game installed the runner runs an empty scene.
constexpr int kContinue = -1;

struct GameHooks {
    // Before the first frame. Returns kContinue to run the loop, or an exit code to stop at once
    // (e.g. after checking content).
    int (*setup)(const Options& options, engine::Runtime& runtime) = nullptr;
    // After the last frame, before the runtime and its services go away. Returns 0, or an exit
    // code when something the run had to write could not be written.
    int (*teardown)(engine::Runtime& runtime) = nullptr;
    // In the window: whether Escape (or the gamepad's B) pauses the game now. When it does not
    // (a menu screen), the key goes to the game, which closes its top popup.
    bool (*escapePauses)(engine::Runtime& runtime) = nullptr;
    // In the window: the pause screen's title and its line below, in the player's language.
    // Unset, the runner writes them in English.
    void (*pauseWords)(engine::Runtime& runtime, std::string& title, std::string& hint) = nullptr;
};

GameHooks& gameHooks();

struct GameHooksRegistrar {
    explicit GameHooksRegistrar(GameHooks hooks) { gameHooks() = hooks; }
};

}  // namespace app
