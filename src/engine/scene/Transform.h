#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

// Position, rotation (degrees about z) and scale relative to a parent. A negative x scale mirrors
// everything below it, and facing is read from the sign of the world x scale. World rotation is
// the turn the object is drawn with: the sum of the rotations up the chain, where a mirroring
// ancestor reverses the turns below it (so a mirrored arm set to -100 points up-left, as one set
// to 100 points up-right outside the mirror). The world matrix is then T * R(rotation) * S(lossy).
class Transform {
  public:
    explicit Transform(GameObject* owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject* gameObject() const { return owner_; }
    Transform* parent() const { return parent_; }
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return int(children_.size()); }
    Transform* child(int i) const { return children_[size_t(i)]; }
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsLastSibling();
    bool isChildOf(const Transform* ancestor) const;

    // Re-parents; with worldPositionStays the world position, rotation and scale are kept.
    void setParent(Transform* parent, bool worldPositionStays = true);

    Vec3 localPosition() const { return localPosition_; }
    float localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    void setLocalPosition(Vec3 p);
    void setLocalRotation(float deg);
    void setLocalScale(Vec3 s);

    Vec3 position() const;
    float rotation() const;
    Vec3 lossyScale() const;
    void setPosition(Vec3 p);
    void setRotation(float deg);
    void translate(Vec2 d) { setPosition(position() + Vec3(d)); }

    // Local-to-world matrix (with mirroring and non-uniform scale). Kept until this transform or
    // an ancestor changes, so that siblings and repeated reads share one product.
    Affine2 localToWorld() const;
    // For a sync that has work only when something up the chain changed: returns
    // hierarchyStamp(), and when that differs from `since` also brings the world matrix up to date
    // and gives it, the parent's (identity for a root) and the number of ancestors. Nothing changed
    // above: no walk up the chain (the physics sync of a body).
    uint64_t worldIfChanged(uint64_t since, Affine2& world, Affine2& parentToWorld, int& depth) const;
    Vec2 transformPoint(Vec2 local) const { return localToWorld().apply(local); }
    Vec2 inverseTransformPoint(Vec2 world) const { return localToWorld().inverse().apply(world); }
    // World direction of the local +x and +y axes, unit length.
    Vec2 right() const;
    Vec2 up() const;

    // Increases whenever this transform changes; hierarchyStamp is the largest stamp up the chain,
    // so a body can tell whether code moved it or any of its ancestors.
    uint64_t stamp() const { return stamp_; }
    uint64_t hierarchyStamp() const { return chainStale_ ? refreshChainStamp() : chainStamp_; }

  private:
    void touch();
    // A change here is a change for everything below: their kept chain stamps go stale. A stale
    // transform's descendants are all stale already, so the walk down stops at one. Called on a
    // transform that is not stale yet.
    void markChainStale();
    uint64_t refreshChainStamp() const;
    // -1 when an odd number of ancestors mirror.
    float ancestorsMirror() const;
    // What the reads of a chain look at (parent, stamps) first and side by side, then the pose and
    // the cached world matrix; the rest after.
    Transform* parent_ = nullptr;
    uint64_t stamp_ = 0;
    // hierarchyStamp() and the number of ancestors, kept while !chainStale_. Stale means some
    // transform up the chain (or the parent link) changed since they were worked out; a kept one
    // means every ancestor's is kept too, so reading it needs no walk up.
    mutable uint64_t chainStamp_ = 0;
    mutable int depth_ = 0;
    mutable bool chainStale_ = true;
    // localToWorld() and the world z as of hierarchyStamp() == worldStamp_.
    mutable uint64_t worldStamp_ = ~uint64_t(0);
    Vec3 localPosition_{};
    float localRotation_ = 0.f;
    Vec3 localScale_{1.f, 1.f, 1.f};
    mutable Affine2 world_;
    mutable float worldZ_ = 0.f;
    // cos and sin of localRotation_ as of rotationCached_ (a turn that did not change costs none).
    mutable float rotationCached_ = 0.f, cos_ = 1.f, sin_ = 0.f;
    GameObject* owner_;
    std::vector<Transform*> children_;
    // Brings world_ up to date (and the ancestors' first, from the nearest one that is).
    void refreshWorld() const;
    friend class GameObject;
    friend class Scene;
};

}  // namespace engine
