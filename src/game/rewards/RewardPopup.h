#pragma once
#include <string>

#include "game/core/E_Behaviour.h"

namespace engine {
class GameObject;
class Text;
class Image;
class Button;
}  // namespace engine

namespace game {

class BattleWallet;

// A coin reward of the battle scene that a video can multiply by four, once per showing. Closing
// it pays, and every fifth level asks for a rating.
class RewardPopup : public E_Behaviour {
  public:
    // The running battle's coins and save (null outside a battle).
    BattleWallet* wallet = nullptr;
    engine::GameObject* giftSuccess = nullptr;
    engine::Text* txt_gifSuccess = nullptr;
    engine::Image* img_gifSuccess = nullptr;
    std::string spr_coin = "ui/icon_coin";
    engine::GameObject* ratePopup = nullptr;
    engine::Text* txtCoinReceive = nullptr;
    int coinReceive = 40;
    engine::Button* btnWatchVideo = nullptr;

    void btn_watchVideo();
    void btn_onClose();
    void watchVideoSuccess();
    void watchVideoFail();
    void showGifSuccess(int getCoin);

    // The amount as authored; every showing starts from it.
    int authoredCoins() const { return authored_; }

  protected:
    void awake() override;
    void onEnable() override;
    bool wantsUpdate() const override { return false; }

  private:
    int authored_ = 0;
    bool watched_ = false;
};

}  // namespace game
