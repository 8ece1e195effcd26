#include "engine/ui/Canvas.h"

#include <array>

#include "engine/runtime/Runtime.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace engine {
namespace {

// Who holds each pointer between its press and its release.
struct Capture {
    int pointerId = -1;
    bool ui = false;  // the press landed on the UI
    Selectable* widget = nullptr;
    const Canvas* canvas = nullptr;  // the canvas the press landed on: only it sees the rest
};
std::array<Capture, 10> g_captures;
int g_canvases = 0;

Capture* captureFor(int pointerId, bool create) {
    for (auto& c : g_captures)
        if (c.pointerId == pointerId) return &c;
    if (!create) return nullptr;
    for (auto& c : g_captures)
        if (!c.ui) {
            c = Capture{pointerId, false, nullptr, nullptr};
            return &c;
        }
    return nullptr;
}

bool inside(const RectTransform::Frame& f, Vec2 canvasPoint) {
    Vec2 p = f.matrix.inverse().apply(canvasPoint);
    Vec2 lo = f.rectMin(), hi = f.rectMax();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y;
}

}  // namespace

Canvas::Canvas() : Renderer(Kind::Canvas) { setSortingLayerName("UI"); }

Canvas::~Canvas() {
    if (input_) input_->removeHandler(this);
}

bool Canvas::isRootCanvas() const {
    for (Transform* p = transform()->parent(); p; p = p->parent())
        if (p->gameObject()->getComponent<Canvas>()) return false;
    return true;
}

Graphic* Canvas::raycast(Vec2 screen) const {
    Vec2 at = RectTransform::screenToCanvas(screen);
    Graphic* hit = nullptr;
    walk([&](GameObject* node, const RectTransform::Frame& f) {
        for (auto& c : node->components()) {
            auto* g = dynamic_cast<Graphic*>(c.get());
            if (g && g->enabled() && g->raycastTarget() && inside(f, at)) hit = g;
        }
    });
    return hit;
}

int Canvas::inputPriority() const {
    // Topmost canvas first: by layer, then by order in the layer.
    return kInputPriority + sortingLayer() * 100000 + std::clamp(sortingOrder(), -49999, 49999);
}

bool Canvas::onPointer(const PointerEvent& e) {
    if (!isRootCanvas()) return false;
    using T = PointerEvent::Type;
    if (e.type == T::Down) {
        Graphic* hit = raycast(e.position);
        if (!hit) return false;
        Capture* cap = captureFor(e.pointerId, true);
        Selectable* s = hit->gameObject()->getComponentInParent<Selectable>();
        if (s && !(s->isActiveAndEnabled() && s->interactable())) s = nullptr;
        if (cap) {
            cap->ui = true;
            cap->widget = s;
            cap->canvas = this;
        }
        if (s) s->pointerDown(e.position);
        return true;
    }
    Capture* cap = captureFor(e.pointerId, false);
    if (!cap || !cap->ui || cap->canvas != this) return false;
    Selectable* s = cap->widget;
    if (e.type == T::Move) {
        if (s) s->pointerDrag(e.position);
        return true;
    }
    *cap = Capture{};
    if (s) {
        bool over = false;
        if (Graphic* g = raycast(e.position))  // over the widget when it is the topmost
            over = g->gameObject()->getComponentInParent<Selectable>() == s;
        // The hit test above may come from another canvas's widget; only ours counts.
        s->pointerUp(e.position, over);
    }
    return true;
}

void Canvas::releaseCapture(Selectable* s) {
    for (auto& c : g_captures)
        if (c.widget == s) c.widget = nullptr;
}

void Canvas::resetCaptures() { g_captures.fill(Capture{}); }

void Canvas::refreshInputOrder() {
    if (!input_) return;
    input_->removeHandler(this);
    input_->addHandler(this);
    registeredPriority_ = inputPriority();
}

void Canvas::onEnable() {
    Renderer::onEnable();
    ++g_canvases;
    if (auto* rt = Runtime::current()) {
        input_ = &rt->input;
        input_->addHandler(this);
        registeredPriority_ = inputPriority();
    }
}

void Canvas::onDisable() {
    Renderer::onDisable();
    if (input_) input_->removeHandler(this);
    input_ = nullptr;
    if (--g_canvases == 0) resetCaptures();
}

}  // namespace engine
