#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/scene/Scene.h"

namespace engine {

// Progress of an asynchronous scene load. Progress stops at 0.9 until activation is allowed,
// then the switch happens at the end of a frame and progress reaches 1.
struct AsyncOperation {
    std::string sceneName;
    float progress = 0.f;
    bool allowSceneActivation = true;
    bool isDone = false;
};

// Scenes by name: each name maps to a builder that fills a fresh scene with its objects.
class SceneManager {
  public:
    using Builder = std::function<void(Scene&)>;
    // The context's manager is filled in with this one.
    explicit SceneManager(SceneContext context);
    ~SceneManager();

    void registerScene(const std::string& name, Builder builder);
    bool hasScene(const std::string& name) const { return builders_.count(name) != 0; }

    // Builds the scene now and makes it the active one (used at start-up and by tests).
    Scene* loadSceneNow(const std::string& name);
    // Switches at the end of this frame.
    void loadScene(const std::string& name);
    // Loads over several frames (`seconds` of game time to reach 0.9); the operation is owned by
    // the manager until the switch.
    std::shared_ptr<AsyncOperation> loadSceneAsync(const std::string& name, float seconds = kLoadSeconds);

    Scene* activeScene() const { return active_.get(); }
    Scene* persistentScene() const { return persistent_.get(); }

    // Frame hooks for the runtime.
    void forEachScene(const std::function<void(Scene&)>& fn);
    void advanceLoading(float dt);
    void flush();  // deferred destruction and scene switches

    // Frames a load takes to reach 0.9 on its own (the content is built at the switch).
    static constexpr float kLoadSeconds = 0.5f;

  private:
    SceneContext context_;
    std::map<std::string, Builder> builders_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::string pendingSwitch_;
    std::shared_ptr<AsyncOperation> loading_;
    float loadingTime_ = 0.f;
    float loadSeconds_ = kLoadSeconds;
};

}  // namespace engine
