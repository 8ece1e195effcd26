#pragma once
#include "engine/physics/Collider2D.h"

namespace engine {

// A capsule of overall `size` (caps included) centred on `offset`. Box2D 2.4 has no capsule:
// it is a box between two circles (three fixtures, reported as one collider). Vertical puts the
// caps at the top and bottom, Horizontal at the sides; a capsule no longer than it is wide along its
// direction is one circle as wide as the capsule. The default is Vertical, as in the engines we learn
// from: a lying projectile capsule of size (0.7, 0.15) wants Horizontal.
class CapsuleCollider2D : public Collider2D {
  public:
    Vec2 size() const { return size_; }
    void setSize(Vec2 s);
    CapsuleDirection2D direction() const { return direction_; }
    void setDirection(CapsuleDirection2D d);

  protected:
    int buildParts(const Affine2& toBody, ShapePart* out) const override;

  private:
    Vec2 size_{0.5f, 1.f};
    CapsuleDirection2D direction_ = CapsuleDirection2D::Vertical;
};

}  // namespace engine
