/*
 * Runs tweens as pooled records that write eased values to a target's channels or hand them to
 * callbacks. A new tween takes a free slot or a fresh one, and its handle reaches the record by
 * slot and generation. Each update advances the clocks in the order the tweens were made, reads a
 * missing start value when the delay is over, applies the value and runs completions. Ending a
 * tween only clears its live flag; the slot stays in the active list until the compaction that
 * closes the next update, which is what lets callbacks cancel, create or transfer tweens in the
 * middle of a pass.
 */
#include "engine/tween/TweenService.h"

#include <algorithm>

namespace engine {

namespace {
// The clock sums float frame steps, which drift by a few ulps; a tween within this much of its
// end is at its end, so a 0.5 s tween ends on its 30th step and not one later.
constexpr float kEndSlack = 1e-4f;

void store(float (&d)[4], Vec3 v) {
    d[0] = v.x;
    d[1] = v.y;
    d[2] = v.z;
    d[3] = 0.f;
}
void store(float (&d)[4], Color c) {
    d[0] = c.r;
    d[1] = c.g;
    d[2] = c.b;
    d[3] = c.a;
}
}  // namespace

// ---- Tween handle ----

Tween& Tween::setDelay(float seconds) {
    // The delay is subtracted from the same clock that measures the tween, so it can be set late:
    // with the clock at 0.4, a delay of 0.3 leaves the tween 0.1 s in. Negative delays count as
    // none.
    if (service_)
        if (auto* r = service_->find(slot_, generation_)) r->delay = std::max(0.f, seconds);
    return *this;
}

Tween& Tween::setEase(Ease curve) {
    if (service_)
        if (auto* r = service_->find(slot_, generation_)) r->curve = curve;
    return *this;
}

Tween& Tween::setOnComplete(std::function<void()> fn) {
    if (service_)
        if (auto* r = service_->find(slot_, generation_)) r->onComplete = std::move(fn);
    return *this;
}

void Tween::cancel() {
    // Only the flag changes; the callbacks stay in the record until compact(), so a tween may
    // cancel itself from its own callback.
    if (service_)
        if (auto* r = service_->find(slot_, generation_)) r->live = false;
}

bool Tween::isRunning() const { return service_ && service_->find(slot_, generation_); }

// ---- Service ----

TweenService::TweenService() {
    active_.reserve(128);
    free_.reserve(128);
}

TweenService::~TweenService() = default;

// Null once the tween has ended or its slot has gone to a later one. The handle's methods all go
// through here, which is why a stale handle does nothing.
TweenService::Record* TweenService::find(uint32_t slot, uint32_t generation) {
    if (slot >= records_.size()) return nullptr;
    Record& r = records_[slot];
    return r.live && r.generation == generation ? &r : nullptr;
}

const TweenService::Record* TweenService::find(uint32_t slot, uint32_t generation) const {
    return const_cast<TweenService*>(this)->find(slot, generation);
}

// The slot must be live and in active_ when this returns; callers then fill in the end value, and
// for some kinds the start and the callback.
Tween TweenService::make(Kind kind, TweenTarget* target, float time) {
    uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = uint32_t(records_.size());
        records_.emplace_back();
    }
    Record& r = records_[slot];
    // The generation survives the reset below and goes up by one, so a handle holding slot 5,
    // generation 3 no longer matches once slot 5 is reused as generation 4.
    uint32_t gen = r.generation + 1;
    r = Record{};
    r.generation = gen;
    r.live = true;
    r.kind = kind;
    r.target = target;
    r.duration = std::max(0.f, time);
    active_.push_back(slot);
    return Tween(this, slot, gen);
}

Tween TweenService::move(TweenTarget* obj, Vec3 to, float time) {
    // The empty handle has no service, so options chained onto it do nothing and callers need not
    // check for null first.
    if (!obj) return {};
    Tween t = make(Kind::Move, obj, time);
    store(records_[t.slot_].to, to);
    return t;
}

Tween TweenService::moveLocal(TweenTarget* obj, Vec3 to, float time) {
    if (!obj) return {};
    Tween t = make(Kind::MoveLocal, obj, time);
    store(records_[t.slot_].to, to);
    return t;
}

Tween TweenService::scale(TweenTarget* obj, Vec3 to, float time) {
    if (!obj) return {};
    Tween t = make(Kind::Scale, obj, time);
    store(records_[t.slot_].to, to);
    return t;
}

Tween TweenService::scaleFrom(TweenTarget* obj, Vec3 from, float time) {
    if (!obj) return {};
    // The resting scale has to be read before make's record is filled and the channel overwritten
    // below. It is the scale at this moment, so during another scale tween it is that tween's
    // halfway value.
    Vec3 rest = obj->tweenChannel(TweenTarget::Channel::LocalScale);
    Tween t = make(Kind::Scale, obj, time);
    Record& r = records_[t.slot_];
    store(r.to, rest);
    store(r.from, from);
    // Keeps begin() from reading the start from the object again, which by then may have been
    // given another scale.
    r.hasFrom = true;
    obj->setTweenChannel(TweenTarget::Channel::LocalScale, from);
    return t;
}

Tween TweenService::rotate(TweenTarget* obj, float toDegrees, float time) {
    if (!obj) return {};
    Tween t = make(Kind::Rotate, obj, time);
    records_[t.slot_].to[0] = toDegrees;
    return t;
}

Tween TweenService::rotateLocal(TweenTarget* obj, float toDegrees, float time) {
    if (!obj) return {};
    Tween t = make(Kind::RotateLocal, obj, time);
    records_[t.slot_].to[0] = toDegrees;
    return t;
}

Tween TweenService::value(float from, float to, float time, std::function<void(float)> onUpdate) {
    // Without an owner neither cancel(obj) nor forget() can reach the tween, as both ignore null;
    // its handle and stopAll() still can.
    return value(nullptr, from, to, time, std::move(onUpdate));
}

Tween TweenService::value(TweenTarget* owner, float from, float to, float time,
                          std::function<void(float)> onUpdate) {
    Tween t = make(Kind::Float, owner, time);
    Record& r = records_[t.slot_];
    r.from[0] = from;
    r.to[0] = to;
    r.hasFrom = true;
    r.onFloat = std::move(onUpdate);
    return t;
}

Tween TweenService::value(TweenTarget* owner, Vec3 from, Vec3 to, float time,
                          std::function<void(Vec3)> onUpdate) {
    Tween t = make(Kind::Vector, owner, time);
    Record& r = records_[t.slot_];
    store(r.from, from);
    store(r.to, to);
    r.hasFrom = true;
    r.onVector = std::move(onUpdate);
    return t;
}

Tween TweenService::value(TweenTarget* owner, Color from, Color to, float time,
                          std::function<void(Color)> onUpdate) {
    Tween t = make(Kind::Colour, owner, time);
    Record& r = records_[t.slot_];
    store(r.from, from);
    store(r.to, to);
    r.hasFrom = true;
    r.onColour = std::move(onUpdate);
    return t;
}

// Marks the records and leaves active_ as it is, so this may be called from a callback while
// update() walks the list.
void TweenService::cancel(TweenTarget* obj) {
    if (!obj) return;
    for (uint32_t slot : active_) {
        Record& r = records_[slot];
        if (r.target == obj) r.live = false;
    }
}

void TweenService::forget(TweenTarget* obj) { cancel(obj); }

// Copies each live record, with its clock, start value and callbacks, into a new slot of the other
// service, in the same order. With the same service as destination the copies would be appended to
// the list being walked and the loop would not end, hence the early return.
void TweenService::transfer(TweenTarget* obj, TweenService& to) {
    if (!obj || &to == this) return;
    for (size_t i = 0; i < active_.size(); ++i) {
        Record& r = records_[active_[i]];
        if (!r.live || r.target != obj) continue;
        Tween t = to.make(r.kind, obj, r.duration);
        Record& d = to.records_[t.slot_];
        // The copy brings the old service's generation with it; the one make() gave must be put
        // back, or the new slot could repeat a generation it has used before.
        const uint32_t gen = d.generation;
        d = r;  // copied, not moved: the callback may be the one running now
        d.generation = gen;
        r.live = false;
    }
}

void TweenService::stopAll() {
    for (uint32_t slot : active_) records_[slot].live = false;
}

// Counts tweens still waiting out their delay as well, since a record is live from the moment it
// is made.
bool TweenService::isTweening(const TweenTarget* obj) const {
    for (uint32_t slot : active_) {
        const Record& r = records_[slot];
        if (r.live && r.target == obj) return true;
    }
    return false;
}

int TweenService::runningCount() const {
    int n = 0;
    for (uint32_t slot : active_)
        if (records_[slot].live) ++n;
    return n;
}

// Fills in the start value when the delay is over rather than when the tween is made, so a tween
// delayed behind another on the same channel starts from where that one left it.
void TweenService::begin(Record& r) {
    r.started = true;
    if (r.hasFrom) return;
    using C = TweenTarget::Channel;
    TweenTarget* tr = r.target;
    switch (r.kind) {
        case Kind::Move:
            store(r.from, tr->tweenChannel(C::Position));
            break;
        case Kind::MoveLocal:
            store(r.from, tr->tweenChannel(C::LocalPosition));
            break;
        case Kind::Scale:
            store(r.from, tr->tweenChannel(C::LocalScale));
            break;
        case Kind::Rotate:
            r.from[0] = tr->tweenChannel(C::Rotation).x;
            break;
        case Kind::RotateLocal:
            r.from[0] = tr->tweenChannel(C::LocalRotation).x;
            break;
        // Value tweens are made with hasFrom set and have returned above.
        default:
            break;
    }
}

// Writes one step. Going from 2 to 6 with Linear at t = 0.25 gives 2 + 4 * 0.25 = 3; a curve above
// 1, as in BackOut, goes past the end value for a while. The target or callback reached from here
// may change this record's live flag.
void TweenService::apply(Record& r, float t) {
    float k = ease(r.curve, t);
    // The last step lands exactly on the target, whatever the curve's rounding.
    auto at = [&](int i) { return t >= 1.f ? r.to[i] : r.from[i] + (r.to[i] - r.from[i]) * k; };
    using C = TweenTarget::Channel;
    switch (r.kind) {
        case Kind::Move:
            r.target->setTweenChannel(C::Position, {at(0), at(1), at(2)});
            break;
        case Kind::MoveLocal:
            r.target->setTweenChannel(C::LocalPosition, {at(0), at(1), at(2)});
            break;
        case Kind::Scale:
            r.target->setTweenChannel(C::LocalScale, {at(0), at(1), at(2)});
            break;
        case Kind::Rotate:
            r.target->setTweenChannel(C::Rotation, {at(0), 0.f, 0.f});
            break;
        case Kind::RotateLocal:
            r.target->setTweenChannel(C::LocalRotation, {at(0), 0.f, 0.f});
            break;
        case Kind::Float:
            if (r.onFloat) r.onFloat(at(0));
            break;
        case Kind::Vector:
            if (r.onVector) r.onVector({at(0), at(1), at(2)});
            break;
        case Kind::Colour:
            if (r.onColour) r.onColour({at(0), at(1), at(2), at(3)});
            break;
    }
}

void TweenService::update(float dt) {
    updating_ = true;
    // Tweens made by callbacks during this pass are appended past `n` and wait for the next frame.
    size_t n = active_.size();
    for (size_t i = 0; i < n; ++i) {
        Record& r = records_[active_[i]];
        if (!r.live) continue;
        // The clock includes the delay and goes on from the time the tween was made.
        r.clock += dt;
        if (r.clock + kEndSlack < r.delay) continue;
        float elapsed = r.clock - r.delay;
        // A zero duration is finished as soon as its delay is over, which also keeps the division
        // below from dividing by zero.
        bool done = r.duration <= 0.f || elapsed + kEndSlack >= r.duration;
        if (!r.started) {
            begin(r);
            // A delay that ends on this step starts the tween here; its first move is the next step.
            if (!done && elapsed <= kEndSlack) continue;
        }
        // Elapsed can be slightly negative, as the slack lets a tween start up to 0.0001 s early.
        // With a delay of 0.1, a duration of 0.5 and steps of 0.05, the tween starts at clock 0.1
        // and first moves at 0.15, with t = 0.1.
        float t = done ? 1.f : std::max(0.f, elapsed / r.duration);
        apply(r, t);
        // A callback that transferred the tween has cleared the flag too; the copy then completes
        // in the other service, not here.
        if (!r.live || !done) continue;  // a callback may have cancelled it
        // Cleared before the completion runs, so inside it isRunning() is already false and a new
        // tween on the same object is the only one counted.
        r.live = false;
        if (r.onComplete) {
            auto fn = std::move(r.onComplete);
            fn();
        }
    }
    updating_ = false;
    compact();
}

// Slides the live slots down over the ended ones, keeping their order, which decides who writes
// last: {4, 7, 9} with 7 ended becomes {4, 9}, and 7 joins the free list.
void TweenService::compact() {
    // Ended records go back to the pool here, never during the pass, so a slot is not reused
    // while the pass may still visit it.
    size_t w = 0;
    for (size_t i = 0; i < active_.size(); ++i) {
        uint32_t slot = active_[i];
        Record& r = records_[slot];
        if (r.live) {
            active_[w++] = slot;
            continue;
        }
        // A pooled record may lie unused for long, so whatever its callbacks captured is released
        // now and not at the next reuse.
        r.onFloat = nullptr;
        r.onVector = nullptr;
        r.onColour = nullptr;
        r.onComplete = nullptr;
        r.target = nullptr;
        free_.push_back(slot);
    }
    active_.resize(w);
}

}  // namespace engine
