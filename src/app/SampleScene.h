#pragma once

namespace engine {
class Scene;
}

namespace app {

// A stand-in scene for the window while the game installs none: a hero with a bow on its
// platform, an enemy on the other side, a coin counter and some text, built from the same
// models the game uses. The window loads it as "Sample" when the active scene is empty.
void buildSampleScene(engine::Scene& scene);

}  // namespace app
