#pragma once
#include "engine/physics/Collider2D.h"

namespace engine {

// A circle of `radius` centred on `offset`; scaled by the larger axis of the object's scale.
class CircleCollider2D : public Collider2D {
  public:
    float radius() const { return radius_; }
    void setRadius(float r);

  protected:
    int buildParts(const Affine2& toBody, ShapePart* out) const override;

  private:
    float radius_ = 0.5f;
};

}  // namespace engine
