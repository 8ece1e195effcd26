#pragma once
#include <array>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

namespace engine {

// A polyline of up to kMaxPoints points (the bowstring uses three, the aiming line two), in
// world space or in its object's local space, with widths and colours blended from start to end.
class LineRenderer : public Renderer {
  public:
    static constexpr int kMaxPoints = 16;
    LineRenderer() : Renderer(Kind::Line) {}

    int positionCount() const { return count_; }
    void setPositionCount(int n);  // clamped to 0..kMaxPoints; new points start at the origin
    Vec3 getPosition(int i) const;
    void setPosition(int i, Vec3 p);  // an index outside 0..count-1 is ignored
    bool useWorldSpace() const { return worldSpace_; }
    void setUseWorldSpace(bool w) { worldSpace_ = w; }

    float startWidth() const { return startWidth_; }
    float endWidth() const { return endWidth_; }
    void setWidth(float start, float end) {
        startWidth_ = start;
        endWidth_ = end;
    }
    void setWidth(float w) { setWidth(w, w); }
    Color startColor() const { return startColor_; }
    Color endColor() const { return endColor_; }
    void setColor(Color start, Color end) {
        startColor_ = start;
        endColor_ = end;
    }
    void setColor(Color c) { setColor(c, c); }

    // Point i in world units (applies the transform when not in world space).
    Vec2 worldPoint(int i) const;

  private:
    std::array<Vec3, kMaxPoints> points_{};
    int count_ = 2;
    bool worldSpace_ = true;
    float startWidth_ = 0.05f, endWidth_ = 0.05f;
    Color startColor_ = Color::white(), endColor_ = Color::white();
};

}  // namespace engine
