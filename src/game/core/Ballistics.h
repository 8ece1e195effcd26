#pragma once
// How a projectile falls: one value and one formula for the scene's gravity, the projectile's
// flight, the aiming preview and the tests that check one against the other.
#include <cmath>

#include "engine/core.h"

namespace game::Ballistics {

// Downward acceleration of a projectile in flight, units per second squared.
inline constexpr float kGravity = 8.f;

// Where a projectile launched from `p0` with velocity `v` is `t` seconds later, on the parabola.
// The speed and heading are taken apart first, as the preview has always drawn its dots.
inline engine::Vec2 pointAt(engine::Vec2 p0, engine::Vec2 v, float t) {
    const float speed = std::sqrt(v.x * v.x + v.y * v.y);
    const float a = engine::pmath::atan2(v.y, v.x);
    return {p0.x + speed * t * engine::pmath::cos(a),
            p0.y + speed * t * engine::pmath::sin(a) - 0.5f * kGravity * t * t};
}

}  // namespace game::Ballistics
