#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class GameObject;

// Where a UI element sits inside its parent's rectangle, in logical pixels with y up inside
// the canvas (the canvas spans the logical field, origin at its bottom left):
//   anchorMin/anchorMax  fractions of the parent rectangle the element is tied to (0,0 = bottom left)
//   pivot                the element's own reference point, 0..1 of its size
//   sizeDelta            size added to the anchored span (the size itself when the anchors meet)
//   anchoredPosition     the pivot's offset from its anchor point: the object's Transform local
//                        position x, y, so tweens that move a UI object move it in pixels.
// The object's Transform rotation and scale turn and scale the element about its pivot.
// A UI object without a RectTransform fills its parent (anchors 0..1, no size delta).
class RectTransform : public Component {
  public:
    RectTransform() = default;
    RectTransform(Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 sizeDelta)
        : anchorMin_(anchorMin), anchorMax_(anchorMax), pivot_(pivot), sizeDelta_(sizeDelta) {}

    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 sizeDelta() const { return sizeDelta_; }
    void setAnchorMin(Vec2 a) { anchorMin_ = a; }
    void setAnchorMax(Vec2 a) { anchorMax_ = a; }
    void setAnchors(Vec2 min, Vec2 max) {
        anchorMin_ = min;
        anchorMax_ = max;
    }
    void setPivot(Vec2 p) { pivot_ = p; }
    void setSizeDelta(Vec2 s) { sizeDelta_ = s; }
    Vec2 anchoredPosition() const;
    void setAnchoredPosition(Vec2 p);
    // Edges relative to the anchors: bottom-left and top-right corners.
    Vec2 offsetMin() const;
    Vec2 offsetMax() const;
    void setOffsetMin(Vec2 v);
    void setOffsetMax(Vec2 v);
    // Fills the parent with the given insets (left, bottom, right, top) in pixels.
    void stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);

    // Size in pixels once laid out in its parent.
    Vec2 size() const;

    // The layout of `node` given its parent's frame: `frame` maps the node's own space (origin at
    // its pivot, y up) to canvas pixels, `size` is its rectangle.
    struct Frame {
        Affine2 matrix;
        Vec2 size;
        Vec2 pivot;
        Vec2 rectMin() const { return {-pivot.x * size.x, -pivot.y * size.y}; }
        Vec2 rectMax() const { return {(1 - pivot.x) * size.x, (1 - pivot.y) * size.y}; }
    };
    static Frame layout(const GameObject* node, const Frame& parent);
    // The frame of the canvas root: the logical field, origin at its bottom left.
    static Frame canvasFrame();
    // The frame of `node` through its ancestors up to its canvas (or the root when none).
    static Frame frameOf(const GameObject* node);

    // Logical screen pixels (top-left origin) <-> canvas pixels (bottom-left origin, y up).
    static Vec2 screenToCanvas(Vec2 screen);
    static Vec2 canvasToScreen(Vec2 canvas);

    // The element's rectangle in screen terms: centre and whether a screen point falls inside.
    Vec2 screenCenter() const;
    bool containsScreenPoint(Vec2 screen) const;

  protected:
    bool wantsUpdate() const override { return false; }

  private:
    Vec2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100.f, 100.f};
};

}  // namespace engine
