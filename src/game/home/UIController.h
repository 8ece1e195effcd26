#pragma once
#include <memory>
#include <vector>

#include "game/core/E_Behaviour.h"

namespace engine {
class GameObject;
class Animator;
class Image;
class RectTransform;
class Button;
struct AsyncOperation;
}  // namespace engine

namespace game {

class ShopBow;

// The home menu: the mode buttons (the last mode played glows), the hero panel, the background
// music, and the loading bar towards the battle.
class UIController : public E_Behaviour {
  public:
    engine::GameObject* fade = nullptr;
    ShopBow* shopBow = nullptr;
    engine::GameObject* pivotHero = nullptr;
    engine::GameObject* heroGroup = nullptr;
    static constexpr const char* key = "modePlayed";
    std::vector<engine::Animator*> animators;  // one per mode button, by its mode index
    engine::GameObject* canvasLoading = nullptr;
    engine::Image* imgFillLoading = nullptr;
    engine::RectTransform* rectBow = nullptr;
    engine::Button* btnInter = nullptr;
    engine::Button* btnSecondary = nullptr;
    engine::Button* btnPrimary = nullptr;
    engine::Button* btnNormal = nullptr;

    static constexpr const char* kHighlight = "btnPlayLight";

    void onClick_btnStart(int index);
    void onClickBtnOpenHero();
    void onClickBtnCloseHero();
    void PlayAudioClick();

    bool loading() const { return loading_; }

  protected:
    void start() override;
    bool wantsUpdate() const override { return false; }

  private:
    bool loading_ = false;
};

}  // namespace game
