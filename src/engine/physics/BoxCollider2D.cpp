/*
 * Turns size and offset into one four-cornered part in the body's frame, from which the base class
 * builds a fixture. Both half axes go through the whole matrix, so rotation, scale and shear end
 * up in the corners.
 */
#include "engine/physics/BoxCollider2D.h"

#include <box2d/box2d.h>

namespace engine {

namespace {
// Box2D welds corners closer than half its linear slop; keep every box a proper box.
constexpr float kMinHalfExtent = b2_linearSlop;

void keepLength(Vec2& axis, Vec2 other) {
    float len = axis.length();
    if (len >= kMinHalfExtent) return;
    Vec2 dir = len > 0.f ? axis / len : Vec2{-other.y, other.x}.normalized();
    if (dir.sqrLength() == 0.f) dir = {1.f, 0.f};
    axis = dir * kMinHalfExtent;
}
}  // namespace

void BoxCollider2D::setSize(Vec2 s) {
    size_ = {std::fabs(s.x), std::fabs(s.y)};
    shapeChanged();
}

int BoxCollider2D::buildParts(const Affine2& m, ShapePart* out) const {
    Vec2 c = m.apply(offset());
    Vec2 u = m.applyVector({size_.x * 0.5f, 0.f});
    Vec2 v = m.applyVector({0.f, size_.y * 0.5f});
    // If both axes are zero, `u` first becomes a short (1, 0) direction, and `v` then takes its
    // perpendicular, (0, 1).
    keepLength(u, v);
    keepLength(v, u);
    out[0].circle = false;
    out[0].points[0] = c - u - v;
    out[0].points[1] = c + u - v;
    out[0].points[2] = c + u + v;
    out[0].points[3] = c - u + v;
    return 1;
}

}  // namespace engine
