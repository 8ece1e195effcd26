#pragma once
#include <concepts>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"

namespace engine {

// What a track keys on its object. Positions, rotation and scale are local to the parent.
enum class Prop : uint8_t {
    PositionX,
    PositionY,
    Rotation,  // degrees about z
    ScaleX,
    ScaleY,
    Scale,   // x and y together, for pops
    Active,  // the object's own active flag: on at values of 0.5 and above; never blended
    Custom,  // a setter of the author's (colour, alpha, fill of another module's component)
};

struct Keyframe {
    float time;
    float value;
};

// One keyed property of one object of the animated hierarchy, found by its path of names from
// the animator's object ("arm/hand"; empty for the animator's object itself). Values blend
// linearly between keys and hold the first and last key's value outside them.
class AnimationTrack {
  public:
    // Keys may come in any order; a key at the time of an existing one replaces it.
    AnimationTrack& key(float time, float value);
    // Holds each key's value until the next key instead of blending (sprite swaps, flags).
    AnimationTrack& stepped();

    float sample(float time) const;
    const std::string& path() const { return path_; }
    Prop prop() const { return prop_; }
    const std::vector<Keyframe>& keys() const { return keys_; }

  private:
    friend class AnimationClip;
    friend class Animator;
    std::string path_;
    Prop prop_ = Prop::Custom;
    bool stepped_ = false;
    mutable bool reportedMissing_ = false;
    std::vector<Keyframe> keys_;
    // The first and last keys, kept beside the track: a clip holding its end pose, or a track of
    // one value, is sampled without reaching into the key list.
    Keyframe first_{0.f, 0.f}, last_{0.f, 0.f};
    // The key after the last time sampled: a clip plays forward, so the next sample is most often
    // in the same gap and needs no search.
    mutable size_t hint_ = 1;
    // Custom tracks: what to drive on the object, found once when the clip starts, and its setter.
    std::function<void*(GameObject*)> resolve_;
    std::function<void(void*, float)> set_;
    // The driven component's change count (see track<T>), when it keeps one.
    const uint32_t* (*watch_)(void*) = nullptr;
};

// Something that happens once per pass of a clip at its time: a call bound by name on the
// components of the animator's object (Component::bindCall), or a function.
struct AnimationEvent {
    float time = 0.f;
    std::string callName;
    std::function<void()> fn;
    mutable bool reportedNoReceiver = false;
};

// A named state of an animator, authored in code:
//   AnimationClip clip("hitHead", 0.4f, /*loop*/ false);
//   clip.track("head", Prop::Rotation).key(0, 0).key(0.1f, -20).key(0.4f, 0);
//   clip.event(0.2f, "onHit");
//   clip.then("Idle");
//   animator->addClip(std::move(clip));
class AnimationClip {
  public:
    AnimationClip(std::string name, float length, bool loop = false);

    // A track of the object at `path`. The reference stays valid while more tracks are added.
    AnimationTrack& track(std::string path, Prop prop);
    // A custom track: `set` gets the object at `path` and the keyed value every frame.
    AnimationTrack& track(std::string path, std::function<void(GameObject*, float)> set);
    // A custom track on a component of type T of the object at `path`, looked up once when the
    // clip starts rather than every frame:
    //   clip.track<SpriteRenderer>("body", [](SpriteRenderer& s, float a) { ... }).key(0, 1).key(1, 0);
    // The setter is kept as it is given (a lambda, a function, a std::function), so that a plain
    // lambda costs one call per frame and no heap.
    // A T that counts calls of its setters (`const uint32_t* changeCounter() const`) lets an
    // animator holding a still pose skip the setter while the count says nobody else has set
    // anything since; the setter must then only set (the same value twice is the same as once).
    template <typename T, typename F>
    AnimationTrack& track(std::string path, F set) {
        AnimationTrack& t = addTrack(std::move(path), Prop::Custom);
        t.resolve_ = [](GameObject* o) -> void* { return o->getComponent<T>(); };
        t.set_ = [set = std::move(set)](void* c, float v) { set(*static_cast<T*>(c), v); };
        if constexpr (requires(const T& c) {
                          { c.changeCounter() } -> std::convertible_to<const uint32_t*>;
                      })
            t.watch_ = [](void* c) -> const uint32_t* { return static_cast<T*>(c)->changeCounter(); };
        return t;
    }

    // Times are clamped into the clip. Events at one time fire in the order they were added.
    AnimationClip& event(float time, std::string callName);
    AnimationClip& event(float time, std::function<void()> fn);
    // When this clip (not looping) ends, the animator goes on to this state.
    AnimationClip& then(std::string nextState);

    const std::string& name() const { return name_; }
    float length() const { return length_; }
    bool loop() const { return loop_; }
    const std::string& next() const { return next_; }
    const std::deque<AnimationTrack>& tracks() const { return tracks_; }
    const std::vector<AnimationEvent>& events() const { return events_; }

  private:
    AnimationTrack& addTrack(std::string path, Prop prop);
    void addEvent(AnimationEvent e);
    std::string name_;
    float length_;
    bool loop_;
    std::string next_;
    std::deque<AnimationTrack> tracks_;
    std::vector<AnimationEvent> events_;  // by time
};

}  // namespace engine
