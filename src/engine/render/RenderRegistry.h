#pragma once
#include <vector>

namespace engine {

class Renderer;
class Camera;

// Every active renderer and camera of one run. The runtime owns it and hands it to each scene
// (Scene::renderers()); renderers and cameras list themselves while active and enabled, so a
// frame's draw pass never walks the scenes to find them, and two runs in one process (tests)
// never draw each other's.
class RenderRegistry {
  public:
    RenderRegistry();
    RenderRegistry(const RenderRegistry&) = delete;
    RenderRegistry& operator=(const RenderRegistry&) = delete;

    void add(Renderer* r);
    void remove(Renderer* r);
    void add(Camera* c);
    void remove(Camera* c);
    const std::vector<Renderer*>& renderers() const { return renderers_; }
    const std::vector<Camera*>& cameras() const { return cameras_; }
    // The camera tagged "MainCamera", else the first active camera; null when there is none.
    Camera* mainCamera() const;

    // The renderers in drawing order (layer, order, creation), into `out` (reused, so a frame
    // allocates nothing once it has grown).
    void sorted(std::vector<Renderer*>& out) const;

  private:
    std::vector<Renderer*> renderers_;
    std::vector<Camera*> cameras_;
};

}  // namespace engine
