#pragma once
#include <vector>

#include "engine/scene.h"

namespace engine {
class RectTransform;
}

namespace game {

// Moves the top-anchored panels 80 pixels down on very tall screens (height / width > 2.15).
class PardingTopUI : public engine::Component {
  public:
    std::vector<engine::RectTransform*> rects;
    static constexpr int pixel_pardingTop = -80;
    static constexpr float kTallRatio = 2.15f;
    // Whether a screen of these pixel sizes counts as very tall.
    static bool isTall(int pixelWidth, int pixelHeight);
    // Applies the rule for a screen of these pixel sizes (awake uses the main camera's).
    void apply(int pixelWidth, int pixelHeight);

  protected:
    void awake() override;
    bool wantsUpdate() const override { return false; }
};

}  // namespace game
