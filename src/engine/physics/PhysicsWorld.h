#pragma once

namespace engine {

class Scene;

// The Box2D world of one scene (filled in by the physics module).
class PhysicsWorld {
public:
    explicit PhysicsWorld(Scene* scene) : scene_(scene) {}
    void step(float dt);
    Scene* scene() const { return scene_; }

private:
    Scene* scene_;
};

}  // namespace engine
