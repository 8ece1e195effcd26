#pragma once
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Graphic;
class Selectable;
class ScrollView;
class Input;

// The root of a UI tree laid out on the logical field (see RectTransform). It is drawn in the
// sorted pass like any renderer (default layer "UI"), its graphics in hierarchy order. It is
// also an input handler ahead of the battle field: a press on one of its raycast graphics is
// taken by the topmost one (and by the Button or Slider it belongs to), and the pointer then
// stays with the UI until its release. Presses on nothing of the UI pass through. A press that
// lands inside a ScrollView and moves up or down past its slop becomes a drag of the list (the
// widget pressed loses the press); the wheel goes to the ScrollView under the pointer.
class Canvas : public Renderer, public InputHandler {
  public:
    static constexpr int kInputPriority = 1000;  // InputSurface and game handlers sit below
    Canvas();
    ~Canvas() override;

    // A canvas inside another one is drawn and hit-tested as part of the outer one.
    bool isRootCanvas() const;

    // Where a RectMask lets a node show: an axis-aligned rectangle in canvas pixels (y up).
    struct Clip {
        bool on = false;
        Vec2 lo, hi;
        bool contains(Vec2 canvas) const {
            return !on || (canvas.x >= lo.x && canvas.x <= hi.x && canvas.y >= lo.y && canvas.y <= hi.y);
        }
        // Whether the box [a, b] shows at all.
        bool overlaps(Vec2 a, Vec2 b) const {
            return !on || (b.x > lo.x && a.x < hi.x && b.y > lo.y && a.y < hi.y);
        }
        bool operator==(const Clip& o) const {
            return on == o.on &&
                   (!on || (lo.x == o.lo.x && lo.y == o.lo.y && hi.x == o.hi.x && hi.y == o.hi.y));
        }
        // The clip a node's RectMask (frame `f`) leaves inside this one.
        Clip within(const RectTransform::Frame& f) const;
    };
    // The clip of the masks above `node` (and its own).
    static Clip clipOf(const GameObject* node);

    // Visits every active object of the tree in drawing order with its laid-out frame and the
    // clip its masks leave. `visit(GameObject*, const RectTransform::Frame&, const Clip&)`.
    template <typename F>
    void walk(F&& visit) const {
        walkNode(gameObject(), RectTransform::canvasFrame(), Clip{}, visit, true);
    }

    // Its graphics as draw items, in drawing order (nothing for a canvas inside another one: the
    // outer one lists it).
    void listDrawItems(std::vector<DrawItem>& out) const override;

    // The topmost raycast graphic under a logical screen point; null when none.
    Graphic* raycast(Vec2 screen) const;

    int inputPriority() const override;
    bool onPointer(const PointerEvent& e) override;
    bool onWheel(const WheelEvent& e) override;
    // Re-sorts the canvas among input handlers after its layer or order changed.
    void refreshInputOrder();

    // Drops the pointer holds of a widget that goes away.
    static void releaseCapture(Selectable* s);
    static void releaseCapture(ScrollView* s);
    static void resetCaptures();

  protected:
    void onEnable() override;
    void onDisable() override;

  private:
    template <typename F>
    static void walkNode(GameObject* node, const RectTransform::Frame& frame, Clip clip, F& visit, bool root);
    static bool masks(const GameObject* node);
    Input* input_ = nullptr;
    int registeredPriority_ = 0;
};

}  // namespace engine

#include "engine/scene/GameObject.h"

namespace engine {
template <typename F>
void Canvas::walkNode(GameObject* node, const RectTransform::Frame& frame, Clip clip, F& visit, bool root) {
    if (!node->activeInHierarchy()) return;
    if (masks(node)) clip = clip.within(frame);
    visit(node, frame, clip);
    for (Transform* ch : node->transform()->children()) {
        GameObject* c = ch->gameObject();
        if (!c->activeInHierarchy()) continue;
        walkNode(c, RectTransform::layout(c, frame), clip, visit, false);
    }
    (void)root;
}
}  // namespace engine
