#pragma once
#include <string>

#include "engine/scene.h"
#include "game/core/Enums.h"

namespace engine {
class Text;
class Image;
class GameObject;
}  // namespace engine

namespace game {

class ShopBow;

// One weapon of a weapon-shop tab: its picture (bow with arrow, axe or spear), name, lock,
// selection frame and the equipped mark on the weapon the player has on.
class WeaponesCell : public engine::Component {
  public:
    engine::Text* txtName = nullptr;
    engine::GameObject* imgLock = nullptr;
    engine::Image* imgArchery = nullptr;
    engine::Image* imgArrow = nullptr;
    engine::Image* imgAxe = nullptr;
    engine::Image* imgSpear = nullptr;
    ShopBow* shopBow = nullptr;
    engine::GameObject* highLight = nullptr;
    engine::GameObject* imgEquipped = nullptr;

    void SprAlive(Weapons kind);
    void OnShow(Weapons kind, int index, const std::string& name, const std::string& weaponImage,
                const std::string& arrowImage);
    void OnClick();
    int index() const { return index_; }
    Weapons weapons() const { return weapons_; }

  protected:
    bool wantsUpdate() const override { return false; }

  private:
    int index_ = 0;
    Weapons weapons_ = Weapons::Archery;
};

}  // namespace game
