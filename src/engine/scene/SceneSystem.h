#pragma once
#include <memory>

namespace engine {

// A part of a scene that a module above the scene adds to it, and that the scene owns and steps
// in the frame's physics slot (the physics world is one). The scene knows only this of it, so the
// module includes the scene and never the other way round. The module makes its system the first
// time it is asked for one (Scene::system, Scene::addSystem); it lives until the scene is cleared,
// after the scene's objects are gone.
class SceneSystem {
  public:
    virtual ~SceneSystem() = default;
    // One fixed step of the scene's game time; not called while the scene is paused.
    virtual void fixedStep(float dt) = 0;
};

// Tells one kind of system from another: each kind has one key, and its address is the name.
struct SceneSystemKey {
    const char* name;
};

}  // namespace engine
