#pragma once
#include <string>

#include "engine/scene.h"

namespace engine {
class Text;
class Image;
class GameObject;
}  // namespace engine

namespace game {

class ShopHero;

// One hero of the shop's list: portrait, name, lock while not owned, frame while selected, the
// equipped mark on the hero the player has on.
class HeroCell : public engine::Component {
  public:
    engine::Text* txtNameHero = nullptr;
    ShopHero* shopHero = nullptr;
    engine::GameObject* highLight = nullptr;
    engine::Image* imgHero = nullptr;
    engine::GameObject* imgLock = nullptr;
    engine::GameObject* imgEquipped = nullptr;

    void onShow(int index, const std::string& nameHero, const std::string& spr);
    void onClickBtn();
    int index() const { return index_; }

  protected:
    bool wantsUpdate() const override { return false; }

  private:
    int index_ = 0;
};

}  // namespace game
