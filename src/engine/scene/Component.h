#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Time.h"
#include "engine/sched/CallTarget.h"

namespace engine {

class GameObject;
class Transform;
class Collider2D;
class Scene;
class Runtime;
struct Routine;
struct Collision2D;
class Scheduler;
class TweenService;
class Random;

// A scripted behaviour attached to a scene object. The runtime calls, in this order of a life:
//   awake()        once, on creation (or on the first activation if created inactive)
//   onEnable()     whenever the component becomes active in the hierarchy
//   start()        once, before the first frame it is active in
//   update()       every frame while active
//   onDisable()    whenever it stops being active; its timed routines end here
//   onTriggerEnter2D / onCollisionEnter2D   after the physics step that began the contact
class Component : public CallTarget {
  public:
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject* gameObject() const { return owner_; }
    // Defined in GameObject.h (inline: the frame loop asks these of every component).
    inline Transform* transform() const;
    inline Scene* scene() const;
    bool enabled() const { return enabled_; }
    void setEnabled(bool e);
    // Active in the hierarchy and enabled.
    inline bool isActiveAndEnabled() const;

    // The clock it runs on: its object's time mode (GameObject::setTimeMode).
    inline TimeMode timeMode() const;
    // Seconds of the current step on that clock: the scene's scaled step in game time (0 while
    // paused), the fixed step in UI time.
    float deltaTime() const;
    // Seconds on that clock.
    double time() const;
    // The tweens that run on that clock; tweens made here pause with the scene or not, as the
    // component does.
    TweenService& tweens() const;
    // The run's seeded draws (a scene made without a run has none: a programmer error).
    Random& random() const;

    // Timed routines belong to this component and end when its object is deactivated.
    void startCoroutine(Routine routine);
    void stopAllCoroutines();

    // Calls scheduled by method name: bind a name to a member once, then invoke it later.
    // They survive deactivation and end only by cancelInvoke with the same name.
    void bindCall(std::string name, std::function<void()> fn);
    void invoke(std::string_view name, float delaySeconds);
    void cancelInvoke(std::string_view name);
    void cancelInvoke();  // every pending named call of this component
    bool isInvoking(std::string_view name) const;
    bool callBound(std::string_view name) override;  // runs the bound call now; false if no such name

    // Stable id of this component for handles (never reused within a run).
    uint64_t id() const { return id_; }

  protected:
    Component();
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onTriggerEnter2D(Collider2D* /*other*/) {}
    virtual void onCollisionEnter2D(const Collision2D& /*collision*/) {}
    // Engine components that need a per-frame hook without being a game behaviour override this
    // to say they do not take update() (saves the call for renderers and colliders).
    virtual bool wantsUpdate() const { return true; }

  private:
    friend class GameObject;
    friend class Scene;
    friend class Runtime;
    friend class ContactDispatch;
    friend class FrameTicker;
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;    // onEnable has run without a matching onDisable
    int updateSlot_ = -1;           // in its scene's update list
    bool startedRoutines_ = false;  // startCoroutine was called at least once
    void setEnabledCalled(bool on);
    bool inStartQueue_ = false;
    bool ticker_ = false;  // a FrameTicker, stepped by its scene's list of tickers
    uint64_t id_ = 0;
    std::vector<std::pair<std::string, std::function<void()>>> calls_;
};

}  // namespace engine

// The inline accessors of Component need the whole GameObject.
#include "engine/scene/GameObject.h"  // IWYU pragma: export
