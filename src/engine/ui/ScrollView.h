#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class GameObject;
class RectTransform;

// Clips what its object's children draw to its object's rectangle, and what the pointer can
// press there: a row scrolled out of a list is neither seen nor pressed. The rectangle is taken
// axis-aligned on the screen; masks inside masks clip to their overlap.
class RectMask : public Component {
  protected:
    bool wantsUpdate() const override { return false; }
};

// A vertical list inside its object's rectangle (the viewport; give it a RectMask and, so that a
// drag on the gaps between rows takes, a raycast graphic). `content` is a child tied to the
// viewport's top (anchors (0,1)-(1,1), pivot (0.5,1)) whose height is the list's; the list moves
// it up and down.
// - The wheel over it scrolls `wheelStep` pixels a notch, eased.
// - A vertical drag that starts anywhere on it moves the list with the pointer, also one that
//   starts on a row's button (the canvas cancels that press, so no click follows), and the list
//   glides on a little after the release.
// - ensureVisible brings a row wholly into view the shortest way (the keyboard focus uses it).
// The offset always stays within [0, maxOffset()].
class ScrollView : public Component {
  public:
    RectTransform* content = nullptr;
    // A scroll bar's handle, inside its track (the handle's parent): stretched over the share
    // of the track the view shows, at the place it shows; the track hides when all fits.
    RectTransform* handle = nullptr;
    float wheelStep = 90.f;

    // Pixels the content is moved up from its rest: 0 shows its top.
    float offset() const { return offset_; }
    // Where an eased scroll is going (the offset itself when it stands).
    float target() const { return target_; }
    float maxOffset() const;
    float viewportHeight() const;
    float contentHeight() const;
    // At once, clamped; stops any glide.
    void setOffset(float px);
    // Eases there, clamped.
    void scrollTo(float px);
    // Scrolls the least that shows `node` (under `content`) whole, with `margin` pixels to
    // spare; a node taller than the view is shown from its top. Returns whether it moves.
    bool ensureVisible(const GameObject* node, float margin = 8.f);
    void wheel(float notches);
    // Called by the canvas with logical screen points while it hands this view a drag.
    void beginDrag(Vec2 screen);
    void drag(Vec2 screen);
    void endDrag();
    bool dragging() const { return dragging_; }
    // Whether it moves on by itself now (easing or gliding).
    bool moving() const { return easing_ || velocity_ != 0.f; }

    // Pixels a press must move up or down before it becomes a drag of the list.
    static constexpr float kDragSlop = 12.f;

  protected:
    void onEnable() override;
    void onDisable() override;
    void update() override;

  private:
    void apply();
    float offset_ = 0.f, target_ = 0.f, velocity_ = 0.f;
    bool easing_ = false, dragging_ = false;
    float dragFromY_ = 0.f, dragFromOffset_ = 0.f, lastY_ = 0.f;
};

}  // namespace engine
