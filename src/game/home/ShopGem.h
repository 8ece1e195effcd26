#pragma once
#include <array>
#include <vector>

#include "engine/core.h"
#include "game/core/E_Behaviour.h"
#include "game/data/GameConfig.h"

namespace engine {
class Text;
class Image;
class GameObject;
class Slider;
}  // namespace engine

namespace game {

// The tabbed shop page; its exchange tab (index 1) turns gems into coins at 100 a gem, the
// amount chosen with a slider.
class ShopGem : public E_Behaviour {
  public:
    engine::Color colorGray = engine::Color::rgb255(170, 160, 150);
    engine::Color colorLight = engine::Color::rgb255(255, 232, 120);
    std::vector<engine::Text*> txtTitles;
    std::vector<engine::GameObject*> groups;
    std::vector<engine::GameObject*> contents;
    engine::Text* txtMax = nullptr;
    engine::Text* txtGemConvert = nullptr;
    engine::Text* txtCoinConvert = nullptr;
    engine::Slider* sliderConvert = nullptr;
    engine::Image* sprCoin = nullptr;
    // Shown while the coin balance leaves no room for all the gems held.
    engine::Text* txtCoinsFull = nullptr;

    static constexpr int kCoinsPerGem = GameConfig::COINS_PER_GEM;

    void OClickTab(int index);
    void OnDragSlider();
    void OnClickBtnConvert();
    void InitGroupConvert();
    int numConvert() const { return numConvert_; }
    // The most gems an exchange may take now: the gems held, and no more than the coin balance
    // can still take (so a full purse never swallows gems for nothing).
    static int MaxConvertible(int gem, int coin);

  protected:
    void onEnable() override;
    bool wantsUpdate() const override { return false; }

  private:
    int numConvert_ = 0;
};

}  // namespace game
