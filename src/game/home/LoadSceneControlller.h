#pragma once
#include "game/core/E_Behaviour.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace game {

// The launch scene's loader: loads "Home" behind its bar before the first frame.
class LoadSceneControlller : public E_Behaviour {
  public:
    engine::Image* processBar = nullptr;
    engine::RectTransform* rectBow = nullptr;
    static constexpr const char* kHome = "Home";
    // The launch bar runs quickly (0.1 s of game time to 0.9): nothing is left to load by then,
    // and the menu is up well within half a second of a cold start.
    static constexpr float kLoadSeconds = 0.1f;

  protected:
    void start() override;
    bool wantsUpdate() const override { return false; }
};

}  // namespace game
