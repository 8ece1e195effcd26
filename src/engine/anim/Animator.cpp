#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FloatBits.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {
const std::string kNoClip;
// `then` states entered within one tick; clips of zero length chained in a ring stop here.
constexpr int kMaxChain = 8;
// Loops of one clip fired within one tick: only a frame far longer than the clip gets near this.
constexpr int64_t kMaxPasses = 1000;

// std::fmod(t, len) for a time t >= 0 and a clip's length (a float, so 24 significant bits),
// without the library call: q * len is then exact in double for q < 2^29, and so is t - q * len
// once q is the whole number of passes, which is the value fmod gives.
double timeInPass(double t, double len) {
    if (!(t >= 0.0 && t < len * 536870912.0)) return std::fmod(t, len);
    const double q = double(int64_t(t / len));
    double r = t - q * len;
    // The division may round across a pass boundary.
    if (r < 0.0)
        r = t - (q - 1.0) * len;
    else if (r >= len)
        r = t - (q + 1.0) * len;
    return r;
}
}  // namespace

int Animator::indexOf(std::string_view name) const {
    for (size_t i = 0; i < clips_.size(); ++i)
        if (clips_[i].name() == name) return int(i);
    return -1;
}

const AnimationClip* Animator::clip(std::string_view name) const {
    int i = indexOf(name);
    return i >= 0 ? &clips_[size_t(i)] : nullptr;
}

void Animator::addClip(AnimationClip clip) {
    // Replacing a clip from inside one of its own events is not supported: the event is in it.
    int i = indexOf(clip.name());
    if (i >= 0) {
        clips_[size_t(i)] = std::move(clip);
        // The new clip takes the same index and the clock keeps running, but the bindings were
        // made for the old tracks. Clearing boundValid_ makes the next pose() bind again, and the
        // new count stops a pose still walking the old clip.
        if (i == current_) {
            boundValid_ = false;
            ++playCount_;
        }
    } else {
        clips_.push_back(std::move(clip));
        i = int(clips_.size()) - 1;
    }
    // The default may be named before its clip is added; it then starts here. A state already
    // current is left alone.
    if (current_ < 0 && clips_[size_t(i)].name() == default_ && isActiveAndEnabled()) startState(i, 0.f);
}

void Animator::setDefaultState(std::string name) {
    default_ = std::move(name);
    int i = indexOf(default_);
    if (current_ < 0 && i >= 0 && isActiveAndEnabled()) startState(i, 0.f);
}

void Animator::onEnable() {
    FrameTicker::onEnable();
    int i = default_.empty() ? -1 : indexOf(default_);
    // Restarts the default from its beginning, unless the animator keeps its state and has one;
    // then the clip goes on from the time it had reached.
    if (i >= 0 && (!keepStateOnDisable_ || current_ < 0)) startState(i, 0.f);
}

void Animator::onDisable() { FrameTicker::onDisable(); }

// Restarts the state even if it is already current; request() is the variant that leaves a current
// one running. An unknown name is logged once per animator and changes nothing.
void Animator::play(std::string_view name, float normalizedTime) {
    int i = indexOf(name);
    if (i < 0) {
        if (std::find(reportedUnknown_.begin(), reportedUnknown_.end(), name) == reportedUnknown_.end()) {
            reportedUnknown_.emplace_back(name);
            Log::error("Animator on '{}' has no state named \"{}\"", gameObject()->name(), std::string(name));
        }
        return;
    }
    startState(i, normalizedTime);
}

void Animator::request(std::string_view name) {
    if (isCurrent(name)) return;
    play(name);
}

// Only sets the clock and the bindings; the first values are written by the next advance(). The
// start is clamped to the clip, so 0.5 on a clip of 0.4 seconds begins at 0.2.
void Animator::startState(int index, float normalizedTime) {
    current_ = index;
    cur_ = &clips_[size_t(index)];
    const AnimationClip& c = *cur_;
    time_ = double(std::clamp(normalizedTime, 0.f, 1.f)) * double(c.length());
    // Lets the first advance fire events lying exactly at the start time, such as one at 0, which
    // the half-open interval in fireEvents() would leave out.
    fresh_ = true;
    ++playCount_;
    bind();
}

const std::string& Animator::currentClipName() const {
    return current_ >= 0 ? clips_[size_t(current_)].name() : kNoClip;
}

float Animator::time() const {
    if (current_ < 0) return 0.f;
    const AnimationClip& c = clips_[size_t(current_)];
    double len = c.length();
    // A looping clip's clock is not wrapped when stored, because fireEvents() needs it to tell
    // passes apart. With a length of 0.4, a clock of 1.0 reads as 0.2.
    if (c.loop() && len > 0) return float(std::fmod(time_, len));
    return float(std::min(time_, len));
}

float Animator::normalizedTime() const {
    if (current_ < 0) return 0.f;
    float len = clips_[size_t(current_)].length();
    // A clip of zero length counts as finished, which also avoids dividing by zero.
    return len > 0.f ? time() / len : 1.f;
}

bool Animator::isPlaying() const {
    if (current_ < 0) return false;
    const AnimationClip& c = clips_[size_t(current_)];
    return (c.loop() && c.length() > 0) || time_ < double(c.length());
}

void Animator::bind() {
    const AnimationClip& c = clips_[size_t(current_)];
    bound_.resize(c.tracks().size());
    watchable_ = true;
    posed_ = false;
    watches_.clear();
    for (size_t i = 0; i < c.tracks().size(); ++i) {
        const AnimationTrack& t = c.tracks()[i];
        Binding b;
        b.object = t.path().empty() ? gameObject() : gameObject()->find(t.path());
        if (b.object && t.resolve_) {
            b.target = t.resolve_(b.object);
            if (!b.target) b.object = nullptr;
        }
        if (b.object && !t.keys().empty()) {
            Watch w;
            w.transform = b.object->transform();
            if (t.prop() == Prop::Custom) w.changes = t.watch_ ? t.watch_(b.target) : nullptr;
            if (t.prop() == Prop::Active || (t.prop() == Prop::Custom && !w.changes)) watchable_ = false;
            watches_.push_back(w);
        }
        if (!b.object && !t.reportedMissing_) {
            t.reportedMissing_ = true;
            Log::error("Animator on '{}': state \"{}\" keys \"{}\", which is missing", gameObject()->name(),
                       c.name(), t.path());
        }
        bound_[i] = b;
    }
    if (!watchable_) watches_.clear();
    boundAt_ = Scene::destroyCount();
    boundValid_ = true;
}

bool Animator::stillPosed(float t) const {
    if (!posed_ || posedPlay_ != playCount_ || posedAt_ != floatBits(t)) return false;
    for (const Watch& w : watches_)
        if (w.now() != w.seen) return false;
    return true;
}

void Animator::pose(float t, bool standing) {
    if (!boundValid_ || boundAt_ != Scene::destroyCount()) bind();
    // Sampling the same time again gives the same values, which the parts still have: nothing
    // to write. Anything that set a part since (an aim, a ragdoll, a tint by code) poses afresh.
    if (posed_ && stillPosed(t)) return;
    posed_ = false;
    const AnimationClip& c = *cur_;
    uint64_t pc = playCount_;
    // A value a transform already has is not written again: the transform (and the bodies below
    // it) then keeps its stamp and needs no new sync with the physics.
    const Binding* b = bound_.data();
    for (auto tr = c.tracks().begin(), end = c.tracks().end(); tr != end; ++tr, ++b) {
        if (!b->object || tr->keys().empty()) continue;
        float v = tr->sample(t);
        Transform* x = b->object->transform();
        switch (tr->prop()) {
            case Prop::PositionX: {
                Vec3 p = x->localPosition();
                if (p.x == v) break;
                p.x = v;
                x->setLocalPosition(p);
                break;
            }
            case Prop::PositionY: {
                Vec3 p = x->localPosition();
                if (p.y == v) break;
                p.y = v;
                x->setLocalPosition(p);
                break;
            }
            case Prop::Rotation:
                if (x->localRotation() != v) x->setLocalRotation(v);
                break;
            case Prop::ScaleX: {
                Vec3 s = x->localScale();
                if (s.x == v) break;
                s.x = v;
                x->setLocalScale(s);
                break;
            }
            case Prop::ScaleY: {
                Vec3 s = x->localScale();
                if (s.y == v) break;
                s.y = v;
                x->setLocalScale(s);
                break;
            }
            case Prop::Scale: {
                Vec3 s = x->localScale();
                if (s.x == v && s.y == v) break;
                s.x = v;
                s.y = v;
                x->setLocalScale(s);
                break;
            }
            case Prop::Active: {
                // Activation runs game callbacks, which may start another state.
                GameObject* o = b->object;
                o->setActive(v >= 0.5f);
                if (playCount_ != pc) return;
                break;
            }
            case Prop::Custom:
                if (tr->set_) tr->set_(b->target, v);
                if (playCount_ != pc) return;
                break;
        }
    }
    if (!watchable_ || !standing) return;
    for (Watch& w : watches_) w.seen = w.now();
    posed_ = true;
    posedAt_ = floatBits(t);
    posedPlay_ = playCount_;
}

// A function takes precedence over a call name. A named call goes to each component in turn, not
// just the first that accepts it, and is logged once if none does.
bool Animator::fire(const AnimationEvent& e) {
    if (e.fn) {
        e.fn();
        return true;
    }
    bool received = false;
    // Indexed: a receiver may add components.
    const auto& comps = gameObject()->components();
    for (size_t i = 0; i < comps.size(); ++i)
        if (comps[i]->callBound(e.callName)) received = true;
    if (!received && !e.reportedNoReceiver) {
        e.reportedNoReceiver = true;
        Log::error("Animation event \"{}\" of state \"{}\" on '{}' has no receiver", e.callName,
                   currentClipName(), gameObject()->name());
    }
    return true;
}

// Fires events after `from` and up to and including `to`, so an event on the boundary of two
// frames fires in the first and not again in the second. Returns false once a callback has
// interrupted the state, and the caller must then leave the clip alone.
bool Animator::fireEvents(double from, double to, bool includeFrom) {
    const AnimationClip& c = *cur_;
    const auto& events = c.events();
    if (events.empty()) return true;
    uint64_t pc = playCount_;
    auto due = [&](double at) { return (at > from || (includeFrom && at == from)) && at <= to; };
    double len = c.length();
    if (!c.loop() || len <= 0) {
        for (const AnimationEvent& e : events) {
            if (double(e.time) > to) break;
            if (!due(e.time)) continue;
            fire(e);
            if (interrupted(pc)) return false;
        }
        return true;
    }
    // One pass before the one `from` falls in, in case the division rounded up at a boundary.
    int64_t last = int64_t(std::floor(to / len));
    int64_t first = std::max<int64_t>(0, int64_t(std::floor(from / len)) - 1);
    first = std::max(first, last - kMaxPasses);
    // Event times are laid out on the unwrapped clock. With a length of 0.4, going from 0.3 to 0.9
    // tries an event at 0.2 as 0.2, 0.6 and 1.0, and fires only the one at 0.6.
    for (int64_t k = first; k <= last; ++k) {
        for (const AnimationEvent& e : events) {
            double at = double(k) * len + double(e.time);
            if (at > to) return true;
            if (!due(at)) continue;
            fire(e);
            if (interrupted(pc)) return false;
        }
    }
    return true;
}

// Checks the enabled state itself, while frameTick() checks only for a current state.
void Animator::tick(float dt) {
    if (current_ < 0 || !isActiveAndEnabled()) return;
    advance(dt);
}

void Animator::frameTick(float dt) {
    if (current_ >= 0) advance(dt);
}

void Animator::advance(float dt) {
    double step = double(dt) * double(speed_);
    for (int chain = 0;; ++chain) {
        const AnimationClip& c = *cur_;
        uint64_t pc = playCount_;
        double from = time_;
        bool includeFrom = fresh_;
        fresh_ = false;
        double len = c.length();
        bool loops = c.loop() && len > 0;
        double to = from + step;
        double over = 0;  // time past the end of a clip that does not loop
        if (!loops && to >= len) {
            over = to - len;
            to = len;
        }
        time_ = to;
        // What time() gives now.
        pose(loops ? float(timeInPass(to, len)) : float(std::min(to, len)),
             step == 0.0 || (!loops && to >= len));
        if (interrupted(pc)) return;
        if (!c.events().empty() && !fireEvents(from, to, includeFrom)) return;
        if (loops || to < len || c.next().empty() || chain >= kMaxChain) return;
        int n = indexOf(c.next());
        if (n < 0) {
            play(c.next());  // reports the unknown name once
            return;
        }
        startState(n, 0.f);
        step = over;
    }
}

}  // namespace engine
