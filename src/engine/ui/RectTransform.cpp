/*
 * Computes where a UI element lies by composing frames from the canvas down. layout() does one
 * step from parent to child, and frameOf() repeats it through the ancestors. Nothing is cached, so
 * size and hit queries walk up the hierarchy on each call and reflect the current anchors and
 * transforms.
 */
#include "engine/ui/RectTransform.h"

#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

Vec2 RectTransform::anchoredPosition() const { return transform()->localPosition().xy(); }

void RectTransform::setAnchoredPosition(Vec2 p) {
    Vec3 lp = transform()->localPosition();
    // z is kept, since only x and y carry the layout offset.
    transform()->setLocalPosition({p.x, p.y, lp.z});
}

Vec2 RectTransform::offsetMin() const {
    Vec2 a = anchoredPosition();
    return {a.x - sizeDelta_.x * pivot_.x, a.y - sizeDelta_.y * pivot_.y};
}

Vec2 RectTransform::offsetMax() const {
    Vec2 a = anchoredPosition();
    return {a.x + sizeDelta_.x * (1 - pivot_.x), a.y + sizeDelta_.y * (1 - pivot_.y)};
}

void RectTransform::setOffsetMin(Vec2 v) {
    // Moves the lower-left corner and leaves the upper-right one in place. With size delta 100,
    // pivot 0.5 and position 0, going from -50 to -30 gives d = 20, size delta 80 and position 10,
    // so offsetMax stays 50.
    Vec2 d = v - offsetMin();
    sizeDelta_ -= d;
    Vec2 a = anchoredPosition();
    setAnchoredPosition({a.x + d.x * (1 - pivot_.x), a.y + d.y * (1 - pivot_.y)});
}

void RectTransform::setOffsetMax(Vec2 v) {
    Vec2 d = v - offsetMax();
    sizeDelta_ += d;
    Vec2 a = anchoredPosition();
    setAnchoredPosition({a.x + d.x * pivot_.x, a.y + d.y * pivot_.y});
}

void RectTransform::stretch(float left, float bottom, float right, float top) {
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    // Insets of 10 left and 20 right make the size delta -30, so a parent 200 wide leaves 170.
    setOffsetMin({left, bottom});
    setOffsetMax({-right, -top});
}

RectTransform::Frame RectTransform::canvasFrame() {
    return {Affine2{}, {float(Screen::width()), float(Screen::height())}, {0.f, 0.f}};
}

RectTransform::Frame RectTransform::layout(const GameObject* node, const Frame& parent) {
    const Transform* t = node->transform();
    const RectTransform* rt = node->getComponent<RectTransform>();
    Vec2 aMin{0, 0}, aMax{1, 1}, pivot{0.5f, 0.5f}, delta{0, 0};
    if (rt) {
        aMin = rt->anchorMin_;
        aMax = rt->anchorMax_;
        pivot = rt->pivot_;
        delta = rt->sizeDelta_;
    }
    Vec2 pMin = parent.rectMin();
    // The anchored span is measured in the parent's own space, whose origin is the parent's pivot.
    Vec2 lo{pMin.x + aMin.x * parent.size.x, pMin.y + aMin.y * parent.size.y};
    Vec2 hi{pMin.x + aMax.x * parent.size.x, pMin.y + aMax.y * parent.size.y};
    Vec2 size = (hi - lo) + delta;
    Vec3 lp = t->localPosition();
    // The pivot also picks the anchor point within the span: from 0 to 100 with pivot 0.5 it is
    // 50, before the local position is added.
    Vec2 at{lo.x + (hi.x - lo.x) * pivot.x + lp.x, lo.y + (hi.y - lo.y) * pivot.y + lp.y};
    Vec3 s = t->localScale();
    Frame f;
    f.matrix = parent.matrix * Affine2::trs(at, t->localRotation(), {s.x, s.y});
    f.size = size;
    f.pivot = pivot;
    return f;
}

RectTransform::Frame RectTransform::frameOf(const GameObject* node) {
    const Transform* p = node->transform()->parent();
    // The recursion ends here: a canvas object gets the whole field, whatever its own transform
    // says.
    if (!p || node->getComponent<Canvas>()) return canvasFrame();
    return layout(node, frameOf(p->gameObject()));
}

Vec2 RectTransform::screenToCanvas(Vec2 s) { return {s.x, float(Screen::height()) - s.y}; }
Vec2 RectTransform::canvasToScreen(Vec2 c) { return {c.x, float(Screen::height()) - c.y}; }

Vec2 RectTransform::size() const { return frameOf(gameObject()).size; }

Vec2 RectTransform::screenCenter() const {
    Frame f = frameOf(gameObject());
    // The middle of the rectangle, which differs from the pivot unless that is 0.5, 0.5.
    Vec2 mid = (f.rectMin() + f.rectMax()) * 0.5f;
    return canvasToScreen(f.matrix.apply(mid));
}

bool RectTransform::containsScreenPoint(Vec2 screen) const {
    Frame f = frameOf(gameObject());
    // Taking the point into the element's own space lets a plain bounds test work for rotated and
    // scaled elements.
    Vec2 local = f.matrix.inverse().apply(screenToCanvas(screen));
    Vec2 lo = f.rectMin(), hi = f.rectMax();
    return local.x >= lo.x && local.x <= hi.x && local.y >= lo.y && local.y <= hi.y;
}

}  // namespace engine
