#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Time.h"
#include "engine/scene/SceneSystem.h"

namespace engine {

class GameObject;
class Component;
class FrameTicker;
class Scheduler;
class TweenService;
class SceneManager;
class Input;
class RenderRegistry;
class SpriteRegistry;
class AudioClips;
class Random;
struct Services;

// What a scene may ask of the run it belongs to (the runtime answers): to end the run, and the
// frame rate the window should aim to show.
class RunControl {
  public:
    virtual void quit() = 0;
    virtual void setTargetFrameRate(int framesPerSecond) = 0;

  protected:
    ~RunControl() = default;
};

// What a scene is handed when it is made: the manager it belongs to, the UI clock with its
// queue and tweens, and the services of its run (the runtime's, shared by every scene of the run
// and by no other run): the input, the renderers and cameras, the sprites, the clips and the
// platform services the app lends. The scene only hands them on.
struct SceneContext {
    SceneManager* manager = nullptr;
    const Time* uiTime = nullptr;
    Scheduler* uiScheduler = nullptr;
    TweenService* uiTweens = nullptr;
    Input* input = nullptr;
    RenderRegistry* renderers = nullptr;
    SpriteRegistry* sprites = nullptr;
    AudioClips* clips = nullptr;
    const Services* services = nullptr;
    Random* random = nullptr;  // the run's seeded draws
    RunControl* run = nullptr;
};

// A scene owns its objects (in creation order), its systems (the physics world) and its game time: a clock
// scaled by the scene's time scale, with the queue of routines and named calls and the tweens
// that run on it. The unscaled UI-time queue and tweens are the runtime's, handed to the scene.
class Scene {
  public:
    Scene(const SceneContext& context, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    // A number no other scene of this run has had: a scene made where a freed one was (the same
    // address) is still told apart by it.
    uint64_t id() const { return id_; }
    SceneManager* manager() const { return manager_; }
    // The run's pointer and keys, for the components that take them (canvases, input surfaces);
    // null in a scene made without one.
    Input* input() const { return input_; }
    // The run's renderers and cameras, where renderers list themselves to be drawn; null in a
    // scene made without one (nothing of it is drawn).
    RenderRegistry* renderers() const { return renderers_; }
    // The run's sprites and clips by key (engine::loadSprite, engine::loadClip), and the platform
    // services lent to the run (audio device, store, vibrator...); null in a scene made without.
    SpriteRegistry* sprites() const { return sprites_; }
    AudioClips* clips() const { return clips_; }
    const Services* services() const { return services_; }
    // The run's seeded draws and what the scene may ask of its run; null in a scene made without.
    Random* random() const { return random_; }
    RunControl* run() const { return run_; }

    GameObject* createObject(std::string name, GameObject* parent = nullptr);
    // The first object with this name (roots first, then any depth).
    GameObject* find(std::string_view name) const;
    std::vector<GameObject*> findWithTag(std::string_view tag) const;
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    size_t objectCount() const { return objects_.size(); }

    // The scene's system of this kind, or null (see SceneSystem: the physics world is found
    // with PhysicsWorld::of(scene)). Adding a kind the scene already has keeps the first.
    SceneSystem* system(const SceneSystemKey& key) const;
    SceneSystem& addSystem(const SceneSystemKey& key, std::unique_ptr<SceneSystem> system);

    // Game time. At scale 0 the scene is paused: its physics, game-time updates, routines,
    // named calls, tweens and animators stand still (and cost nothing) while objects in
    // TimeMode::Ui go on. Other scales slow down or speed up the game; a change takes effect from
    // the next step. Negative or not-a-number scales count as 0.
    void setTimeScale(float scale);
    float timeScale() const { return clock_.scale; }
    bool paused() const { return clock_.scale == 0.f; }
    const SceneClock& clock() const { return clock_; }
    const Time& uiTime() const { return *uiTime_; }
    Scheduler& scheduler() { return *scheduler_; }  // game time
    TweenService& tweens() { return *tweens_; }     // game time
    Scheduler& uiScheduler() { return *uiScheduler_; }
    TweenService& uiTweens() { return *uiTweens_; }
    Scheduler& scheduler(TimeMode m) { return m == TimeMode::Ui ? *uiScheduler_ : *scheduler_; }
    TweenService& tweens(TimeMode m) { return m == TimeMode::Ui ? *uiTweens_ : *tweens_; }

    // Frame steps, called by the runtime in its fixed order.
    void advanceClock(int64_t frame);
    void runStarts();
    void runSystems();  // physics: one fixed step of game time, unless paused
    void runUpdates();
    void runDue();
    void runTweens();
    // The frame tickers (animators): game-time ones step by the scene's game time, UI-time ones
    // by `uiDt`.
    void runTickers(float uiDt);
    void flushDestroyed();

    // A ticker tells when it is switched on and off (onEnable / onDisable), so that the frame
    // loop passes over the switched-off ones (pooled objects) without touching them.
    void setTickerOn(FrameTicker* t, bool on);
    // The component's object changed its time mode.
    void timeModeChanged(Component* c);

    // Objects destroyed so far in this run, in any scene: a pointer cached into a hierarchy
    // (an animator's bound parts) must be looked up again once this has moved.
    static uint64_t destroyCount() { return destroyCount_; }

    // Destroys every object now (the scene is being unloaded).
    void clear();

  private:
    static inline uint64_t destroyCount_ = 0;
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

    SceneManager* manager_;
    uint64_t id_;
    std::string name_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    // Components that take update(), with whether each is on (between its onEnable and
    // onDisable), so that the frame loop passes over pooled ones without touching them.
    struct UpdateSlot {
        Component* component = nullptr;
        bool on = false;
        bool ui = false;  // runs in UI time, so also while the scene is paused
    };
    std::vector<UpdateSlot> updateList_;
    std::vector<uint64_t> updatesOn_;  // the slots' `on` flags as bits, as for the tickers
    std::vector<uint64_t> updatesUi_;  // and their `ui` flags
    void setUpdateOn(Component* c, bool on);
    void markUpdateOn(size_t slot, bool on);
    void markUpdateUi(size_t slot, bool ui);
    std::vector<Component*> startQueue_;
    std::vector<GameObject*> destroyQueue_;
    void addTicker(FrameTicker* t);
    void removeTicker(FrameTicker* t);
    struct TickerSlot {
        FrameTicker* ticker = nullptr;
        bool on = false;  // between its onEnable and onDisable
        bool ui = false;
    };
    std::vector<TickerSlot> tickers_;
    // The slots' `on` flags as bits, 64 to a word: the frame loop finds the tickers that are on
    // without walking past the many that are off.
    std::vector<uint64_t> tickersOn_;
    void markTickerOn(size_t slot, bool on);
    std::vector<uint64_t> tickersUi_;
    void markTickerUi(size_t slot, bool ui);
    struct SystemSlot {
        const SceneSystemKey* key = nullptr;
        std::unique_ptr<SceneSystem> system;
    };
    std::vector<SystemSlot> systems_;
    SceneClock clock_;
    const Time* uiTime_;
    Scheduler* uiScheduler_;
    TweenService* uiTweens_;
    Input* input_;
    RenderRegistry* renderers_;
    SpriteRegistry* sprites_;
    AudioClips* clips_;
    const Services* services_;
    Random* random_;
    RunControl* run_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<TweenService> tweens_;
    bool updateListDirty_ = false;
    bool tickersDirty_ = false;
};

}  // namespace engine
