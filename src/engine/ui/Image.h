#pragma once
#include <string_view>

#include "engine/render/DrawItems.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A sprite stretched over the element's rectangle (or a plain colour box without a sprite).
// A Filled image shows only `fillAmount` of itself: horizontally or vertically from
// `fillOrigin`, or as a clock sweep (Radial360) from its origin edge.
class Image : public Graphic {
  public:
    using Type = ImageFill;
    using FillMethod = ImageFillMethod;
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360: 0 bottom, 1 right, 2 top, 3 left.
    Image() : Graphic(Kind::Image, true) {}
    explicit Image(const Sprite* s) : Graphic(Kind::Image, true), sprite_(s) {}

    const Sprite* sprite() const { return sprite_; }
    void setSprite(const Sprite* s) { sprite_ = s; }
    void setSprite(std::string_view key);
    Type type() const { return type_; }
    void setType(Type t) { type_ = t; }
    FillMethod fillMethod() const { return fillMethod_; }
    void setFillMethod(FillMethod m) { fillMethod_ = m; }
    int fillOrigin() const { return fillOrigin_; }
    void setFillOrigin(int o) { fillOrigin_ = o; }
    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float f) { fillAmount_ = f == f ? mathf::clamp01(f) : 0.f; }
    bool fillClockwise() const { return clockwise_; }
    void setFillClockwise(bool c) { clockwise_ = c; }
    bool preserveAspect() const { return preserveAspect_; }
    void setPreserveAspect(bool p) { preserveAspect_ = p; }

    // Sets the element's size to the sprite's pixel size.
    void setNativeSize();

  private:
    const Sprite* sprite_ = nullptr;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    int fillOrigin_ = 0;
    float fillAmount_ = 1.f;
    bool clockwise_ = true;
    bool preserveAspect_ = false;
};

}  // namespace engine
