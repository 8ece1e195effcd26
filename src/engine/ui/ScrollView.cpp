#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// How fast an eased scroll closes in (per second) and a glide dies away (per second).
constexpr float kEaseRate = 14.f;
constexpr float kGlideDecay = 5.f;
// A glide slower than this (pixels a second) stops.
constexpr float kGlideStop = 20.f;

// The vertical span of a node's rectangle in canvas pixels (y up).
void span(const GameObject* node, float& bottom, float& top) {
    RectTransform::Frame f = RectTransform::frameOf(node);
    const Vec2 lo = f.rectMin(), hi = f.rectMax();
    bottom = top = f.matrix.apply(lo).y;
    for (Vec2 c : {Vec2{hi.x, lo.y}, Vec2{lo.x, hi.y}, hi}) {
        const float y = f.matrix.apply(c).y;
        bottom = std::min(bottom, y);
        top = std::max(top, y);
    }
}

}  // namespace

float ScrollView::viewportHeight() const { return RectTransform::frameOf(gameObject()).size.y; }

float ScrollView::contentHeight() const {
    return content ? RectTransform::frameOf(content->gameObject()).size.y : 0.f;
}

float ScrollView::maxOffset() const { return std::max(0.f, contentHeight() - viewportHeight()); }

void ScrollView::setOffset(float px) {
    offset_ = target_ = std::clamp(px, 0.f, maxOffset());
    easing_ = false;
    velocity_ = 0.f;
    apply();
}

void ScrollView::scrollTo(float px) {
    target_ = std::clamp(px, 0.f, maxOffset());
    velocity_ = 0.f;
    easing_ = target_ != offset_;
}

bool ScrollView::ensureVisible(const GameObject* node, float margin) {
    if (!node || !content) return false;
    float vb = 0, vt = 0, nb = 0, nt = 0;
    span(gameObject(), vb, vt);
    span(node, nb, nt);
    // Measured at the offset shown now; where an eased scroll is going is what counts.
    const float ahead = target_ - offset_;
    nb += ahead;
    nt += ahead;
    float delta = 0.f;
    if (nt - nb + 2.f * margin >= vt - vb || nt > vt - margin)
        delta = nt - (vt - margin);  // moves the list down (the offset drops) until its top shows
    else if (nb < vb + margin)
        delta = nb - (vb + margin);  // a negative span: the list moves up
    if (delta == 0.f) return false;
    const float before = target_;
    scrollTo(target_ - delta);
    return target_ != before;
}

void ScrollView::wheel(float notches) {
    if (dragging_) return;
    // Notches away from the player bring the top of the list back.
    scrollTo(target_ - notches * wheelStep);
}

void ScrollView::beginDrag(Vec2 screen) {
    dragging_ = true;
    easing_ = false;
    velocity_ = 0.f;
    target_ = offset_;
    dragFromY_ = lastY_ = screen.y;
    dragFromOffset_ = offset_;
}

void ScrollView::drag(Vec2 screen) {
    if (!dragging_) return;
    // Screen y runs down: a pointer moving up pulls the list up.
    const float before = offset_;
    offset_ = target_ = std::clamp(dragFromOffset_ + (dragFromY_ - screen.y), 0.f, maxOffset());
    const float dt = std::max(deltaTime(), 1.f / 240.f);
    // The release's speed: the last moves weigh most.
    velocity_ = velocity_ * 0.4f + ((offset_ - before) / dt) * 0.6f;
    lastY_ = screen.y;
    apply();
}

void ScrollView::endDrag() {
    if (!dragging_) return;
    dragging_ = false;
    if (std::fabs(velocity_) < kGlideStop * 4.f) velocity_ = 0.f;
}

void ScrollView::onEnable() {
    offset_ = target_ = std::clamp(offset_, 0.f, maxOffset());
    apply();
}

void ScrollView::onDisable() {
    dragging_ = false;
    easing_ = false;
    velocity_ = 0.f;
    Canvas::releaseCapture(this);
}

void ScrollView::update() {
    if (dragging_) {
        // A pointer that holds still stops the glide it would leave.
        velocity_ *= 0.5f;
        return;
    }
    const float dt = deltaTime();
    if (dt <= 0.f) return;
    const float top = maxOffset();
    if (easing_) {
        offset_ += (target_ - offset_) * (1.f - std::exp(-kEaseRate * dt));
        if (std::fabs(target_ - offset_) < 0.5f) {
            offset_ = target_;
            easing_ = false;
        }
    } else if (velocity_ != 0.f) {
        offset_ += velocity_ * dt;
        velocity_ *= std::exp(-kGlideDecay * dt);
        if (offset_ <= 0.f || offset_ >= top || std::fabs(velocity_) < kGlideStop) velocity_ = 0.f;
        target_ = offset_ = std::clamp(offset_, 0.f, top);
    }
    apply();
}

void ScrollView::apply() {
    offset_ = std::clamp(offset_, 0.f, maxOffset());
    if (content) content->setAnchoredPosition({content->anchoredPosition().x, offset_});
    if (!handle) return;
    const float total = contentHeight(), shown = viewportHeight();
    GameObject* track = handle->gameObject();
    if (auto* p = handle->transform()->parent())
        if (p->gameObject() != gameObject()) track = p->gameObject();
    const bool fits = total <= shown + 0.5f || total <= 0.f;
    if (track->activeSelf() == fits) track->setActive(!fits);
    if (fits) return;
    const float from = offset_ / total, to = (offset_ + shown) / total;
    handle->setAnchors({0.f, 1.f - to}, {1.f, 1.f - from});
    handle->setSizeDelta({0.f, 0.f});
    handle->setAnchoredPosition({0.f, 0.f});
}

}  // namespace engine
