#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core.h"
#include "game/core/E_Behaviour.h"
#include "game/core/Enums.h"
#include "game/data/GameTexts.h"

namespace engine {
class Text;
class Button;
class Image;
class GameObject;
}  // namespace engine

namespace game {

class DataHolder;
class WeaponesCell;
struct WeaponesUnlock;

// The weapon shop: a tab per kind (0 bows, 1 axes, 2 spears), each filled the first time it
// opens; the selection's picture, damage and arrow count; Buy (axes and spears only after
// enough adventure progress), Equip and a flat-priced Upgrade.
class ShopBow : public E_Behaviour {
  public:
    std::array<engine::Text*, 3> txtTabNames{};
    engine::Color colorGray = engine::Color::rgb255(170, 160, 150);
    engine::Color colorGreen = engine::Color::rgb255(255, 232, 120);
    std::array<engine::GameObject*, 3> borderTab{};
    std::vector<WeaponesCell*> listArchery, listSpear, listAxe;
    // Clones the cell template under a tab's container (0 bows, 1 axes, 2 spears).
    std::function<WeaponesCell*(int tab)> weaponesTemplate;
    std::array<engine::GameObject*, 3> cellParrent{};  // their parents are the tabs' pages
    engine::Image* imgArchery = nullptr;
    engine::Image* imgArrow = nullptr;
    engine::Image* imgAxe = nullptr;
    engine::Image* imgSpear = nullptr;
    engine::GameObject* btnBuy = nullptr;
    engine::GameObject* btnUpgrade = nullptr;
    engine::GameObject* btnEquip = nullptr;
    engine::Text* txtGoldBuy = nullptr;
    engine::Text* txtDMG = nullptr;
    // The damage row's icon, and the picture it shows for each tab (bows, axes, spears).
    engine::Image* imgDamageIcon = nullptr;
    std::array<std::string, 3> damageIcons{"ui/icon_weapon", "ui/icon_axe", "ui/icon_spear"};
    engine::Text* txtNumArrow = nullptr;  // its parent is the arrow-count group
    engine::Text* txtDuplicate = nullptr;
    std::vector<engine::GameObject*> objNumArrow;
    engine::Text* txtGoldUpgrade = nullptr;
    engine::Button* btnPay = nullptr;  // the upgrade box's pay button: off at the top level
    engine::Text* txtDMGBefore = nullptr;
    engine::Text* txtDMGApter = nullptr;
    engine::GameObject* effSuccess = nullptr;
    // Beside the Upgrade button while the selected weapon is the one equipped.
    engine::GameObject* tagEquipped = nullptr;

    static constexpr const char* kNeedLevel3 = GameTexts::ShopNeedLevel3.english;
    static constexpr const char* kNeedLevel5 = GameTexts::ShopNeedLevel5.english;

    void OnclickBtnTab(int index);
    void OnClickBtnBuy();
    void OnClickBtnEquip();
    void OnclickBtnUpgrade();
    void OnclickUpgradeNoti();

    void InitTabBow();
    void InitTabAxe();
    void InitTabSpear();
    void CellClick(Weapons weapons, int index);
    bool checkUnlockWeapones(Weapons weapon, int id) const;
    WeaponesUnlock* getUnlockWeapones(Weapons weapon, int id);
    void SetActiveNumArrow(int num);

    Weapons weaponSelect() const { return weaponSelect_; }
    int idWeaponSelect() const { return idWeaponSelect_; }
    int numGoldBuy() const { return numGoldBuy_; }
    int goldUpgrade() const { return goldUpgrade_; }
    const std::vector<WeaponesCell*>& cellSelect() const { return cellSelect_; }
    std::vector<WeaponesCell*>& List(Weapons kind);

  protected:
    void awake() override;
    void start() override;
    bool wantsUpdate() const override { return false; }

  private:
    void InitTab(Weapons kind);
    bool SelectionValid() const;
    DataHolder* dataHolder = nullptr;
    std::vector<WeaponesCell*> cellSelect_;
    int numGoldBuy_ = 0;
    Weapons weaponSelect_ = Weapons::Archery;
    int idWeaponSelect_ = 0;
    int goldUpgrade_ = 0;
};

}  // namespace game
