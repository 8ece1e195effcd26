/*
 * Every change of value goes through set, which cleans the number, moves the visuals and then
 * tells listeners. Pointer input becomes a local x, then a 0..1 fraction, then a value through
 * setNormalizedValue. Fill and handle are derived from the value and both bounds, so they are
 * refreshed when any of these changes.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Slider::set(float v, bool notify) {
    // NaN is the one float unequal to itself; it would pass through clamp, so it becomes min_.
    if (!(v == v)) v = min_;
    float lo = std::min(min_, max_), hi = std::max(min_, max_);
    v = std::clamp(v, lo, hi);
    if (whole_) v = std::round(v);
    if (v == value_) return;
    value_ = v;
    refreshVisuals();
    if (notify) onValueChanged.invoke(value_);
}

void Slider::setMinValue(float v) {
    if (!(v == v) || v == min_) return;
    min_ = v;
    set(value_, true);
    // set returns early when the value stays the same, yet its fraction has moved: 5 in 0..10 is
    // 0.5, in -10..10 it is 0.75.
    refreshVisuals();
}

void Slider::setMaxValue(float v) {
    if (!(v == v) || v == max_) return;
    max_ = v;
    set(value_, true);
    refreshVisuals();
}

void Slider::setWholeNumbers(bool w) {
    whole_ = w;
    if (w) set(value_, true);
}

float Slider::normalizedValue() const {
    if (max_ == min_) return 0.f;
    // Also holds for a reversed range: value 2 from 10 to 0 gives -8 / -10 = 0.8.
    return mathf::clamp01((value_ - min_) / (max_ - min_));
}

void Slider::setNormalizedValue(float t) { setValue(mathf::lerp(min_, max_, mathf::clamp01(t))); }

void Slider::refreshVisuals() {
    float t = normalizedValue();
    if (fill_) {
        fill_->setAnchorMin({0.f, fill_->anchorMin().y});
        fill_->setAnchorMax({t, fill_->anchorMax().y});
    }
    if (handle_) {
        handle_->setAnchorMin({t, handle_->anchorMin().y});
        handle_->setAnchorMax({t, handle_->anchorMax().y});
    }
}

void Slider::fromPointer(Vec2 screen) {
    auto f = RectTransform::frameOf(gameObject());
    Vec2 local = f.matrix.inverse().apply(RectTransform::screenToCanvas(screen));
    float w = f.size.x;
    if (w <= 0.f) return;
    setNormalizedValue((local.x - f.rectMin().x) / w);
}

void Slider::pointerDown(Vec2 screen) {
    Selectable::pointerDown(screen);
    fromPointer(screen);
}

void Slider::pointerDrag(Vec2 screen) {
    if (pressed()) fromPointer(screen);
}

}  // namespace engine
