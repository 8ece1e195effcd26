/*
 * Collects the draw items of the graphics on a root canvas and routes pointer and wheel events to
 * its widgets and lists. Drawing and hit testing walk the nodes in the same order with the same
 * mask clips, so the graphic listed last at a point is the one that is hit. A press is recorded in
 * a table shared by all canvases, which sends that pointer's later events to the same widget or
 * list until the release clears the entry. Nested canvases draw nothing and take no input
 * themselves. The canvas is registered with the scene's input from enabling to disabling.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// Who holds each pointer between its press and its release.
struct Capture {
    int pointerId = -1;
    bool ui = false;  // the press landed on the UI
    Selectable* widget = nullptr;
    const Canvas* canvas = nullptr;  // the canvas the press landed on: only it sees the rest
    ScrollView* scroll = nullptr;    // the list the press landed in, which may take it as a drag
    Vec2 downAt;
    bool scrolling = false;  // the list has taken it
};
std::array<Capture, 10> g_captures;
int g_canvases = 0;

// Finds the pointer's entry or, when asked to create, claims one that is not in use; null when all
// ten are held. An entry counts as free while its ui flag is false, so the caller has to set the
// flag to keep it.
Capture* captureFor(int pointerId, bool create) {
    for (auto& c : g_captures)
        if (c.pointerId == pointerId) return &c;
    if (!create) return nullptr;
    for (auto& c : g_captures)
        if (!c.ui) {
            c = Capture{};
            c.pointerId = pointerId;
            return &c;
        }
    return nullptr;
}

// The point is taken into the node's own space, so a rotated or scaled rectangle is tested by its
// true shape and not its bounding box. The edges count as inside.
bool inside(const RectTransform::Frame& f, Vec2 canvasPoint) {
    Vec2 p = f.matrix.inverse().apply(canvasPoint);
    Vec2 lo = f.rectMin(), hi = f.rectMax();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y;
}

}  // namespace

Canvas::Canvas() : Renderer(Kind::Items) { setSortingLayerName("UI"); }

bool Canvas::masks(const GameObject* node) {
    auto* m = node->getComponent<RectMask>();
    return m && m->enabled();
}

// Intersects this clip with the upright box around the frame's four transformed corners. A 10 by
// 10 square turned by 45 degrees therefore clips to a box about 14.1 wide. In x, 0 to 100 with 60
// to 150 leaves 60 to 100; with 120 to 150 the high end is raised to 120, giving zero width
// instead of a negative one.
Canvas::Clip Canvas::Clip::within(const RectTransform::Frame& f) const {
    const Vec2 a = f.rectMin(), b = f.rectMax();
    Vec2 lo = f.matrix.apply(a), hi = lo;
    for (Vec2 c : {Vec2{b.x, a.y}, Vec2{a.x, b.y}, b}) {
        const Vec2 p = f.matrix.apply(c);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    Clip out;
    out.on = true;
    out.lo = on ? Vec2{std::max(lo.x, this->lo.x), std::max(lo.y, this->lo.y)} : lo;
    out.hi = on ? Vec2{std::min(hi.x, this->hi.x), std::min(hi.y, this->hi.y)} : hi;
    // Masks that do not overlap leave nothing.
    out.hi = {std::max(out.hi.x, out.lo.x), std::max(out.hi.y, out.lo.y)};
    return out;
}

// Climbs to the nearest canvas, that canvas included, and intersects the enabled masks on the way;
// a mask on the node itself counts too.
Canvas::Clip Canvas::clipOf(const GameObject* node) {
    // The masks from the canvas down to the node, outermost first.
    std::vector<const GameObject*> chain;
    for (const Transform* t = node->transform(); t; t = t->parent()) {
        chain.push_back(t->gameObject());
        if (t->gameObject()->getComponent<Canvas>()) break;
    }
    Clip clip;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        if (masks(*it)) clip = clip.within(RectTransform::frameOf(*it));
    return clip;
}

Canvas::~Canvas() {
    if (input_) input_->removeHandler(this);
}

bool Canvas::isRootCanvas() const {
    for (Transform* p = transform()->parent(); p; p = p->parent())
        if (p->gameObject()->getComponent<Canvas>()) return false;
    return true;
}

// Each match overwrites the one before, so the last graphic visited wins. Parts cut off by a mask
// cannot be hit.
Graphic* Canvas::raycast(Vec2 screen) const {
    Vec2 at = RectTransform::screenToCanvas(screen);
    Graphic* hit = nullptr;
    walk([&](GameObject* node, const RectTransform::Frame& f, const Clip& clip) {
        if (!clip.contains(at)) return;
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

// True means that the UI has taken the event. A press that hits no graphic records nothing, so the
// rest of that pointer's events are declined as well, even when it later moves over a widget.
bool Canvas::onPointer(const PointerEvent& e) {
    if (!isRootCanvas()) return false;
    using T = PointerEvent::Type;
    if (e.type == T::Down) {
        Graphic* hit = raycast(e.position);
        if (!hit) return false;
        Capture* cap = captureFor(e.pointerId, true);
        Selectable* s = hit->gameObject()->getComponentInParent<Selectable>();
        // A widget that cannot respond is dropped, but the press still belongs to the UI and can
        // still scroll a list around it.
        if (s && !(s->isActiveAndEnabled() && s->interactable())) s = nullptr;
        ScrollView* scroll = hit->gameObject()->getComponentInParent<ScrollView>();
        if (scroll && !scroll->isActiveAndEnabled()) scroll = nullptr;
        if (cap) {
            cap->ui = true;
            cap->widget = s;
            cap->canvas = this;
            cap->scroll = scroll;
            cap->downAt = e.position;
            cap->scrolling = false;
        }
        if (s) s->pointerDown(e.position);
        return true;
    }
    Capture* cap = captureFor(e.pointerId, false);
    if (!cap || !cap->ui || cap->canvas != this) return false;
    Selectable* s = cap->widget;
    if (e.type == T::Move) {
        if (!cap->scrolling && cap->scroll) {
            const float dx = e.position.x - cap->downAt.x, dy = e.position.y - cap->downAt.y;
            // Only a mainly vertical move beyond the slop becomes a scroll, so a sideways drag
            // stays with the widget. If the slop were 10, a move of (4, 12) would start the list
            // and (15, 12) would not.
            if (std::fabs(dy) > ScrollView::kDragSlop && std::fabs(dy) > std::fabs(dx)) {
                // The list takes the press: the widget under it lets go without a click.
                if (s) s->pointerUp(e.position, false);
                cap->widget = s = nullptr;
                cap->scrolling = true;
                // The drag begins where the press landed, and the same event goes on below to move
                // the list to the present position.
                cap->scroll->beginDrag(cap->downAt);
            }
        }
        if (cap->scrolling) {
            if (cap->scroll) cap->scroll->drag(e.position);
            return true;
        }
        if (s) s->pointerDrag(e.position);
        return true;
    }
    // Any event other than a press or a move ends the capture. The entry is cleared before the
    // list and widget are told, so code they run finds the pointer already free.
    ScrollView* scroll = cap->scrolling ? cap->scroll : nullptr;
    *cap = Capture{};
    if (scroll) scroll->endDrag();
    if (s) {
        bool over = false;
        // The hit graphic may be a child, such as a label on a button, so its nearest Selectable
        // is compared and not the graphic itself.
        if (Graphic* g = raycast(e.position))  // over the widget when it is the topmost
            over = g->gameObject()->getComponentInParent<Selectable>() == s;
        // The hit test above may come from another canvas's widget; only ours counts.
        s->pointerUp(e.position, over);
    }
    return true;
}

// Appends one item per enabled graphic, in the order of the walk.
void Canvas::listDrawItems(std::vector<DrawItem>& out) const {
    if (!isRootCanvas()) return;
    walk([&](GameObject* node, const RectTransform::Frame& f, const Clip& clip) {
        if (clip.on) {
            // What a mask hides entirely costs nothing more.
            const Clip box = Clip{}.within(f);
            // Leaves out this node's graphics only; other nodes are tested against their own
            // boxes.
            if (!clip.overlaps(box.lo, box.hi)) return;
        }
        for (auto& comp : node->components()) {
            auto* g = dynamic_cast<Graphic*>(comp.get());
            if (!g || !g->enabled()) continue;
            DrawItem& d = out.emplace_back();
            d.clipped = clip.on;
            if (clip.on) {
                d.clipLo = clip.lo;
                d.clipHi = clip.hi;
            }
            d.color = g->drawColor();
            d.matrix = f.matrix;
            d.lo = f.rectMin();
            d.hi = f.rectMax();
            if (g->kind() == Graphic::Kind::Image) {
                const auto& img = static_cast<const Image&>(*g);
                d.kind = DrawItem::Kind::Image;
                d.image =
                    ImageItem{img.sprite(),     img.type(),          img.fillMethod(),    img.fillOrigin(),
                              img.fillAmount(), img.fillClockwise(), img.preserveAspect()};
            } else {
                // Whatever is not an Image is cast to Text without a check, so a new kind of
                // graphic needs its own branch here.
                const auto& t = static_cast<const Text&>(*g);
                const int a = int(t.alignment());
                d.kind = DrawItem::Kind::Text;
                // Alignment values run row by row, three to a row: 5 gives column 2 and row 1.
                // Reordering that enum would break this split.
                d.text = TextItem{t.id(),         t.version(),    t.text(), t.fontSize(), t.face(),
                                  uint8_t(a % 3), uint8_t(a / 3), t.wrap(), t.shadow(),   t.fitWidth()};
            }
        }
    });
}

// Drops the pointer to the widget but keeps the entry, so the press remains the UI's until its
// release and nothing more is sent to the widget.
void Canvas::releaseCapture(Selectable* s) {
    for (auto& c : g_captures)
        if (c.widget == s) c.widget = nullptr;
}

// A drag that loses its list this way still counts as scrolling: its moves are taken and move
// nothing.
void Canvas::releaseCapture(ScrollView* s) {
    for (auto& c : g_captures)
        if (c.scroll == s) c.scroll = nullptr;
}

bool Canvas::onWheel(const WheelEvent& e) {
    if (!isRootCanvas()) return false;
    Graphic* hit = raycast(e.position);
    if (!hit) return false;
    if (auto* scroll = hit->gameObject()->getComponentInParent<ScrollView>())
        if (scroll->isActiveAndEnabled()) scroll->wheel(e.dy);
    return true;  // a turn over the UI never reaches what lies below it
}

void Canvas::resetCaptures() { g_captures.fill(Capture{}); }

// Registers again under the present priority, for use after the layer or order has changed.
// Without a registration there is nothing to refresh.
void Canvas::refreshInputOrder() {
    if (!input_) return;
    input_->removeHandler(this);
    input_->addHandler(this);
    registeredPriority_ = inputPriority();
}

void Canvas::onEnable() {
    Renderer::onEnable();
    // Counted even when the scene has no input, because onDisable() counts down without asking.
    ++g_canvases;
    if (Input* in = scene()->input()) {
        input_ = in;
        input_->addHandler(this);
        registeredPriority_ = inputPriority();
    }
}

void Canvas::onDisable() {
    Renderer::onDisable();
    if (input_) input_->removeHandler(this);
    input_ = nullptr;
    // When the last canvas goes, the shared table is emptied, so no press or pointer to a widget
    // carries over to canvases enabled later.
    if (--g_canvases == 0) resetCaptures();
}

}  // namespace engine
