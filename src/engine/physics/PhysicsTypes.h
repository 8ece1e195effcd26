#pragma once
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class GameObject;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

// Force: a continuous force that acts during the next physics step only.
// Impulse: an instant change of momentum.
enum class ForceMode { Force, Impulse };

enum class CapsuleDirection2D { Vertical, Horizontal };

constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

// What a query may hit.
struct QueryFilter2D {
    uint32_t layerMask = kAllLayers;  // bit i stands for GameObject::layer() == i
    bool includeTriggers = true;
    const Rigidbody2D* ignoreBody = nullptr;  // e.g. the projectile casting along its own path
    const Collider2D* ignoreCollider = nullptr;
};

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Rigidbody2D* rigidbody = nullptr;  // null for a static collider without a body of its own
    Vec2 point;
    Vec2 normal;
    float distance = 0.f;
    float fraction = 0.f;  // of the cast length
    explicit operator bool() const { return collider != nullptr; }
};

// A collision as seen from one of its two objects. The unprefixed fields describe the other side,
// as in the engines we learn from; own* describe the side receiving the callback.
struct Collision2D {
    Collider2D* collider = nullptr;     // the collider this object hit
    Rigidbody2D* rigidbody = nullptr;   // its body, null when it is a static collider
    GameObject* gameObject = nullptr;   // its object
    Collider2D* ownCollider = nullptr;  // this object's collider that took part
    Rigidbody2D* ownRigidbody = nullptr;
    Vec2 point;             // world contact point (the first manifold point)
    Vec2 normal;            // unit, points from the other collider towards this one
    Vec2 relativeVelocity;  // velocity of the other side relative to this one, at first touch
    int contactCount = 0;   // manifold points of the fixture pair that began (0 to 2)
};

}  // namespace engine
