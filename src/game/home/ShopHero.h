#pragma once
#include <functional>
#include <vector>

#include "game/core/E_Behaviour.h"

namespace engine {
class Button;
class Text;
class GameObject;
}  // namespace engine

namespace game {

class DataHolder;
class HeroCell;
class SprCharacterLoad;
class UIController;
struct HeroUnlock;

enum class BtnActice { upgrade = 0, buy = 1, equip = 2 };

// The hero shop of the home screen's hero panel: one cell per hero, the selected hero's stats
// and preview, and Buy, Equip and Upgrade. Every change of money, ownership, equipment or level
// is stored at once.
class ShopHero : public E_Behaviour {
  public:
    std::vector<HeroCell*> heroCells;
    engine::Text* txtDamePoint = nullptr;
    engine::Text* txtHpPoint = nullptr;
    engine::GameObject* btnBuy = nullptr;
    engine::GameObject* btnUpgrade = nullptr;
    engine::GameObject* btnEqiup = nullptr;
    engine::Text* txtCoinBuy = nullptr;
    engine::GameObject* imgGem = nullptr;
    engine::GameObject* imgCoin = nullptr;
    UIController* UI = nullptr;
    engine::Text* txtDmgBefore = nullptr;
    engine::Text* txtDmgAfter = nullptr;
    engine::Text* txtCoinDmg = nullptr;
    engine::Text* txtHpBefore = nullptr;
    engine::Text* txtHpAfter = nullptr;
    engine::Text* txtCoinHp = nullptr;
    // The upgrade panel's two pay buttons: off at the top level, where they would take nothing.
    engine::Button* btnPayDmg = nullptr;
    engine::Button* btnPayHp = nullptr;
    engine::GameObject* animatorNotication = nullptr;  // the upgrade panel
    engine::GameObject* fakePanel = nullptr;
    // Builds a cell under its parent (the template's clone); set by the scene.
    std::function<HeroCell*()> heroCellTemplate;
    SprCharacterLoad* sprCharacter = nullptr;
    engine::GameObject* effSuccess = nullptr;
    // Beside the Upgrade button while the selected hero is the one equipped.
    engine::GameObject* tagEquipped = nullptr;

    void onClickBtnBuy();
    void onClickBtnEquip();
    void onClickBtnUpgrade();
    void onClickUpgradeHero(int id);
    void onClickBtnCloseNoticationPopup();

    void selectHero(int index);
    HeroUnlock* infoHeroUnlock();
    void btnsControl(BtnActice b);
    void showInfoUpgradeHero();

    int index() const { return index_; }
    int coinUpgradeDmg() const { return coinUpgradeDmg_; }
    int coinUpgradeHp() const { return coinUpgradeHp_; }

    // Seconds before the preview takes its place in the upgrade panel.
    static constexpr float kUpgradeViewDelay = 0.5f;

  protected:
    void awake() override;
    void onEnable() override;
    bool wantsUpdate() const override { return false; }

  private:
    bool validHero(int index) const;
    void previewNormal();
    DataHolder* dataHolder = nullptr;
    int index_ = 0;
    int coinUpgradeDmg_ = 0;
    int coinUpgradeHp_ = 0;
    bool upgradeOpen_ = false;
};

}  // namespace game
