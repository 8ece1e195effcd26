#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class Component;
class PhysicsWorld;
class Animator;
class Runtime;

// A scene owns its objects (in creation order) and its physics world.
class Scene {
public:
    Scene(Runtime* runtime, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    Runtime* runtime() const { return runtime_; }

    GameObject* createObject(std::string name, GameObject* parent = nullptr);
    // The first object with this name (roots first, then any depth).
    GameObject* find(std::string_view name) const;
    std::vector<GameObject*> findWithTag(std::string_view tag) const;
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    size_t objectCount() const { return objects_.size(); }

    PhysicsWorld& physics();
    bool hasPhysics() const { return physics_ != nullptr; }

    // Frame steps, called by the runtime in its fixed order.
    void runStarts();
    void runUpdates();
    void runAnimators(float dt);
    void flushDestroyed();

    // Registration used by engine components.
    void addAnimator(Animator* a);
    void removeAnimator(Animator* a);
    // An animator tells when it is switched on and off (onEnable / onDisable), so that the frame
    // loop passes over the switched-off ones (pooled objects) without touching them.
    void setAnimatorOn(Animator* a, bool on);

    // Objects destroyed so far in this run, in any scene: a pointer cached into a hierarchy
    // (an animator's bound parts) must be looked up again once this has moved.
    static uint64_t destroyCount();

    // Destroys every object now (the scene is being unloaded).
    void clear();

private:
    friend class GameObject;
    friend class Component;
    friend class SceneManager;
    void registerComponent(Component* c);
    void unregisterComponent(Component* c);
    void queueStart(Component* c);
    void queueDestroy(GameObject* o);
    void destroyNow(GameObject* o);
    void destroyTrees(GameObject* const* roots, size_t count);
    std::unique_ptr<GameObject> takeObject(GameObject* o);
    void adoptObject(std::unique_ptr<GameObject> o);

    Runtime* runtime_;
    std::string name_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    // Components that take update(), with whether each is on (between its onEnable and
    // onDisable), so that the frame loop passes over pooled ones without touching them.
    struct UpdateSlot {
        Component* component = nullptr;
        bool on = false;
    };
    std::vector<UpdateSlot> updateList_;
    std::vector<uint64_t> updatesOn_;  // the slots' `on` flags as bits, as for the animators
    void setUpdateOn(Component* c, bool on);
    void markUpdateOn(size_t slot, bool on);
    std::vector<Component*> startQueue_;
    std::vector<GameObject*> destroyQueue_;
    struct AnimatorSlot {
        Animator* animator = nullptr;
        bool on = false;  // between its onEnable and onDisable
    };
    std::vector<AnimatorSlot> animators_;
    // The slots' `on` flags as bits, 64 to a word: the frame loop finds the animators that are on
    // without walking past the many that are off.
    std::vector<uint64_t> animatorsOn_;
    void markAnimatorOn(size_t slot, bool on);
    std::unique_ptr<PhysicsWorld> physics_;
    bool updateListDirty_ = false;
    bool animatorsDirty_ = false;
};

}  // namespace engine
