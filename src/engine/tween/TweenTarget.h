#pragma once
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

// What a tween moves, or owns a value tween (to the engine, a scene object): the tweens read and
// write its pose through this and know nothing else of it, so they sit below the scene. Its
// address is its identity: the scene tells the tween service when one is destroyed or moves to
// another scene, and its tweens end or move with it.
class TweenTarget {
  public:
    enum class Channel : uint8_t {
        Position,  // world position
        LocalPosition,
        LocalScale,
        Rotation,       // world rotation about z in degrees, in x
        LocalRotation,  // in x
    };
    virtual Vec3 tweenChannel(Channel c) const = 0;
    virtual void setTweenChannel(Channel c, Vec3 v) = 0;

  protected:
    ~TweenTarget() = default;
};

}  // namespace engine
