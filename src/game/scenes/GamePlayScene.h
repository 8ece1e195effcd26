#pragma once
#include <string>

#include "game/core/Ballistics.h"
#include "game/core/BattleLayout.h"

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

    // Dots per dotted path and paths (at least the most arrows a bow shoots at once). A dot is
    // 0.1 s of flight: 17 of them reach the farthest column (x 8.75) at a full pull with room above
    // the body of an enemy standing there, so no slot is aimed at blind.
    static constexpr int kDotsPerPath = 17;
    static constexpr int kPaths = 3;
    // The hint's two showings: the first battles' one and the short reminder.
    static constexpr const char* kHelpOpen = "HelpOpen";
    static constexpr const char* kHelpReminder = "HelpRemind";
    // World gravity of the battle: projectiles fall with gravity scale 1 as the aiming preview
    // assumes.
    static constexpr float kGravity = -Ballistics::kGravity;
    // The battle camera (x about -10.3 to 10.3, y about -5.1 to 6.5).
    static constexpr float kCameraHalfHeight = BattleLayout::kCameraHalfHeight;
    static constexpr float kCameraLift = BattleLayout::kCameraLift;
};

}  // namespace game
