#pragma once
#include <vector>

#include "game/core/E_Behaviour.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
}  // namespace engine

namespace game {

class BattleWallet;

// The battle scene's daily ladder of video gifts: each video watched today unlocks the next.
class VideoRewardPopup : public E_Behaviour {
  public:
    engine::Button* btnClaim = nullptr;
    engine::GameObject* btnDone = nullptr;
    std::vector<engine::RectTransform*> btnTabs;  // one per gift of the ladder
    std::vector<engine::GameObject*> giftGroups;
    int index = 0;
    // The running battle's coins and save (null outside a battle).
    BattleWallet* wallet = nullptr;
    engine::GameObject* effectSuccess = nullptr;

    void btn_watchVideo();
    void onShow(int i);
    void watchVideoSuccess();
    void watchVideoFail() {}
    void getGift();
    void disableEff();

    int shownTab() const { return shown_; }

  protected:
    void onEnable() override;
    bool wantsUpdate() const override { return false; }

  private:
    int tabs() const;
    int shown_ = 0;
};

}  // namespace game
