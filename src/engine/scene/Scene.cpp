#include "engine/scene/Scene.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/sched/Scheduler.h"
#include "engine/tween/TweenService.h"

namespace engine {

namespace {
uint64_t g_destroyCount = 0;
}

uint64_t Scene::destroyCount() { return g_destroyCount; }

Scene::Scene(Runtime* runtime, std::string name)
    : runtime_(runtime),
      name_(std::move(name)),
      uiTime_(&runtime->time),
      uiScheduler_(&runtime->uiScheduler),
      uiTweens_(&runtime->uiTweens),
      scheduler_(std::make_unique<Scheduler>()),
      tweens_(std::make_unique<TweenService>()) {
    updateList_.reserve(256);
    startQueue_.reserve(64);
    clock_.startAt(uiTime_->frameCount);
    scheduler_->setNow(clock_.time);
}

void Scene::setTimeScale(float scale) {
    if (!(scale > 0.f)) scale = 0.f;  // negative and NaN too
    if (scale == clock_.scale) return;
    clock_.setScale(scale);
}

void Scene::advanceClock(int64_t frame) {
    clock_.advance(frame);
    scheduler_->setNow(clock_.time);
}

void Scene::runDue() {
    if (!paused()) scheduler_->runDue(clock_.time);
}

void Scene::runTweens() {
    if (!paused()) tweens_->update(clock_.deltaTime);
}

Scene::~Scene() { clear(); }

GameObject* Scene::createObject(std::string name, GameObject* parent) {
    objects_.push_back(std::make_unique<GameObject>(this, std::move(name)));
    GameObject* o = objects_.back().get();
    if (parent) {
        // A new object starts at its parent's origin, like a fresh child anywhere.
        o->transform()->setParent(parent->transform(), false);
        o->timeMode_ = parent->timeMode_;
    }
    return o;
}

GameObject* Scene::find(std::string_view name) const {
    for (auto& o : objects_)
        if (!o->transform()->parent() && o->name() == name) return o.get();
    for (auto& o : objects_)
        if (o->name() == name) return o.get();
    return nullptr;
}

std::vector<GameObject*> Scene::findWithTag(std::string_view tag) const {
    std::vector<GameObject*> r;
    for (auto& o : objects_)
        if (o->tag() == tag && o->activeInHierarchy()) r.push_back(o.get());
    return r;
}

PhysicsWorld& Scene::physics() {
    if (!physics_) physics_ = std::make_unique<PhysicsWorld>(this);
    return *physics_;
}

void Scene::registerComponent(Component* c) {
    if (c->wantsUpdate()) {
        c->updateSlot_ = int(updateList_.size());
        updateList_.push_back({c, false, false});
        markUpdateOn(size_t(c->updateSlot_), c->enabledCalled_);
        markUpdateUi(size_t(c->updateSlot_), c->timeMode() == TimeMode::Ui);
    }
    // An animator stays registered for its whole life in this scene and skips itself while off.
    if (auto* a = dynamic_cast<Animator*>(c)) addAnimator(a);
}

void Scene::unregisterComponent(Component* c) {
    if (auto* a = dynamic_cast<Animator*>(c)) removeAnimator(a);
    if (c->updateSlot_ >= 0 && size_t(c->updateSlot_) < updateList_.size() &&
        updateList_[size_t(c->updateSlot_)].component == c) {
        markUpdateOn(size_t(c->updateSlot_), false);
        updateList_[size_t(c->updateSlot_)] = {};
        updateListDirty_ = true;
    }
    c->updateSlot_ = -1;
    for (auto& s : startQueue_)
        if (s == c) {
            s = nullptr;
            // Free to be queued again, by the scene it moves to.
            c->inStartQueue_ = false;
        }
}

void Scene::queueStart(Component* c) {
    if (c->inStartQueue_ || c->started_) return;
    c->inStartQueue_ = true;
    startQueue_.push_back(c);
}

void Scene::runStarts() {
    // start() may activate more objects; they are started in this same pass.
    for (size_t i = 0; i < startQueue_.size(); ++i) {
        Component* c = startQueue_[i];
        if (!c) continue;
        c->inStartQueue_ = false;
        if (c->started_ || !c->isActiveAndEnabled()) continue;
        c->started_ = true;
        c->start();
    }
    startQueue_.clear();
}

void Scene::runUpdates() {
#ifndef NDEBUG
    for (const UpdateSlot& u : updateList_) assert(!u.component || u.on == u.component->enabledCalled_);
#endif
    // The components that are on, in list order; components added meanwhile wait for the next
    // frame, and one switched on or off by an earlier update counts as it is when its turn comes.
    // While paused, only the UI-time ones.
    const size_t n = updateList_.size();
    const bool onlyUi = paused();
    for (size_t w = 0; w * 64 < n && w < updatesOn_.size(); ++w) {
        auto bitsOf = [&](size_t word) { return onlyUi ? updatesOn_[word] & updatesUi_[word] : updatesOn_[word]; };
        uint64_t bits = bitsOf(w);
        while (bits) {
            unsigned b = unsigned(std::countr_zero(bits));
            size_t i = w * 64 + b;
            if (i >= n) break;
            Component* c = updateList_[i].component;
            if (c && c->started_ && c->isActiveAndEnabled()) c->update();
            bits = bitsOf(w) & ~((uint64_t(2) << b) - 1);
        }
    }
}

void Scene::addAnimator(Animator* a) {
    if (a->slot_ >= 0 && size_t(a->slot_) < animators_.size() && animators_[size_t(a->slot_)].animator == a)
        return;
    a->slot_ = int(animators_.size());
    animators_.push_back({a, false, false});
    markAnimatorOn(size_t(a->slot_), a->enabledCalled_);
    markAnimatorUi(size_t(a->slot_), a->timeMode() == TimeMode::Ui);
}
void Scene::markAnimatorUi(size_t slot, bool ui) {
    animators_[slot].ui = ui;
    size_t w = slot / 64;
    if (animatorsUi_.size() <= w) animatorsUi_.resize(w + 1, 0);
    uint64_t bit = uint64_t(1) << (slot % 64);
    animatorsUi_[w] = ui ? (animatorsUi_[w] | bit) : (animatorsUi_[w] & ~bit);
}
void Scene::markUpdateUi(size_t slot, bool ui) {
    updateList_[slot].ui = ui;
    size_t w = slot / 64;
    if (updatesUi_.size() <= w) updatesUi_.resize(w + 1, 0);
    uint64_t bit = uint64_t(1) << (slot % 64);
    updatesUi_[w] = ui ? (updatesUi_[w] | bit) : (updatesUi_[w] & ~bit);
}
void Scene::timeModeChanged(Component* c) {
    const bool ui = c->timeMode() == TimeMode::Ui;
    if (c->updateSlot_ >= 0 && size_t(c->updateSlot_) < updateList_.size() &&
        updateList_[size_t(c->updateSlot_)].component == c)
        markUpdateUi(size_t(c->updateSlot_), ui);
    if (auto* a = dynamic_cast<Animator*>(c))
        if (a->slot_ >= 0 && size_t(a->slot_) < animators_.size() && animators_[size_t(a->slot_)].animator == a)
            markAnimatorUi(size_t(a->slot_), ui);
}
void Scene::markAnimatorOn(size_t slot, bool on) {
    animators_[slot].on = on;
    size_t w = slot / 64;
    if (animatorsOn_.size() <= w) animatorsOn_.resize(w + 1, 0);
    uint64_t bit = uint64_t(1) << (slot % 64);
    animatorsOn_[w] = on ? (animatorsOn_[w] | bit) : (animatorsOn_[w] & ~bit);
}
void Scene::removeAnimator(Animator* a) {
    // Cleared, not erased: an animation event may remove an animator while they run.
    if (a->slot_ >= 0 && size_t(a->slot_) < animators_.size() && animators_[size_t(a->slot_)].animator == a) {
        markAnimatorOn(size_t(a->slot_), false);
        animators_[size_t(a->slot_)] = {};
        animatorsDirty_ = true;
    }
    a->slot_ = -1;
}
void Scene::setUpdateOn(Component* c, bool on) {
    if (c->updateSlot_ >= 0 && size_t(c->updateSlot_) < updateList_.size() &&
        updateList_[size_t(c->updateSlot_)].component == c)
        markUpdateOn(size_t(c->updateSlot_), on);
}

void Scene::markUpdateOn(size_t slot, bool on) {
    updateList_[slot].on = on;
    size_t w = slot / 64;
    if (updatesOn_.size() <= w) updatesOn_.resize(w + 1, 0);
    uint64_t bit = uint64_t(1) << (slot % 64);
    updatesOn_[w] = on ? (updatesOn_[w] | bit) : (updatesOn_[w] & ~bit);
}

void Scene::setAnimatorOn(Animator* a, bool on) {
    if (a->slot_ >= 0 && size_t(a->slot_) < animators_.size() && animators_[size_t(a->slot_)].animator == a)
        markAnimatorOn(size_t(a->slot_), on);
}

void Scene::runAnimators(float uiDt) {
#ifndef NDEBUG
    // The flags follow onEnable and onDisable, so they say what isActiveAndEnabled() would.
    for (const AnimatorSlot& s : animators_) assert(!s.animator || s.on == s.animator->isActiveAndEnabled());
#endif
    // In slot order, as before; an animation event may switch later animators on or off (or add
    // some), so the bits above the one just ticked are read again each time. While paused, only
    // the UI-time ones.
    const bool onlyUi = paused();
    const float gameDt = clock_.deltaTime;
    for (size_t w = 0; w < animatorsOn_.size(); ++w) {
        auto bitsOf = [&](size_t word) {
            return onlyUi ? animatorsOn_[word] & animatorsUi_[word] : animatorsOn_[word];
        };
        uint64_t bits = bitsOf(w);
        while (bits) {
            unsigned b = unsigned(std::countr_zero(bits));
            const AnimatorSlot& slot = animators_[w * 64 + b];
            Animator* a = slot.animator;
            // The next one's memory is asked for while this one runs.
            if (uint64_t rest = bits & (bits - 1))
                __builtin_prefetch(animators_[w * 64 + unsigned(std::countr_zero(rest))].animator);
            if (a && a->current_ >= 0) a->advance(slot.ui ? uiDt : gameDt);
            bits = bitsOf(w) & ~((uint64_t(2) << b) - 1);
        }
    }
    if (animatorsDirty_) {
        animators_.erase(std::remove_if(animators_.begin(), animators_.end(),
                                        [](const AnimatorSlot& s) { return !s.animator; }),
                         animators_.end());
        animatorsOn_.assign((animators_.size() + 63) / 64, 0);
        animatorsUi_.assign((animators_.size() + 63) / 64, 0);
        for (size_t i = 0; i < animators_.size(); ++i) {
            animators_[i].animator->slot_ = int(i);
            markAnimatorOn(i, animators_[i].on);
            markAnimatorUi(i, animators_[i].ui);
        }
        animatorsDirty_ = false;
    }
}

void Scene::queueDestroy(GameObject* o) { destroyQueue_.push_back(o); }

void Scene::destroyNow(GameObject* root) {
    GameObject* roots[1] = {root};
    destroyTrees(roots, 1);
}

// Tears trees down in three passes, as a player of the engines we learn from would expect:
// every object is switched off first (onDisable sees a whole, still-valid tree), then every
// component hears onDestroy, and only then is anything freed. Objects being torn down refuse to
// be switched on again by a callback.
void Scene::destroyTrees(GameObject* const* roots, size_t count) {
    std::vector<GameObject*> tree;
    for (size_t r = 0; r < count; ++r) {
        std::vector<GameObject*> stack{roots[r]};
        while (!stack.empty()) {
            GameObject* o = stack.back();
            stack.pop_back();
            if (o->destroying_) continue;
            tree.push_back(o);
            for (auto* ch : o->transform()->children()) stack.push_back(ch->gameObject());
        }
    }
    for (size_t r = 0; r < count; ++r) {
        GameObject* root = roots[r];
        if (root->destroying_) continue;
        const bool wasActive = root->activeInHierarchy();
        root->activeSelf_ = false;
        if (wasActive) root->propagateActivation(false);
    }
    for (auto* o : tree) o->destroying_ = true;
    for (auto* o : tree) {
        // A callback may have added components; index loop.
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            if (c->enabledCalled_) {  // woken again by a callback before the mark
                c->setEnabledCalled(false);
                c->onDisable();
            }
            if (c->awoken_) c->onDestroy();  // only what woke hears its end
        }
    }
    for (auto* o : tree) {
        for (auto& c : o->components_) {
            scheduler_->forget(c.get());
            uiScheduler_->forget(c.get());
            unregisterComponent(c.get());
        }
        tweens_->forget(o);
        uiTweens_->forget(o);
        ++g_destroyCount;
    }
    for (size_t r = 0; r < count; ++r) {
        Transform* t = roots[r]->transform();
        if (t->parent_) {
            auto& c = t->parent_->children_;
            c.erase(std::find(c.begin(), c.end(), t));
            t->parent_ = nullptr;
        }
    }
    // Free children before parents (reverse of the pre-order walk), each once.
    for (size_t i = tree.size(); i-- > 0;) {
        GameObject* o = tree[i];
        auto it = std::find_if(objects_.begin(), objects_.end(), [&](auto& p) { return p.get() == o; });
        if (it != objects_.end()) {
            auto owned = std::move(*it);
            objects_.erase(it);
            owned->transform_.children_.clear();
            owned->transform_.parent_ = nullptr;
            owned.reset();
        }
    }
}

void Scene::flushDestroyed() {
    while (!destroyQueue_.empty()) {
        auto batch = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto* o : batch) {
            bool alive = std::any_of(objects_.begin(), objects_.end(), [&](auto& p) { return p.get() == o; });
            if (alive) destroyNow(o);
        }
    }
    if (updateListDirty_) {
        updateList_.erase(std::remove_if(updateList_.begin(), updateList_.end(),
                                         [](const UpdateSlot& u) { return !u.component; }),
                          updateList_.end());
        updatesOn_.assign((updateList_.size() + 63) / 64, 0);
        updatesUi_.assign((updateList_.size() + 63) / 64, 0);
        for (size_t i = 0; i < updateList_.size(); ++i) {
            updateList_[i].component->updateSlot_ = int(i);
            markUpdateOn(i, updateList_[i].on);
            markUpdateUi(i, updateList_[i].ui);
        }
        updateListDirty_ = false;
    }
}

void Scene::clear() {
    // Roots, newest first, so that services created first go last.
    std::vector<GameObject*> roots;
    for (size_t i = objects_.size(); i-- > 0;)
        if (!objects_[i]->transform()->parent()) roots.push_back(objects_[i].get());
    if (!roots.empty()) destroyTrees(roots.data(), roots.size());
    objects_.clear();
    updateList_.clear();
    updatesOn_.clear();
    updatesUi_.clear();
    startQueue_.clear();
    destroyQueue_.clear();
    animators_.clear();
    animatorsOn_.clear();
    animatorsUi_.clear();
    physics_.reset();
}

std::unique_ptr<GameObject> Scene::takeObject(GameObject* o) {
    auto it = std::find_if(objects_.begin(), objects_.end(), [&](auto& p) { return p.get() == o; });
    if (it == objects_.end()) return nullptr;
    auto owned = std::move(*it);
    objects_.erase(it);
    return owned;
}

void Scene::adoptObject(std::unique_ptr<GameObject> o) {
    if (o) objects_.push_back(std::move(o));
}

}  // namespace engine
