#pragma once
#include "engine/scene.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class Spin;

// One stake of the lucky wheel. The 100-coin stake selects itself whenever the popup opens.
class ButtonBetLucky : public engine::Component {
  public:
    engine::Image* img = nullptr;
    engine::Text* txt = nullptr;
    int num = 0;
    Spin* spin = nullptr;

    void OnEventClick();

  protected:
    void awake() override;
    void onEnable() override;
    bool wantsUpdate() const override { return false; }
};

}  // namespace game
