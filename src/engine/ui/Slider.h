#pragma once
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;

// A horizontal slider from minValue (left) to maxValue (right). Pressing or dragging sets the
// value from the pointer's x over the slider's rectangle. onValueChanged gets every change of
// the value, from the pointer or from code (setValueWithoutNotify excepted). The fill rect's
// right anchor and the handle's anchors follow the value.
class Slider : public Selectable {
  public:
    Event<float> onValueChanged;

    float value() const { return value_; }
    void setValue(float v) { set(v, true); }
    void setValueWithoutNotify(float v) { set(v, false); }
    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    // Changing a bound clamps the value into the new range (and reports the change).
    void setMinValue(float v);
    void setMaxValue(float v);
    bool wholeNumbers() const { return whole_; }
    void setWholeNumbers(bool w);
    // 0..1 along the range; 0 when the range is empty.
    float normalizedValue() const;
    void setNormalizedValue(float t);

    void setFillRect(RectTransform* r) {
        fill_ = r;
        refreshVisuals();
    }
    void setHandleRect(RectTransform* r) {
        handle_ = r;
        refreshVisuals();
    }

    void pointerDown(Vec2 screen) override;
    void pointerDrag(Vec2 screen) override;

  private:
    void set(float v, bool notify);
    void fromPointer(Vec2 screen);
    void refreshVisuals();
    float value_ = 0.f, min_ = 0.f, max_ = 1.f;
    bool whole_ = false;
    RectTransform* fill_ = nullptr;
    RectTransform* handle_ = nullptr;
};

}  // namespace engine
