#include "engine/scene/Scene.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>

#include "engine/scene/FrameTicker.h"
#include "engine/scene/GameObject.h"
#include "engine/sched/Scheduler.h"
#include "engine/tween/TweenService.h"

namespace engine {

namespace {
uint64_t g_scenesMade = 0;
}  // namespace

Scene::Scene(const SceneContext& context, std::string name)
    : manager_(context.manager),
      id_(++g_scenesMade),
      name_(std::move(name)),
      uiTime_(context.uiTime),
      uiScheduler_(context.uiScheduler),
      uiTweens_(context.uiTweens),
      input_(context.input),
      renderers_(context.renderers),
      sprites_(context.sprites),
      clips_(context.clips),
      services_(context.services),
      random_(context.random),
      run_(context.run),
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

SceneSystem* Scene::system(const SceneSystemKey& key) const {
    for (const SystemSlot& s : systems_)
        if (s.key == &key) return s.system.get();
    return nullptr;
}

SceneSystem& Scene::addSystem(const SceneSystemKey& key, std::unique_ptr<SceneSystem> system) {
    if (SceneSystem* had = this->system(key)) return *had;
    systems_.push_back({&key, std::move(system)});
    return *systems_.back().system;
}

void Scene::runSystems() {
    if (paused()) return;
    // By index: a step may add a system (it then takes its first step in the next frame).
    const size_t n = systems_.size();
    for (size_t i = 0; i < n; ++i) systems_[i].system->fixedStep(clock_.deltaTime);
}

void Scene::registerComponent(Component* c) {
    if (c->wantsUpdate()) {
        c->updateSlot_ = int(updateList_.size());
        updateList_.push_back({c, false, false});
        markUpdateOn(size_t(c->updateSlot_), c->enabledCalled_);
        markUpdateUi(size_t(c->updateSlot_), c->timeMode() == TimeMode::Ui);
    }
    // A ticker stays registered for its whole life in this scene and is passed over while off.
    if (c->ticker_) addTicker(static_cast<FrameTicker*>(c));
}

void Scene::unregisterComponent(Component* c) {
    if (c->ticker_) removeTicker(static_cast<FrameTicker*>(c));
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
        auto bitsOf = [&](size_t word) {
            return onlyUi ? updatesOn_[word] & updatesUi_[word] : updatesOn_[word];
        };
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

void Scene::addTicker(FrameTicker* a) {
    if (a->tickSlot_ >= 0 && size_t(a->tickSlot_) < tickers_.size() &&
        tickers_[size_t(a->tickSlot_)].ticker == a)
        return;
    a->tickSlot_ = int(tickers_.size());
    tickers_.push_back({a, false, false});
    markTickerOn(size_t(a->tickSlot_), a->enabledCalled_);
    markTickerUi(size_t(a->tickSlot_), a->timeMode() == TimeMode::Ui);
}
void Scene::markTickerUi(size_t slot, bool ui) {
    tickers_[slot].ui = ui;
    size_t w = slot / 64;
    if (tickersUi_.size() <= w) tickersUi_.resize(w + 1, 0);
    uint64_t bit = uint64_t(1) << (slot % 64);
    tickersUi_[w] = ui ? (tickersUi_[w] | bit) : (tickersUi_[w] & ~bit);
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
    if (c->ticker_) {
        auto* t = static_cast<FrameTicker*>(c);
        if (t->tickSlot_ >= 0 && size_t(t->tickSlot_) < tickers_.size() &&
            tickers_[size_t(t->tickSlot_)].ticker == t)
            markTickerUi(size_t(t->tickSlot_), ui);
    }
}
void Scene::markTickerOn(size_t slot, bool on) {
    tickers_[slot].on = on;
    size_t w = slot / 64;
    if (tickersOn_.size() <= w) tickersOn_.resize(w + 1, 0);
    uint64_t bit = uint64_t(1) << (slot % 64);
    tickersOn_[w] = on ? (tickersOn_[w] | bit) : (tickersOn_[w] & ~bit);
}
void Scene::removeTicker(FrameTicker* a) {
    // Cleared, not erased: an animation event may remove an animator while they run.
    if (a->tickSlot_ >= 0 && size_t(a->tickSlot_) < tickers_.size() &&
        tickers_[size_t(a->tickSlot_)].ticker == a) {
        markTickerOn(size_t(a->tickSlot_), false);
        tickers_[size_t(a->tickSlot_)] = {};
        tickersDirty_ = true;
    }
    a->tickSlot_ = -1;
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

void Scene::setTickerOn(FrameTicker* a, bool on) {
    if (a->tickSlot_ >= 0 && size_t(a->tickSlot_) < tickers_.size() &&
        tickers_[size_t(a->tickSlot_)].ticker == a)
        markTickerOn(size_t(a->tickSlot_), on);
}

void Scene::runTickers(float uiDt) {
#ifndef NDEBUG
    // The flags follow onEnable and onDisable, so they say what isActiveAndEnabled() would.
    for (const TickerSlot& s : tickers_) assert(!s.ticker || s.on == s.ticker->isActiveAndEnabled());
#endif
    // In slot order, as before; an animation event may switch later animators on or off (or add
    // some), so the bits above the one just ticked are read again each time. While paused, only
    // the UI-time ones.
    const bool onlyUi = paused();
    const float gameDt = clock_.deltaTime;
    for (size_t w = 0; w < tickersOn_.size(); ++w) {
        auto bitsOf = [&](size_t word) {
            return onlyUi ? tickersOn_[word] & tickersUi_[word] : tickersOn_[word];
        };
        uint64_t bits = bitsOf(w);
        while (bits) {
            unsigned b = unsigned(std::countr_zero(bits));
            const TickerSlot& slot = tickers_[w * 64 + b];
            FrameTicker* a = slot.ticker;
            // The next one's memory is asked for while this one runs.
            if (uint64_t rest = bits & (bits - 1))
                __builtin_prefetch(tickers_[w * 64 + unsigned(std::countr_zero(rest))].ticker);
            if (a) a->frameTick(slot.ui ? uiDt : gameDt);
            bits = bitsOf(w) & ~((uint64_t(2) << b) - 1);
        }
    }
    if (tickersDirty_) {
        tickers_.erase(
            std::remove_if(tickers_.begin(), tickers_.end(), [](const TickerSlot& s) { return !s.ticker; }),
            tickers_.end());
        tickersOn_.assign((tickers_.size() + 63) / 64, 0);
        tickersUi_.assign((tickers_.size() + 63) / 64, 0);
        for (size_t i = 0; i < tickers_.size(); ++i) {
            tickers_[i].ticker->tickSlot_ = int(i);
            markTickerOn(i, tickers_[i].on);
            markTickerUi(i, tickers_[i].ui);
        }
        tickersDirty_ = false;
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
        ++destroyCount_;
    }
    for (size_t r = 0; r < count; ++r) {
        Transform* t = roots[r]->transform();
        if (t->parent_) {
            auto& c = t->parent_->children_;
            c.erase(std::find(c.begin(), c.end(), t));
            t->parent_ = nullptr;
            if (!t->chainStale_) t->markChainStale();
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
    tickers_.clear();
    tickersOn_.clear();
    tickersUi_.clear();
    systems_.clear();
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
