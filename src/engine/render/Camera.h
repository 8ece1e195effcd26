#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class RenderRegistry;

// An orthographic camera looking down -z at its object's x, y. Screen points are logical
// pixels with the origin at the top left (as the pointer reports them); the logical field is
// Screen::width() x Screen::height().
//
// The default orthographic size 5.625 (half the visible height) shows 11.25 units on 720
// logical pixels, 64 pixels per unit, so a 16:9 field centred on the origin spans x -10..10
// and y -5.625..5.625: the battle field edge to edge, as on a phone in landscape.
class Camera : public Component {
  public:
    static constexpr float kDefaultOrthographicSize = 5.625f;
    ~Camera() override;

    // The camera tagged "MainCamera" of the scene's run, else its first active camera; null when
    // there is none.
    static Camera* main(const Scene& scene);

    float orthographicSize() const { return orthographicSize_; }
    void setOrthographicSize(float s) {
        if (s > 0.f) orthographicSize_ = s;
    }
    Color backgroundColor() const { return background_; }
    void setBackgroundColor(Color c) { background_ = c; }

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const { return float(pixelWidth()) / float(pixelHeight()); }
    // Logical pixels per world unit.
    float pixelsPerUnit() const { return float(pixelHeight()) / (2.f * orthographicSize_); }

    // The depth of the argument is dropped; the result lies in the plane z = 0.
    Vec3 screenToWorldPoint(Vec3 screen) const;
    Vec3 worldToScreenPoint(Vec3 world) const;
    // World -> logical screen pixels (y flips).
    Affine2 worldToScreen() const;
    // Visible world rectangle.
    void worldViewRect(Vec2& min, Vec2& max) const;

  protected:
    void onEnable() override;
    void onDisable() override;
    bool wantsUpdate() const override { return false; }

  private:
    float orthographicSize_ = kDefaultOrthographicSize;
    Color background_ = Color::rgb255(40, 44, 52);
    RenderRegistry* registry_ = nullptr;  // the run's, while listed there
};

}  // namespace engine
