#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenTarget.h"

namespace engine {

class TweenService;

// A handle to one running tween, returned by every TweenService call so that options chain:
//   tweens.move(hero, {-6, -1, 0}, 0.5f).setEase(Ease::Linear).setOnComplete([] { ... });
// It is a small value; once its tween has ended, been cancelled or its slot reused, every call
// on it does nothing, so keeping one around is always safe.
class Tween {
  public:
    Tween() = default;
    // Seconds of game time before the tween starts. A transform tween reads its starting pose
    // when it starts, after the delay.
    Tween& setDelay(float seconds);
    Tween& setEase(Ease curve);
    // Runs once, after the step that reaches the end. Not run when the tween is cancelled.
    Tween& setOnComplete(std::function<void()> fn);
    // Ends it now, where it is, without its completion.
    void cancel();
    bool isRunning() const;

  private:
    friend class TweenService;
    Tween(TweenService* s, uint32_t slot, uint32_t generation)
        : service_(s), slot_(slot), generation_(generation) {}
    TweenService* service_ = nullptr;
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

// Moves, scales and rotates objects and animates plain values over game time, with a delay and
// an easing curve. The runtime steps it once per frame, after the timed routines; a tween made
// before that step takes its first step in the same frame, one made during the step (say by a
// completion) takes it in the next frame. Tweens step in the order they were made.
//
// Tweens keep running on inactive objects, as in the engines we learn from. A destroyed object's
// tweens end with it (the scene tells the service), so nothing touches freed memory. The service
// sees an object only as a TweenTarget (its pose and its address). A value tween
// may name an owner object for the same protection and to be cancelled with it.
// Two tweens on one property run side by side; the one made later writes last.
//
// Records are pooled: in steady state a frame allocates nothing; the callbacks are copied only
// when a tween is made.
class TweenService {
  public:
    TweenService();
    ~TweenService();
    TweenService(const TweenService&) = delete;
    TweenService& operator=(const TweenService&) = delete;

    // World position.
    Tween move(TweenTarget* obj, Vec3 to, float time);
    Tween moveLocal(TweenTarget* obj, Vec3 to, float time);
    // Local scale.
    Tween scale(TweenTarget* obj, Vec3 to, float time);
    // Sets the local scale to `from` at once and tweens back to the scale it had before.
    Tween scaleFrom(TweenTarget* obj, Vec3 from, float time);
    // Rotation about z in degrees, from the current angle straight to `toDegrees` without wrapping:
    // from 0 to -3577.5 turns almost ten times.
    Tween rotate(TweenTarget* obj, float toDegrees, float time);
    Tween rotateLocal(TweenTarget* obj, float toDegrees, float time);

    // A plain value from `from` to `to`; onUpdate gets the value after every step, the last one
    // exactly `to`. With an owner, the tween ends when the owner is destroyed and cancel(owner)
    // ends it.
    Tween value(float from, float to, float time, std::function<void(float)> onUpdate);
    Tween value(TweenTarget* owner, float from, float to, float time, std::function<void(float)> onUpdate);
    Tween value(TweenTarget* owner, Vec3 from, Vec3 to, float time, std::function<void(Vec3)> onUpdate);
    Tween value(TweenTarget* owner, Color from, Color to, float time, std::function<void(Color)> onUpdate);

    // Ends every tween of this object (or owned by it), without their completions.
    void cancel(TweenTarget* obj);
    // Ends every running tween, without their completions.
    void stopAll();
    bool isTweening(const TweenTarget* obj) const;
    int runningCount() const;
    // Records made so far, running or pooled.
    size_t poolSize() const { return records_.size(); }

    // Frame step, called by the runtime.
    void update(float dt);
    // The object is being destroyed: its tweens end now.
    void forget(TweenTarget* obj);
    // The object moves to another service (it went to another scene): its tweens go on there
    // from where they are. Handles to them made before the move no longer reach them.
    void transfer(TweenTarget* obj, TweenService& to);

  private:
    friend class Tween;
    enum class Kind : uint8_t { Move, MoveLocal, Scale, Rotate, RotateLocal, Float, Vector, Colour };
    struct Record {
        uint32_t generation = 0;
        bool live = false;
        bool started = false;
        bool hasFrom = false;
        Kind kind = Kind::Float;
        Ease curve = Ease::Default;
        TweenTarget* target = nullptr;
        float from[4] = {};
        float to[4] = {};
        float delay = 0.f;
        float duration = 0.f;
        float clock = 0.f;
        std::function<void(float)> onFloat;
        std::function<void(Vec3)> onVector;
        std::function<void(Color)> onColour;
        std::function<void()> onComplete;
    };
    Record* find(uint32_t slot, uint32_t generation);
    const Record* find(uint32_t slot, uint32_t generation) const;
    Tween make(Kind kind, TweenTarget* target, float time);
    void begin(Record& r);
    void apply(Record& r, float t);
    void compact();

    std::deque<Record> records_;    // a deque, so a record stays put while its callback runs
    std::vector<uint32_t> active_;  // live slots in the order they were made
    std::vector<uint32_t> free_;
    bool updating_ = false;
};

}  // namespace engine
