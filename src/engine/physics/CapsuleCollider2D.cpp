/*
 * Builds a capsule as a box with a circle at each end, or as a single circle when it is too short
 * to have a middle. Crossing that limit changes the number of parts, so the base class then
 * replaces the fixtures instead of editing them.
 */
#include "engine/physics/CapsuleCollider2D.h"

#include <algorithm>
#include <cmath>

namespace engine {

void CapsuleCollider2D::setSize(Vec2 s) {
    size_ = {std::fabs(s.x), std::fabs(s.y)};
    shapeChanged();
}

void CapsuleCollider2D::setDirection(CapsuleDirection2D d) {
    direction_ = d;
    shapeChanged();
}

int CapsuleCollider2D::buildParts(const Affine2& m, ShapePart* out) const {
    bool vertical = direction_ == CapsuleDirection2D::Vertical;
    Vec2 c = m.apply(offset());
    // Lengths along and across the capsule in the body's frame (scale included).
    Vec2 along = m.applyVector(vertical ? Vec2{0.f, 1.f} : Vec2{1.f, 0.f});
    Vec2 across = m.applyVector(vertical ? Vec2{1.f, 0.f} : Vec2{0.f, 1.f});
    float length = (vertical ? size_.y : size_.x) * along.length();
    float width = (vertical ? size_.x : size_.y) * across.length();
    float r = std::max(width * 0.5f, 1e-3f);
    // Distance from the centre to each cap's centre. Size (0.5, 1), vertical and unscaled, has r =
    // 0.25 and half = 0.5 - 0.25 = 0.25.
    float half = length * 0.5f - r;
    if (half <= 1e-3f) {
        out[0].circle = true;
        out[0].center = c;
        out[0].radius = r;
        return 1;
    }
    Vec2 u = along.normalized();
    if (u.sqrLength() == 0.f) u = vertical ? Vec2{0.f, 1.f} : Vec2{1.f, 0.f};
    // Taken perpendicular to `u`, not from `across`, so the middle stays a rectangle under shear.
    Vec2 n{-u.y, u.x};
    Vec2 a = u * half, w = n * r;
    out[0].circle = false;
    out[0].points[0] = c - a - w;
    out[0].points[1] = c + a - w;
    out[0].points[2] = c + a + w;
    out[0].points[3] = c - a + w;
    out[1].circle = true;
    out[1].center = c + a;
    out[1].radius = r;
    out[2].circle = true;
    out[2].center = c - a;
    out[2].radius = r;
    return 3;
}

}  // namespace engine
