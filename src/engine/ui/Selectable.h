#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class Graphic;

// A widget the pointer works: Button and Slider. A press on any raycast graphic of its object
// or of its children reaches it; until the release it keeps the pointer (drags and the
// release go to it even off its rectangle). Not interactable: presses are swallowed.
class Selectable : public Component {
  public:
    bool interactable() const { return interactable_; }
    void setInteractable(bool i);
    // The graphic tinted by the pressed and disabled states (default: the object's own).
    Graphic* targetGraphic() const;
    void setTargetGraphic(Graphic* g) { target_ = g; }
    bool pressed() const { return pressed_; }

    Color pressedTint = Color(0.78f, 0.78f, 0.78f, 1.f);
    Color disabledTint = Color(0.78f, 0.78f, 0.78f, 0.5f);

    // Pointer calls from the canvas, in logical screen pixels; `inside`: the pointer is over
    // this widget's rectangle.
    virtual void pointerDown(Vec2 screen);
    virtual void pointerDrag(Vec2 screen);
    virtual void pointerUp(Vec2 screen, bool inside);

  protected:
    Selectable() = default;
    void onEnable() override;
    void onDisable() override;
    bool wantsUpdate() const override { return false; }
    void refreshTint();

  private:
    Graphic* target_ = nullptr;
    bool interactable_ = true;
    bool pressed_ = false;
};

}  // namespace engine
