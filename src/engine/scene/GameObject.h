#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Time.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenTarget.h"

namespace engine {

class Scene;

// A named, tagged node of a scene. It owns its transform and components; its scene owns it.
// Tweens move it through its transform (TweenTarget).
class GameObject : public TweenTarget {
  public:
    GameObject(Scene* scene, std::string name);
    virtual ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string t) { tag_ = std::move(t); }
    bool compareTag(std::string_view t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void setLayer(int l) {
        layer_ = l;
        ++layerChanges_;
    }
    // Counts setLayer calls of every object, so that a copy of a layer (the contact filter keeps
    // one per collider) knows when to read it again.
    static uint64_t layerChanges() { return layerChanges_; }

    Transform* transform() { return &transform_; }
    const Transform* transform() const { return &transform_; }
    Scene* scene() const { return scene_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeCached_; }
    void setActive(bool active);

    // The clock this object's components run on (see TimeMode). Set on a tree, it applies to the
    // object and every descendant it has now; objects created under it later take their
    // parent's mode. Routines, named calls and tweens already waiting stay on the clock they were
    // made on.
    void setTimeMode(TimeMode mode);
    TimeMode timeMode() const { return timeMode_; }

    template <typename T, typename... Args>
    T* addComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::unique_ptr<T>(new T(std::forward<Args>(args)...));
        T* raw = c.get();
        attach(std::move(c));
        return raw;
    }
    template <typename T>
    T* getComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <typename T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = getComponent<T>()) return t;
        for (auto* ch : transform_.children())
            if (auto* t = ch->gameObject()->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T>
    void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (auto* ch : transform_.children())
            ch->gameObject()->getComponentsInChildren(out, includeInactive);
    }
    template <typename T>
    T* getComponentInParent() const {
        for (auto* p = &transform_; p; p = p->parent())
            if (auto* t = p->gameObject()->getComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Finds a descendant by a slash-separated path of names ("arm/hand").
    GameObject* find(std::string_view path) const;
    // Finds the first descendant with this name at any depth.
    GameObject* findDeep(std::string_view name) const;

    // Removes the object (and its children) at the end of the frame.
    void destroy();
    bool pendingDestroy() const { return pendingDestroy_; }

    // Moves the object to the scene that survives scene changes.
    void dontDestroyOnLoad();

    uint64_t id() const { return id_; }

  private:
    friend class Transform;
    friend class Scene;
    friend class Component;
    void attach(std::unique_ptr<Component> c);
    void hierarchyActivationChanged(bool wasActive);
    void propagateActivation(bool nowActive);
    void setSceneRecursive(Scene* s);
    Vec3 tweenChannel(Channel c) const override;
    void setTweenChannel(Channel c, Vec3 v) override;

    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    inline static uint64_t layerChanges_ = 0;
    bool activeSelf_ = true;
    bool activeCached_ = true;
    bool pendingDestroy_ = false;
    bool destroying_ = false;  // being torn down now: activation is refused
    TimeMode timeMode_ = TimeMode::Game;
    uint64_t id_;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

inline Transform* Component::transform() const { return owner_->transform(); }
inline Scene* Component::scene() const { return owner_->scene(); }
inline bool Component::isActiveAndEnabled() const {
    return enabled_ && owner_ && owner_->activeInHierarchy();
}
inline TimeMode Component::timeMode() const { return owner_ ? owner_->timeMode() : TimeMode::Game; }

}  // namespace engine
