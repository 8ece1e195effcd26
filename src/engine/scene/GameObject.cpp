#include "engine/scene/GameObject.h"

#include <cassert>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/sched/Scheduler.h"
#include "engine/tween/TweenService.h"

namespace engine {
namespace {
uint64_t g_objectIds = 0;
}

GameObject::GameObject(Scene* scene, std::string name)
    : scene_(scene), name_(std::move(name)), id_(++g_objectIds), transform_(this) {}

GameObject::~GameObject() = default;

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    if (active && destroying_) return;  // on its way out: nothing may wake it again
    bool was = activeInHierarchy();
    activeSelf_ = active;
    hierarchyActivationChanged(was);
}

// The parent's cached state counts too: switching on a child of an inactive parent changes only
// its own flag, and the callbacks wait until the parent is activated.
void GameObject::hierarchyActivationChanged(bool wasActive) {
    if (destroying_) return;
    Transform* p = transform_.parent();
    bool now = activeSelf_ && (!p || p->gameObject()->activeInHierarchy());
    if (now != wasActive) propagateActivation(now);
}

void GameObject::propagateActivation(bool nowActive) {
    activeCached_ = nowActive;
    // Callbacks may add components or children; index loops see the additions safely.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (nowActive) {
            // A nested deactivation has already walked this whole tree, so going on would enable
            // components of an inactive object.
            if (!activeCached_) return;  // a callback deactivated us again
            if (!c->awoken_) {
                c->awoken_ = true;
                c->awake();
                if (!activeCached_) return;
            }
            if (c->enabled_ && !c->enabledCalled_) {
                // Marked before the callback, so that if onEnable deactivates the object, the
                // nested walk finds the mark and runs the matching onDisable.
                c->setEnabledCalled(true);
                c->onEnable();
                if (!c->started_) scene_->queueStart(c);
            }
        } else if (c->enabledCalled_) {
            c->setEnabledCalled(false);
            c->onDisable();
            c->stopAllCoroutines();
        }
    }
    for (size_t i = 0; i < transform_.children_.size(); ++i) {
        GameObject* ch = transform_.children_[i]->gameObject();
        if (!ch->activeSelf_) continue;
        // Read afresh for each child, since a callback in an earlier child may have flipped this
        // object.
        bool want = activeCached_;
        if (ch->activeCached_ != want) ch->propagateActivation(want);
    }
}

// The owner is set before registering because the scene reads the component's time mode through
// it. On an inactive object awake waits for the first activation.
void GameObject::attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->owner_ = this;
    components_.push_back(std::move(c));
    scene_->registerComponent(raw);
    if (activeInHierarchy()) {
        raw->awoken_ = true;
        raw->awake();
        if (raw->enabled_ && activeInHierarchy() && !raw->enabledCalled_) {
            raw->setEnabledCalled(true);
            raw->onEnable();
            scene_->queueStart(raw);
        }
    }
}

// An empty path gives this object itself. For "arm/hand" the first pass steps to the child "arm"
// and leaves "hand" for the second. Only the first child of a matching name is entered, so a later
// twin is not tried if the rest of the path fails.
GameObject* GameObject::find(std::string_view path) const {
    const GameObject* cur = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (auto* ch : cur->transform_.children())
            if (ch->gameObject()->name() == part) {
                next = ch->gameObject();
                break;
            }
        if (!next) return nullptr;
        cur = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<GameObject*>(cur);
}

// Depth first: a child's whole subtree is searched before its next sibling, so a deep match can
// win over a shallower one further on.
GameObject* GameObject::findDeep(std::string_view name) const {
    for (auto* ch : transform_.children()) {
        if (ch->gameObject()->name() == name) return ch->gameObject();
        if (auto* r = ch->gameObject()->findDeep(name)) return r;
    }
    return nullptr;
}

void GameObject::destroy() {
    if (pendingDestroy_) return;
    pendingDestroy_ = true;
    scene_->queueDestroy(this);
}

void GameObject::setSceneRecursive(Scene* s) {
    scene_ = s;
    for (auto* ch : transform_.children()) ch->gameObject()->setSceneRecursive(s);
}

void GameObject::setTimeMode(TimeMode mode) {
    std::vector<GameObject*> stack{this};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        if (o->timeMode_ != mode) {
            o->timeMode_ = mode;
            for (auto& c : o->components_) scene_->timeModeChanged(c.get());
        }
        // Children are visited even where the mode already matched, as a descendant may have been
        // set differently.
        for (auto* ch : o->transform_.children()) stack.push_back(ch->gameObject());
    }
}

void GameObject::dontDestroyOnLoad() {
    // Only roots move; like the engines we learn from, a child goes with its root.
    GameObject* root = this;
    while (root->transform()->parent()) root = root->transform()->parent()->gameObject();
    Scene* persistent = scene_->manager()->persistentScene();
    if (root->scene_ == persistent) return;
    Scene* from = root->scene_;
    // Move the whole tree: every object of the tree, then its components' registrations.
    std::vector<GameObject*> tree;
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
        auto* o = stack.back();
        stack.pop_back();
        tree.push_back(o);
        for (auto* ch : o->transform_.children()) stack.push_back(ch->gameObject());
    }
    for (auto* o : tree) {
        for (auto& c : o->components_) {
            from->unregisterComponent(c.get());
            // Only game-time routines and tweens move; the UI-time ones sit in queues the scenes
            // share.
            from->scheduler().transfer(c.get(), persistent->scheduler());
        }
        from->tweens().transfer(o, persistent->tweens());
        persistent->adoptObject(from->takeObject(o));
    }
    // Must precede registration, so that components already see the new scene.
    root->setSceneRecursive(persistent);
    for (auto* o : tree)
        for (auto& c : o->components_) {
            persistent->registerComponent(c.get());
            // Unregistering dropped any waiting start from the old scene's queue, so it is queued
            // again here.
            if (c->enabledCalled_ && !c->started_) persistent->queueStart(c.get());
        }
}

Vec3 GameObject::tweenChannel(Channel c) const {
    switch (c) {
        case Channel::Position:
            return transform_.position();
        case Channel::LocalPosition:
            return transform_.localPosition();
        case Channel::LocalScale:
            return transform_.localScale();
        case Channel::Rotation:
            // Rotation is a single number carried in x; the setter reads only x back.
            return {transform_.rotation(), 0.f, 0.f};
        case Channel::LocalRotation:
            return {transform_.localRotation(), 0.f, 0.f};
    }
    return {};
}

void GameObject::setTweenChannel(Channel c, Vec3 v) {
    switch (c) {
        case Channel::Position:
            transform_.setPosition(v);
            break;
        case Channel::LocalPosition:
            transform_.setLocalPosition(v);
            break;
        case Channel::LocalScale:
            transform_.setLocalScale(v);
            break;
        case Channel::Rotation:
            transform_.setRotation(v.x);
            break;
        case Channel::LocalRotation:
            transform_.setLocalRotation(v.x);
            break;
    }
}

}  // namespace engine
