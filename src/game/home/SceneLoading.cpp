/*
 * Runs one scene load as a coroutine, copying its progress to whichever bar widgets were given
 * until the load is done.
 */
#include "game/home/SceneLoading.h"

#include <memory>

#include "engine/core.h"
#include "engine/scene.h"
#include "engine/ui.h"

namespace game {

engine::Routine SceneLoading::run(engine::SceneManager& scenes, std::string scene, engine::Image* fill,
                                  engine::RectTransform* marker, engine::GameObject* overlay, float seconds) {
    co_await engine::NextFrame{};
    if (overlay) overlay->setActive(true);
    if (!scenes.hasScene(scene)) {
        engine::Log::error("The scene {} is not installed; nothing to load", scene);
        co_return;
    }
    std::shared_ptr<engine::AsyncOperation> op = scenes.loadSceneAsync(scene, seconds);
    // Set before the routine next gives up the frame, so the new scene cannot take over until the
    // loop allows it.
    op->allowSceneActivation = false;
    // The check for done comes first: the routine ends in the frame the new scene takes over.
    while (!op->isDone) {
        const float p = op->progress;
        if (fill) fill->setFillAmount(p);
        // Progress 0 gives x = -250 and 0.9 gives 191.
        if (marker) marker->setAnchoredPosition({markerX(p), 0.f});
        if (p >= 0.9f) op->allowSceneActivation = true;
        co_await engine::NextFrame{};
    }
}

}  // namespace game
