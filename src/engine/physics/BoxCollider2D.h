#pragma once
#include "engine/physics/Collider2D.h"

namespace engine {

// A rectangle of `size` centred on `offset` in the object's local space.
class BoxCollider2D : public Collider2D {
  public:
    Vec2 size() const { return size_; }
    void setSize(Vec2 s);

  protected:
    int buildParts(const Affine2& toBody, ShapePart* out) const override;

  private:
    Vec2 size_{1.f, 1.f};
};

}  // namespace engine
