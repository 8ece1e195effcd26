#include "engine/scene/Transform.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/FloatBits.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {
uint64_t g_stampCounter = 0;
}

void Transform::touch() {
    stamp_ = ++g_stampCounter;
    if (!chainStale_) markChainStale();
}

void Transform::markChainStale() {
    chainStale_ = true;
    for (Transform* c : children_)
        if (!c->chainStale_) c->markChainStale();
}

uint64_t Transform::refreshChainStamp() const {
    uint64_t s = stamp_;
    int d = 0;
    if (parent_) {
        s = std::max(s, parent_->hierarchyStamp());
        d = parent_->depth_ + 1;
    }
    chainStamp_ = s;
    depth_ = d;
    chainStale_ = false;
    return s;
}

int Transform::siblingIndex() const {
    if (!parent_) return 0;
    auto& c = parent_->children_;
    return int(std::find(c.begin(), c.end(), this) - c.begin());
}

void Transform::setSiblingIndex(int index) {
    if (!parent_) return;
    auto& c = parent_->children_;
    c.erase(std::find(c.begin(), c.end(), this));
    index = std::clamp(index, 0, int(c.size()));
    c.insert(c.begin() + index, this);
}

void Transform::setAsLastSibling() { setSiblingIndex(1 << 30); }

bool Transform::isChildOf(const Transform* ancestor) const {
    for (auto* p = this; p; p = p->parent_)
        if (p == ancestor) return true;
    return false;
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    assert(!parent || !parent->isChildOf(this));
    Vec3 wp = position();
    float wr = rotation();
    Vec3 ws = lossyScale();
    bool wasActive = owner_->activeInHierarchy();
    if (parent_) {
        auto& c = parent_->children_;
        c.erase(std::find(c.begin(), c.end(), this));
    }
    parent_ = parent;
    if (parent_) {
        // A few places at once: pooled projectiles come and go as children of what they hit.
        auto& c = parent_->children_;
        if (c.size() == c.capacity()) c.reserve(std::max<size_t>(8, 2 * c.size()));
        c.push_back(this);
    }
    if (worldPositionStays) {
        Vec3 ps = parent_ ? parent_->lossyScale() : Vec3{1, 1, 1};
        auto safeDiv = [](float a, float b) { return std::fabs(b) > 1e-12f ? a / b : a; };
        localScale_ = {safeDiv(ws.x, ps.x), safeDiv(ws.y, ps.y), safeDiv(ws.z, ps.z)};
        localRotation_ = parent_ ? mathf::wrapAngle((wr - parent_->rotation()) * ancestorsMirror()) : wr;
        if (parent_) {
            Vec2 lp = parent_->localToWorld().inverse().apply(wp.xy());
            localPosition_ = {lp.x, lp.y, wp.z - parent_->position().z};
        } else {
            localPosition_ = wp;
        }
    }
    touch();
    owner_->hierarchyActivationChanged(wasActive);
}

// A value the transform already has (bit for bit) changes nothing and keeps the stamp, so that
// code that sets the same pose every frame (an aim held steady) costs no new sync of the world
// matrices and bodies below.
namespace {
bool sameBits(float a, float b) { return floatBits(a) == floatBits(b); }
bool sameBits(Vec3 a, Vec3 b) { return sameBits(a.x, b.x) && sameBits(a.y, b.y) && sameBits(a.z, b.z); }
}  // namespace

void Transform::setLocalPosition(Vec3 p) {
    if (sameBits(p, localPosition_)) return;
    localPosition_ = p;
    touch();
}
void Transform::setLocalRotation(float deg) {
    if (sameBits(deg, localRotation_)) return;
    localRotation_ = deg;
    touch();
}
void Transform::setLocalScale(Vec3 s) {
    if (sameBits(s, localScale_)) return;
    localScale_ = s;
    touch();
}

// Stamps only grow and every change of a pose or a parent stamps the transform it changes, so the
// largest stamp up the chain names the world pose.
void Transform::refreshWorld() const {
    const uint64_t hs = hierarchyStamp();
    if (worldStamp_ == hs) return;
    if (parent_) parent_->refreshWorld();
    // Compared bit for bit, so that -0 and NaN get their own cos and sin as before.
    if (floatBits(localRotation_) != floatBits(rotationCached_)) {
        pmath::sinCos(localRotation_ * kDeg2Rad, sin_, cos_);
        rotationCached_ = localRotation_;
    }
    // Affine2::trs with the cached turn.
    const Vec3& sc = localScale_;
    Affine2 local{cos_ * sc.x, sin_ * sc.x, -sin_ * sc.y, cos_ * sc.y, localPosition_.x, localPosition_.y};
    if (parent_) {
        world_ = parent_->world_ * local;
        worldZ_ = parent_->worldZ_ + localPosition_.z;
    } else {
        world_ = local;
        worldZ_ = localPosition_.z;
    }
    worldStamp_ = hs;
}

uint64_t Transform::worldIfChanged(uint64_t since, Affine2& world, Affine2& parentToWorld, int& depth) const {
    const uint64_t hs = hierarchyStamp();
    if (hs == since) return hs;
    refreshWorld();
    world = world_;
    parentToWorld = parent_ ? parent_->world_ : Affine2{};
    depth = depth_;
    return hs;
}

Affine2 Transform::localToWorld() const {
    refreshWorld();
    return world_;
}

Vec3 Transform::position() const {
    if (!parent_) return localPosition_;
    refreshWorld();
    return {world_.tx, world_.ty, worldZ_};
}

namespace {
// +1, or -1 when the scale mirrors (one axis negative): a mirror reverses the turn of what is below it.
float mirrorSign(Vec3 s) { return s.x * s.y < 0.f ? -1.f : 1.f; }
}  // namespace

float Transform::ancestorsMirror() const {
    float m = 1.f;
    for (auto* p = parent_; p; p = p->parent_) m *= mirrorSign(p->localScale_);
    return m;
}

float Transform::rotation() const {
    // Walk up: each ancestor turns what is below it, reversed when the ancestor mirrors.
    float r = localRotation_;
    for (auto* p = parent_; p; p = p->parent_) r = p->localRotation_ + mirrorSign(p->localScale_) * r;
    return mathf::wrapAngle(r);
}

Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    for (auto* p = parent_; p; p = p->parent_)
        s = {s.x * p->localScale_.x, s.y * p->localScale_.y, s.z * p->localScale_.z};
    return s;
}

void Transform::setPosition(Vec3 p) {
    if (!parent_) {
        setLocalPosition(p);
    } else {
        Vec2 lp = parent_->localToWorld().inverse().apply(p.xy());
        setLocalPosition({lp.x, lp.y, p.z - parent_->position().z});
    }
}

void Transform::setRotation(float deg) {
    setLocalRotation(parent_ ? mathf::wrapAngle((deg - parent_->rotation()) * ancestorsMirror()) : deg);
}

Vec2 Transform::right() const { return localToWorld().applyVector({1, 0}).normalized(); }
Vec2 Transform::up() const { return localToWorld().applyVector({0, 1}).normalized(); }

}  // namespace engine
