#pragma once
#include <string>

namespace engine {
class Scene;
class SceneManager;
}  // namespace engine

namespace game {

class GameManager;

// The battle scene "GamePlay": camera with its shake, the field (background, hero platform, the
// pool's seven enemy platforms, the six obstacles with their physics, the DeadLine below the
// field), the aiming markers and dotted paths, the HUD, the continue offer and the result panel,
// all wired to the battle controller.
struct GamePlayScene {
    static constexpr const char* kName = "GamePlay";

    // Fills a fresh scene. Needs DataHolder::ins (the tables and the profile) to exist.
    static void build(engine::Scene& scene);
    static void install(engine::SceneManager& scenes);

    // Dots per dotted path and paths (at least the most arrows a bow shoots at once).
    static constexpr int kDotsPerPath = 14;
    static constexpr int kPaths = 3;
    // World gravity of the battle; projectiles fall at 8 units/s^2 with gravity scale 1, which
    // is what the aiming preview assumes.
    static constexpr float kGravity = -8.f;
    // The battle camera: half the visible height in world units, and how far above the
    // field's centre it looks (x about -10.3 to 10.3, y about -5.1 to 6.5): the field's sides,
    // where projectiles leave it, stay just inside the picture.
    static constexpr float kCameraHalfHeight = 5.8f;
    static constexpr float kCameraLift = 0.7f;
};

}  // namespace game
