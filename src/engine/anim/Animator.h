#pragma once
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/scene/FrameTicker.h"

namespace engine {

// Plays named states (clips) on its object and the objects below it. The runtime ticks every
// animator after the tweens; an animator that is disabled, or whose object is inactive, poses
// nothing and its clip stands still.
//
// - play(name) starts a state from its start; request(name) does the same unless that state is
//   already the current one, which then runs on undisturbed.
// - A clip that does not loop holds its last pose when it ends (or goes on to its `then` state).
//   While enabled, the animator writes its clip's pose every frame, so code that poses the rig
//   itself disables the animator first.
// - Enabling the animator again (or reactivating its object) restarts the default state, as in
//   the engines we learn from, unless keepStateOnDisable is set.
// - Events fire once per pass in time order, also when a frame jumps over them; a looping clip
//   fires them on every loop. An event that starts another state ends the old clip's frame there.
// - Paths are looked up when a state starts, and again only after objects have been destroyed.
class Animator : public FrameTicker {
  public:
    // Adds a state; a clip with the name of an existing state replaces it.
    void addClip(AnimationClip clip);
    bool hasState(std::string_view name) const { return indexOf(name) >= 0; }
    const AnimationClip* clip(std::string_view name) const;

    // The state played when the animator is enabled, and at once if nothing plays yet.
    void setDefaultState(std::string name);
    const std::string& defaultState() const { return default_; }
    void setKeepStateOnDisable(bool keep) { keepStateOnDisable_ = keep; }

    // From the start (or from a share of its length). An unknown name is reported once and
    // leaves the current state playing.
    void play(std::string_view name, float normalizedTime = 0.f);
    // Starts the state only if it is not the current one.
    void request(std::string_view name);

    // The current clip's name; empty before anything played.
    const std::string& currentClipName() const;
    bool isCurrent(std::string_view name) const { return current_ >= 0 && currentClipName() == name; }
    // Seconds into the current pass of the current clip.
    float time() const;
    // Share of the current pass done: 0 to 1 (1 once a clip that does not loop has ended).
    float normalizedTime() const;
    // A state is current and still moving: looping, or not at its end yet.
    bool isPlaying() const;

    void setSpeed(float speed) { speed_ = speed > 0.f ? speed : 0.f; }
    float speed() const { return speed_; }

    // Frame step, called by the scene.
    void tick(float dt);

  protected:
    void onEnable() override;
    void onDisable() override;
    void frameTick(float dt) override;

  private:
    struct Binding {
        GameObject* object = nullptr;
        void* target = nullptr;  // what a custom track drives: the object or one of its components
    };
    // A part a pose sets and how it tells that it was set since: its transform's stamp, or the
    // custom target's change count; `seen` is that when the last standing pose ended.
    struct Watch {
        const Transform* transform = nullptr;
        const uint32_t* changes = nullptr;
        uint64_t seen = 0;
        uint64_t now() const { return changes ? uint64_t(*changes) : transform->stamp(); }
    };
    int indexOf(std::string_view name) const;
    // Named apart from Component::start, which it would hide.
    void startState(int index, float normalizedTime);
    void bind();
    // At `t` seconds into the current pass; `standing` when the clip's clock stands there (a clip
    // held at its end, a speed of 0), so that the next frame may find the pose still in place.
    void pose(float t, bool standing);
    // The last pose was at `t`, of this play, and no part it drives has been set since: posing
    // again would write nothing (a clip holding its end, a paused clock).
    bool stillPosed(float t) const;
    // tick() for an animator known to be on (the scene's flag for it says so).
    void advance(float dt);
    // Fires the events between two times of the current clip; false if one of them started
    // another state or switched the animator off.
    bool fireEvents(double from, double to, bool includeFrom);
    bool fire(const AnimationEvent& e);
    bool interrupted(uint64_t playCount) const { return playCount != playCount_ || !isActiveAndEnabled(); }

    std::deque<AnimationClip> clips_;  // a deque: a clip stays put while its events run
    int current_ = -1;
    const AnimationClip* cur_ = nullptr;  // &clips_[current_] (deque elements stay put)
    double time_ = 0.0;   // into the current clip; a looping clip's time keeps growing over passes
    bool fresh_ = false;  // just started: events at the start time fire on the next tick
    float speed_ = 1.f;
    std::string default_;
    bool keepStateOnDisable_ = false;
    uint64_t playCount_ = 0;
    std::vector<Binding> bound_;
    uint64_t boundAt_ = 0;  // Scene::destroyCount() when bound_ was filled
    bool boundValid_ = false;
    // Every bound track can tell whether its part was set since the last pose (transform tracks
    // by the stamp, custom ones by their target's change count; activation tracks cannot).
    bool watchable_ = false;
    std::vector<Watch> watches_;  // one per bound track, when watchable_
    bool posed_ = false;          // the last pose ran to its end; posedAt_ and posedPlay_ say which it was
    uint32_t posedAt_ = 0;        // bits of its time
    uint64_t posedPlay_ = 0;
    std::vector<std::string> reportedUnknown_;
};

}  // namespace engine
