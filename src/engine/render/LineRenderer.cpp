/*
 * Keeps the line's points in a fixed array, guards each access by the current count and converts
 * points to world space on request.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>

#include "engine/scene/Transform.h"

namespace engine {

void LineRenderer::setPositionCount(int n) {
    n = std::clamp(n, 0, kMaxPoints);
    // Clears slots left from a longer line: going from 3 points to 2 and back gives a third at the
    // origin.
    for (int i = count_; i < n; ++i) points_[size_t(i)] = {};
    count_ = n;
}

Vec3 LineRenderer::getPosition(int i) const { return i >= 0 && i < count_ ? points_[size_t(i)] : Vec3{}; }

void LineRenderer::setPosition(int i, Vec3 p) {
    if (i >= 0 && i < count_) points_[size_t(i)] = p;
}

Vec2 LineRenderer::worldPoint(int i) const {
    Vec2 p = getPosition(i).xy();
    return worldSpace_ ? p : transform()->transformPoint(p);
}

}  // namespace engine
