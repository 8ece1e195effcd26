#pragma once
#include <string>

#include "engine/sched.h"

namespace engine {
class Image;
class RectTransform;
class GameObject;
class SceneManager;
}  // namespace engine

namespace game {

// The loading bar's routine shared by the launch scene and the home menu: wait a frame, show
// the overlay (when there is one), start loading `scene` (of `scenes`, the caller's run) with its
// activation held back, and each frame until it is done fill the bar with the progress p, put the
// marker at (p x 490 - 250, 0), and allow the switch from p >= 0.9.
struct SceneLoading {
    static float markerX(float progress) { return progress * 490.f - 250.f; }
    static engine::Routine run(engine::SceneManager& scenes, std::string scene, engine::Image* fill,
                               engine::RectTransform* marker, engine::GameObject* overlay = nullptr,
                               float seconds = 0.5f);
};

}  // namespace game
