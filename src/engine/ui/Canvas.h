#pragma once
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Graphic;
class Selectable;
class Input;

// The root of a UI tree laid out on the logical field (see RectTransform). It is drawn in the
// sorted pass like any renderer (default layer "UI"), its graphics in hierarchy order. It is
// also an input handler ahead of the battle field: a press on one of its raycast graphics is
// taken by the topmost one (and by the Button or Slider it belongs to), and the pointer then
// stays with the UI until its release. Presses on nothing of the UI pass through.
class Canvas : public Renderer, public InputHandler {
public:
    static constexpr int kInputPriority = 1000;  // InputSurface and game handlers sit below
    Canvas();
    ~Canvas() override;

    // A canvas inside another one is drawn and hit-tested as part of the outer one.
    bool isRootCanvas() const;

    // Visits every active object of the tree in drawing order with its laid-out frame.
    // `visit(GameObject*, const RectTransform::Frame&)`.
    template <typename F>
    void walk(F&& visit) const {
        walkNode(gameObject(), RectTransform::canvasFrame(), visit, true);
    }

    // The topmost raycast graphic under a logical screen point; null when none.
    Graphic* raycast(Vec2 screen) const;

    int inputPriority() const override;
    bool onPointer(const PointerEvent& e) override;
    // Re-sorts the canvas among input handlers after its layer or order changed.
    void refreshInputOrder();

    // Drops the pointer holds of a widget that goes away.
    static void releaseCapture(Selectable* s);
    static void resetCaptures();

protected:
    void onEnable() override;
    void onDisable() override;

private:
    template <typename F>
    static void walkNode(GameObject* node, const RectTransform::Frame& frame, F& visit, bool root);
    Input* input_ = nullptr;
    int registeredPriority_ = 0;
};

}  // namespace engine

#include "engine/scene/GameObject.h"

namespace engine {
template <typename F>
void Canvas::walkNode(GameObject* node, const RectTransform::Frame& frame, F& visit, bool root) {
    if (!node->activeInHierarchy()) return;
    visit(node, frame);
    for (Transform* ch : node->transform()->children()) {
        GameObject* c = ch->gameObject();
        if (!c->activeInHierarchy()) continue;
        walkNode(c, RectTransform::layout(c, frame), visit, false);
    }
    (void)root;
}
}  // namespace engine
