/*
 * Builds clips as time-ordered lists of keys and events, and works out a track's value at a given
 * time. Authoring calls return the track or clip so they chain; each insertion keeps its list
 * sorted, which sampling and the animator's event loop rely on.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

namespace engine {

AnimationTrack& AnimationTrack::key(float time, float value) {
    time = std::max(0.f, time);
    auto it = std::lower_bound(keys_.begin(), keys_.end(), time,
                               [](const Keyframe& k, float t) { return k.time < t; });
    if (it != keys_.end() && it->time == time)
        it->value = value;
    else
        keys_.insert(it, Keyframe{time, value});
    // Refreshed on every call, since a key may land at either end or replace it; sample() answers
    // from these copies outside the keyed range.
    first_ = keys_.front();
    last_ = keys_.back();
    return *this;
}

AnimationTrack& AnimationTrack::stepped() {
    stepped_ = true;
    return *this;
}

float AnimationTrack::sample(float time) const {
    if (keys_.empty()) return 0.f;
    if (time <= first_.time) return first_.value;
    if (time >= last_.time) return last_.value;
    // The first key after `time` (key times are distinct and sorted).
    size_t i = hint_;
    // The remembered index may be stale after a jump in time or a new key, so its gap is checked
    // first. The end checks above guarantee two keys, so i lies between 1 and size - 1.
    if (!(i > 0 && i < keys_.size() && keys_[i - 1].time <= time && time < keys_[i].time)) {
        i = size_t(std::upper_bound(keys_.begin(), keys_.end(), time,
                                    [](float t, const Keyframe& k) { return t < k.time; }) -
                   keys_.begin());
        hint_ = i;
    }
    const Keyframe& b = keys_[i];
    const Keyframe& a = keys_[i - 1];
    if (stepped_ || prop_ == Prop::Active) return a.value;
    // Distinct key times keep the divisor above zero. Keys (0, 0) and (0.1, -20) sampled at 0.05
    // give u = 0.5 and the value -10.
    float u = (time - a.time) / (b.time - a.time);
    return a.value + (b.value - a.value) * u;
}

// A negative length becomes 0, so addEvent() can clamp between 0 and it.
AnimationClip::AnimationClip(std::string name, float length, bool loop)
    : name_(std::move(name)), length_(std::max(0.f, length)), loop_(loop) {}

AnimationTrack& AnimationClip::addTrack(std::string path, Prop prop) {
    AnimationTrack& t = tracks_.emplace_back();
    t.path_ = std::move(path);
    t.prop_ = prop;
    return t;
}

AnimationTrack& AnimationClip::track(std::string path, Prop prop) { return addTrack(std::move(path), prop); }

AnimationTrack& AnimationClip::track(std::string path, std::function<void(GameObject*, float)> set) {
    AnimationTrack& t = addTrack(std::move(path), Prop::Custom);
    t.resolve_ = [](GameObject* o) -> void* { return o; };
    t.set_ = [set = std::move(set)](void* o, float v) { set(static_cast<GameObject*>(o), v); };
    return t;
}

void AnimationClip::addEvent(AnimationEvent e) {
    e.time = std::clamp(e.time, 0.f, length_);
    // Lands after events of equal time: in a clip of 0.4 s, an event at 0.9 is clamped to 0.4 and
    // goes last.
    auto it = std::upper_bound(events_.begin(), events_.end(), e.time,
                               [](float t, const AnimationEvent& x) { return t < x.time; });
    events_.insert(it, std::move(e));
}

AnimationClip& AnimationClip::event(float time, std::string callName) {
    AnimationEvent e;
    e.time = time;
    e.callName = std::move(callName);
    addEvent(std::move(e));
    return *this;
}

AnimationClip& AnimationClip::event(float time, std::function<void()> fn) {
    AnimationEvent e;
    e.time = time;
    e.fn = std::move(fn);
    addEvent(std::move(e));
    return *this;
}

AnimationClip& AnimationClip::then(std::string nextState) {
    next_ = std::move(nextState);
    return *this;
}

}  // namespace engine
