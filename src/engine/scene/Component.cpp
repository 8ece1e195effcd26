#include "engine/scene/Component.h"

#include <cassert>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/sched/Scheduler.h"

namespace engine {
namespace {
uint64_t g_componentIds = 0;
}

Component::Component() : id_(++g_componentIds) {}

Component::~Component() = default;

void Component::setEnabledCalled(bool on) {
    enabledCalled_ = on;
    // A slot of -1 means the component isn't in the scene's update list, so there is nothing to
    // switch.
    if (updateSlot_ >= 0 && owner_ && owner_->scene()) owner_->scene()->setUpdateOn(this, on);
}

void Component::setEnabled(bool e) {
    if (enabled_ == e) return;
    enabled_ = e;
    // While the object is inactive or not yet awake, the new flag is stored but no hook runs here.
    if (!owner_ || !owner_->activeInHierarchy() || !awoken_) return;
    if (e) {
        // Marked before the hook runs, so an onEnable that disables its own component still gets
        // the matching onDisable.
        setEnabledCalled(true);
        onEnable();
        if (!started_) owner_->scene()->queueStart(this);
    } else if (enabledCalled_) {
        setEnabledCalled(false);
        onDisable();
        stopAllCoroutines();
    }
}

void Component::startCoroutine(Routine routine) {
    if (!isActiveAndEnabled()) {
        Log::error("Coroutine couldn't be started because the game object '{}' is inactive", owner_->name());
        return;  // the routine's frame is destroyed with `routine`
    }
    startedRoutines_ = true;
    scene()->scheduler(timeMode()).start(this, std::move(routine));
}

float Component::deltaTime() const {
    return timeMode() == TimeMode::Ui ? scene()->uiTime().deltaTime : scene()->clock().deltaTime;
}

double Component::time() const {
    return timeMode() == TimeMode::Ui ? scene()->uiTime().time : scene()->clock().time;
}

TweenService& Component::tweens() const { return scene()->tweens(timeMode()); }

Random& Component::random() const {
    assert(scene()->random() && "a scene made without a run has no random draws");
    return *scene()->random();
}

void Component::stopAllCoroutines() {
    // Most components never start a routine: they need no search through the scheduler when
    // their object is switched off (pooled objects are, all the time).
    if (!startedRoutines_ || !owner_) return;
    scene()->scheduler().stopRoutines(this);
    scene()->uiScheduler().stopRoutines(this);
}

void Component::bindCall(std::string name, std::function<void()> fn) {
    for (auto& [n, f] : calls_)
        if (n == name) {
            // callBound looks the function up by name when it runs, so rebinding also changes what
            // later calls of that name do.
            f = std::move(fn);
            return;
        }
    calls_.emplace_back(std::move(name), std::move(fn));
}

void Component::invoke(std::string_view name, float delaySeconds) {
    bool bound = false;
    for (auto& c : calls_)
        if (c.first == name) bound = true;
    if (!bound) {
        Log::error("Invoke: no method named \"{}\" on '{}'", std::string(name),
                   owner_ ? owner_->name() : "?");
        return;
    }
    Scheduler& s = scene()->scheduler(timeMode());
    s.invoke(this, name, s.now() + double(std::max(0.f, delaySeconds)));
}

void Component::cancelInvoke(std::string_view name) {
    if (!owner_) return;
    scene()->scheduler().cancelInvoke(this, name);
    scene()->uiScheduler().cancelInvoke(this, name);
}
void Component::cancelInvoke() {
    if (!owner_) return;
    scene()->scheduler().cancelAllInvokes(this);
    scene()->uiScheduler().cancelAllInvokes(this);
}
bool Component::isInvoking(std::string_view name) const {
    return owner_ &&
           (scene()->scheduler().isInvoking(this, name) || scene()->uiScheduler().isInvoking(this, name));
}

bool Component::callBound(std::string_view name) {
    for (auto& c : calls_)
        if (c.first == name) {
            // Copy: the call may rebind or destroy the table it lives in.
            auto fn = c.second;
            fn();
            // Returns at once: the loop's iterators may no longer be valid after the call.
            return true;
        }
    return false;
}

}  // namespace engine
