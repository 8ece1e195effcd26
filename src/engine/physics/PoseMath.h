#pragma once
// Conversions between transform matrices and Box2D's rigid poses (private to the physics folder).
#include <box2d/box2d.h>

#include <cmath>
#include <cstdint>

#include "engine/core/FloatBits.h"
#include "engine/core/Math.h"
#include "engine/scene/Transform.h"

namespace engine::pose {

inline b2Vec2 toB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 fromB2(const b2Vec2& v) { return {v.x, v.y}; }

// The rigid frame (position, angle in radians) of a matrix that may scale and mirror. A mirrored
// matrix takes its angle from the y axis, so that an object mirrored in x turns the same way as
// its rotation says.
inline float angleOf(const Affine2& m) {
    if (m.det() >= 0.f) return pmath::atan2(m.b, m.a);
    return pmath::atan2(-m.c, m.d);
}

// The inverse of the rigid frame (p, angle), as a matrix.
inline Affine2 inverseRigid(Vec2 p, float angle) {
    float cs = pmath::cos(angle), sn = pmath::sin(angle);
    // R^T * (x - p)
    return {cs, -sn, sn, cs, -(cs * p.x + sn * p.y), -(-sn * p.x + cs * p.y)};
}

// inverseRigid(p, angleOf(m)) * m for p = m's origin: the matrix from m's space into its own rigid
// frame (scale, mirroring and shear only), read off m's axes without trigonometry.
inline Affine2 intoRigidFrame(const Affine2& m) {
    float ux = 1.f, uy = 0.f;  // the rigid frame's x axis, as angleOf(m) gives it
    if (m.det() >= 0.f) {
        float len = std::sqrt(m.a * m.a + m.b * m.b);
        if (len > 0.f) ux = m.a / len, uy = m.b / len;
    } else {
        float len = std::sqrt(m.c * m.c + m.d * m.d);
        if (len > 0.f) ux = m.d / len, uy = -m.c / len;
    }
    return {ux * m.a + uy * m.b, -uy * m.a + ux * m.b, ux * m.c + uy * m.d, -uy * m.c + ux * m.d, 0.f, 0.f};
}

// The linear part of m, bit for bit, against a kept copy.
inline bool sameBits(const Affine2& m, const uint32_t* kept) {
    return floatBits(m.a) == kept[0] && floatBits(m.b) == kept[1] && floatBits(m.c) == kept[2] &&
           floatBits(m.d) == kept[3];
}
inline void keepBits(const Affine2& m, uint32_t* kept) {
    kept[0] = floatBits(m.a);
    kept[1] = floatBits(m.b);
    kept[2] = floatBits(m.c);
    kept[3] = floatBits(m.d);
}

inline Affine2 worldMatrix(const Transform* t) { return t->localToWorld(); }

inline bool nearlyEqual(const Affine2& x, const Affine2& y) {
    auto eq = [](float a, float b) {
        return std::fabs(a - b) <= 1e-5f * (1.f + std::fabs(a) + std::fabs(b));
    };
    return eq(x.a, y.a) && eq(x.b, y.b) && eq(x.c, y.c) && eq(x.d, y.d) && eq(x.tx, y.tx) && eq(x.ty, y.ty);
}

// std::remainder(d, 2 pi): d itself for |d| <= pi (the usual turn of a step), so the library is
// asked only beyond.
inline float remainderTurn(float d) {
    constexpr float kTurn = 2.f * kPi;
    if (std::fabs(d) <= 0.5f * kTurn) return d;
    return std::remainder(d, kTurn);
}

// Same angle modulo a full turn.
inline bool sameAngle(float a, float b) {
    float d = remainderTurn(a - b);
    return std::fabs(d) <= 1e-6f;
}

inline int depthOf(const Transform* t) {
    int d = 0;
    for (auto* p = t->parent(); p; p = p->parent()) ++d;
    return d;
}

}  // namespace engine::pose
