/*
 * Starts the shared loading routine once, for the home scene, without an overlay.
 */
#include "game/home/LoadSceneControlller.h"

#include "game/home/SceneLoading.h"

namespace game {

void LoadSceneControlller::start() {
    startCoroutine(SceneLoading::run(*scene()->manager(), kHome, processBar, rectBow, nullptr, kLoadSeconds));
}

}  // namespace game
