/*
 * Builds the single circle part of a collider from its radius, offset and transform.
 */
#include "engine/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

namespace engine {

void CircleCollider2D::setRadius(float r) {
    radius_ = std::fabs(r);
    shapeChanged();
}

int CircleCollider2D::buildParts(const Affine2& m, ShapePart* out) const {
    // The columns' lengths are the axis scales: 2 and 3 turn radius 0.5 into 1.5.
    float scale = std::max(pmath::hypot(m.a, m.b), pmath::hypot(m.c, m.d));
    out[0].circle = true;
    out[0].center = m.apply(offset());
    out[0].radius = std::max(radius_ * scale, 1e-3f);
    return 1;
}

}  // namespace engine
