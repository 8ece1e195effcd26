#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

// Something a canvas draws inside its object's rectangle: an Image or a Text. Drawn in
// hierarchy order (a parent before its children, siblings in order), so later is on top.
// A raycast target takes pointer presses that land on it, so a panel blocks what lies below.
class Graphic : public Component {
  public:
    enum class Kind { Image, Text };
    Kind kind() const { return kind_; }

    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }
    bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool r) { raycastTarget_ = r; }
    // A selectable's state colour (pressed, disabled), multiplied into `color` when drawn.
    Color stateTint() const { return tint_; }
    void setStateTint(Color c) { tint_ = c; }
    Color drawColor() const {
        return {color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a};
    }

  protected:
    Graphic(Kind k, bool raycast) : kind_(k), raycastTarget_(raycast) {}
    bool wantsUpdate() const override { return false; }

  private:
    Kind kind_;
    Color color_ = Color::white();
    Color tint_ = Color::white();
    bool raycastTarget_;
};

}  // namespace engine
