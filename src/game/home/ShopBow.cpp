/*
 * Runs the weapon shop: three tabs of cells, the details of the selected weapon, and its purchase,
 * equipping and upgrade. A tab's cells are built when first needed, and CellClick records the
 * selection in weaponSelect_ and idWeaponSelect_ and redraws the details. The button handlers act
 * on that stored selection, check ownership in the profile again, and call CellClick afterwards so
 * that the screen follows the profile. Money moves only through Purchase, which runs the handler's
 * callback inside its own transaction.
 */
#include "game/home/ShopBow.h"

#include <string>

#include "engine/core.h"
#include "engine/render.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "game/data/DataHolder.h"
#include "game/data/GameTexts.h"
#include "game/data/WeaponCurve.h"
#include "game/home/Purchase.h"
#include "game/home/ShopUi.h"
#include "game/home/WeaponesCell.h"
#include "game/ui/UiKit.h"

namespace game {

using shop::dialog;
using shop::setText;
using shop::show;

namespace {
const char* kindName(Weapons k) { return k == Weapons::axe ? "axe" : k == Weapons::Spear ? "spear" : "bow"; }
}  // namespace

void ShopBow::awake() { dataHolder = DataHolder::ins; }

void ShopBow::start() {
    InitTabBow();
    OnclickBtnTab(0);
}

// Returns the tab's own list, not a copy: InitTab fills it through this reference.
std::vector<WeaponesCell*>& ShopBow::List(Weapons kind) {
    return kind == Weapons::axe ? listAxe : kind == Weapons::Spear ? listSpear : listArchery;
}

bool ShopBow::checkUnlockWeapones(Weapons weapon, int id) const {
    if (!dataHolder) return false;
    for (const auto& w : dataHolder->gameData.weaponesUnlocks)
        if (w.weapon == weapon && w.id == id) return true;
    return false;
}

// Null means not owned. The pointer leads into the profile's vector and may dangle once an entry
// is added, so look the entry up again after a purchase.
WeaponesUnlock* ShopBow::getUnlockWeapones(Weapons weapon, int id) {
    if (!dataHolder) return nullptr;
    for (auto& w : dataHolder->gameData.weaponesUnlocks)
        if (w.weapon == weapon && w.id == id) return &w;
    return nullptr;
}

void ShopBow::InitTab(Weapons kind) {
    if (!dataHolder || !weaponesTemplate) return;
    const int tab = int(kind);
    std::vector<WeaponesCell*>& cells = List(kind);
    const int n = dataHolder->weaponesData.count(kind);
    // Starts with null slots so that a cell's position stays equal to its weapon id even where
    // view() refuses an entry; loops over the cells test for null because of this.
    cells.assign(size_t(n), nullptr);
    for (int i = 0; i < n; ++i) {
        WeaponesData::View v{};
        if (!dataHolder->weaponesData.view(kind, i, v)) continue;
        WeaponesCell* cell = weaponesTemplate(tab);
        cell->OnShow(kind, i, *v.name, *v.sprite, v.arrow ? *v.arrow : std::string());
        cell->shopBow = this;
        show(cell->imgLock, !checkUnlockWeapones(kind, i));
        cells[size_t(i)] = cell;
    }
    CellClick(kind, 0);
}

void ShopBow::InitTabBow() { InitTab(Weapons::Archery); }
void ShopBow::InitTabAxe() { InitTab(Weapons::axe); }
void ShopBow::InitTabSpear() { InitTab(Weapons::Spear); }

// Opens a tab, building its cells if the list is still empty, and selects its first weapon. An
// index outside 0 to 2 is turned away before it is cast to a kind or used on the tab arrays.
void ShopBow::OnclickBtnTab(int index) {
    if (index < 0 || index > 2) return;
    const Weapons kind = Weapons(index);
    if (List(kind).empty()) InitTab(kind);
    for (int i = 0; i < 3; ++i) {
        show(borderTab[size_t(i)], i == index);
        if (txtTabNames[size_t(i)]) txtTabNames[size_t(i)]->setColor(i == index ? colorGreen : colorGray);
        if (cellParrent[size_t(i)]) {
            auto* page = cellParrent[size_t(i)]->transform()->parent();
            if (page) page->gameObject()->setActive(i == index);
        }
    }
    CellClick(kind, 0);
    UiKit::clickSound();
}

// Shows the first num icons and hides the rest: 2 leaves entries 0 and 1 visible, 0 hides them
// all.
void ShopBow::SetActiveNumArrow(int num) {
    for (size_t i = 0; i < objNumArrow.size(); ++i) show(objNumArrow[i], int(i) < num);
}

bool ShopBow::SelectionValid() const {
    WeaponesData::View v{};
    return dataHolder && dataHolder->weaponesData.view(weaponSelect_, idWeaponSelect_, v);
}

// Makes this weapon the selection and redraws what depends on it: figures, pictures, highlight,
// equipped marks and buttons. The handlers also call it on the unchanged selection to show new
// profile data.
void ShopBow::CellClick(Weapons kind, int index) {
    if (!dataHolder) return;
    WeaponesData::View w{};
    // An empty tab (or a stale index) has nothing to select.
    if (!dataHolder->weaponesData.view(kind, index, w)) return;
    weaponSelect_ = kind;
    idWeaponSelect_ = index;
    const WeaponesUnlock* e = getUnlockWeapones(kind, index);
    const int level = e ? e->level : 0;
    numGoldBuy_ = w.value;
    // Copies the cell pointers, which is why InitTab fills its list before it calls this method.
    cellSelect_ = List(kind);
    setText(txtDMG, std::to_string(e ? WeaponCurve::damageAt(w.damage, *w.pointUpgrade, level) : w.damage));

    engine::GameObject* arrowGroup = txtNumArrow && txtNumArrow->transform()->parent()
                                         ? txtNumArrow->transform()->parent()->gameObject()
                                         : nullptr;
    if (kind == Weapons::Archery) {
        const ArcheryInfo& bow = dataHolder->weaponesData.archeryInfos[size_t(index)];
        if (imgArchery) imgArchery->setSprite(bow.sprArchery);
        if (imgArrow) imgArrow->setSprite(bow.sprArrow);
        show(arrowGroup, true);
        const bool duplicate = bow.archerySkill == ArcherySkill::duplicate;
        if (txtDuplicate) txtDuplicate->gameObject()->setActive(duplicate);
        if (duplicate) {
            setText(txtNumArrow, GameTexts::get(scene()->services(), GameTexts::ShopArrow));
            SetActiveNumArrow(0);
        } else {
            setText(txtNumArrow, GameTexts::get(scene()->services(), GameTexts::ShopNumArrow));
            // The skill's enum value plus one is the number of icons, so value 0 shows one and
            // value 2 shows three.
            SetActiveNumArrow(int(bow.archerySkill) + 1);
        }
    } else {
        engine::Image* img = kind == Weapons::axe ? imgAxe : imgSpear;
        if (img) img->setSprite(*w.sprite);
        show(arrowGroup, false);
    }
    for (size_t i = 0; i < cellSelect_.size(); ++i)
        if (cellSelect_[i]) show(cellSelect_[i]->highLight, int(i) == index);
    if (imgDamageIcon && size_t(kind) < damageIcons.size())
        imgDamageIcon->setSprite(engine::loadSprite(*scene(), damageIcons[size_t(kind)]));
    show(imgArchery, kind == Weapons::Archery);
    show(imgAxe, kind == Weapons::axe);
    show(imgSpear, kind == Weapons::Spear);

    const GameData& gd = dataHolder->gameData;
    // Every tab's cells, not only this one's: equipping here takes the mark from another tab.
    for (const std::vector<WeaponesCell*>* cells : {&listArchery, &listAxe, &listSpear})
        for (WeaponesCell* c : *cells)
            if (c)
                show(c->imgEquipped, c->weapons() == gd.weaponsEquiped && c->index() == gd.idWeaponeEquiped);
    show(tagEquipped, gd.weaponsEquiped == kind && gd.idWeaponeEquiped == index);
    // Three cases, and the equipped one is tested first: it offers only the upgrade, a weapon not
    // owned only the purchase, and one owned but not equipped both equip and upgrade.
    if (gd.weaponsEquiped == kind && gd.idWeaponeEquiped == index) {
        show(btnBuy, false);
        show(btnEquip, false);
        show(btnUpgrade, true);
    } else if (!e) {
        show(btnBuy, true);
        show(btnEquip, false);
        show(btnUpgrade, false);
        setText(txtGoldBuy, std::to_string(numGoldBuy_));
        UiKit::clickSound();
        return;
    } else {
        show(btnBuy, false);
        show(btnEquip, true);
        show(btnUpgrade, true);
    }
    UiKit::clickSound();
}

// Refuses in order: no valid selection, already owned, too few missions, and last, inside
// Purchase, too few coins. The profile changes only after these tests, so each refusal leaves it
// as it was.
void ShopBow::OnClickBtnBuy() {
    // A stale or replayed click on a weapon already owned buys nothing.
    if (!SelectionValid() || checkUnlockWeapones(weaponSelect_, idWeaponSelect_)) return;
    GameData& gd = dataHolder->gameData;
    // An axe needs a missionNum of at least 2 and a spear at least 4: at 3 the axe passes and the
    // spear is still refused.
    if (weaponSelect_ == Weapons::axe && gd.missionNum <= 1)
        return dialog(GameTexts::get(scene()->services(), GameTexts::ShopNeedLevel3));
    if (weaponSelect_ == Weapons::Spear && gd.missionNum <= 3)
        return dialog(GameTexts::get(scene()->services(), GameTexts::ShopNeedLevel5));
    // The price is the selection's own, never one left from an earlier selection.
    WeaponesData::View w{};
    dataHolder->weaponesData.view(weaponSelect_, idWeaponSelect_, w);
    numGoldBuy_ = w.value;
    const Weapons kind = weaponSelect_;
    const int id = idWeaponSelect_;
    Purchase buy;
    buy.price = numGoldBuy_;
    buy.notEnough = &GameTexts::ShopNotEnoughGold;
    // Runs inside make(), after the price is taken off and before the profile is saved; if the
    // save fails, make() restores the profile and the new entry goes with it.
    buy.apply = [&gd, kind, id] {
        gd.weaponesUnlocks.emplace_back(kind, id);
        gd.numUnlockWeapons = engine::satAdd(gd.numUnlockWeapons, 1);
    };
    if (buy.make(*dataHolder, {{"shop", "weapon"},
                               {"kind", kindName(kind)},
                               {"id", id},
                               {"currency", "coin"},
                               {"paid", numGoldBuy_}}) == Purchase::Result::done) {
        dialog(GameTexts::get(scene()->services(), GameTexts::ShopWeaponUnlocked),
               [this] { OnClickBtnEquip(); });
        // Off and then on, so that an effect still showing from an earlier purchase is enabled
        // afresh.
        show(effSuccess, false);
        show(effSuccess, true);
        CellClick(weaponSelect_, idWeaponSelect_);
        // CellClick does not touch the locks, which InitTab set when it built the cells, so this
        // one is hidden here.
        const auto& cells = List(weaponSelect_);
        if (idWeaponSelect_ < int(cells.size()) && cells[size_t(idWeaponSelect_)])
            show(cells[size_t(idWeaponSelect_)]->imgLock, false);
    }
    UiKit::clickSound();
}

void ShopBow::OnClickBtnEquip() {
    // Only an owned weapon is ever equipped: the battle arms the hero from this entry.
    if (!SelectionValid() || !checkUnlockWeapones(weaponSelect_, idWeaponSelect_)) return;
    GameData& gd = dataHolder->gameData;
    // Equipping what is already equipped saves nothing and writes no event, but the screen is
    // still refreshed below.
    if (gd.weaponsEquiped != weaponSelect_ || gd.idWeaponeEquiped != idWeaponSelect_) {
        gd.weaponsEquiped = weaponSelect_;
        gd.idWeaponeEquiped = idWeaponSelect_;
        gd.writePre();
        EventStream::ins->emit(
            "equip", {{"shop", "weapon"}, {"kind", kindName(weaponSelect_)}, {"id", idWeaponSelect_}});
    }
    CellClick(weaponSelect_, idWeaponSelect_);
    OnclickBtnUpgrade();
    UiKit::clickSound();
}

// Fills the upgrade box for the selection and changes nothing in the profile; payment is left to
// OnclickUpgradeNoti. It runs again after an equip or a paid upgrade, so the box shows the current
// level's figures.
void ShopBow::OnclickBtnUpgrade() {
    const WeaponesUnlock* e = getUnlockWeapones(weaponSelect_, idWeaponSelect_);
    WeaponesData::View w{};
    if (!e || !dataHolder->weaponesData.view(weaponSelect_, idWeaponSelect_, w)) return;
    // At the top level there is no next level: the box announces the damage it keeps.
    const bool top = e->level >= GameData::kMaxUpgradeLevel;
    const int now = WeaponCurve::damageAt(w.damage, *w.pointUpgrade, e->level);
    setText(txtDMGBefore, std::to_string(now));
    setText(txtDMGApter,
            std::to_string(top ? now : WeaponCurve::nextDamageAt(w.damage, *w.pointUpgrade, e->level)));
    setText(txtGoldUpgrade, "-" + std::to_string(w.goldUpgrade));
    goldUpgrade_ = w.goldUpgrade;
    if (btnPay) btnPay->setInteractable(e->level < GameData::kMaxUpgradeLevel);
}

void ShopBow::OnclickUpgradeNoti() {
    WeaponesUnlock* e = getUnlockWeapones(weaponSelect_, idWeaponSelect_);
    WeaponesData::View w{};
    // Only an owned selection is upgraded; a replayed click on anything else changes nothing.
    if (!e || !dataHolder->weaponesData.view(weaponSelect_, idWeaponSelect_, w)) {
        UiKit::clickSound();
        return;
    }
    goldUpgrade_ = w.goldUpgrade;
    GameData& gd = dataHolder->gameData;
    // Past the highest level a stored profile keeps, a paid level would be lost at the next
    // start: the top level takes no more coins.
    if (e->level >= GameData::kMaxUpgradeLevel) {
        UiKit::clickSound();
        return;
    }
    const Weapons kind = weaponSelect_;
    const int id = idWeaponSelect_;
    // Worked out once, so the profile and the event name the same level: from 3, both get 4.
    const int next = engine::satAdd(e->level, 1);
    Purchase upgrade;
    upgrade.event = "upgrade";
    upgrade.price = goldUpgrade_;
    upgrade.notEnough = &GameTexts::ShopNotEnoughGold;
    upgrade.apply = [this, &gd, kind, id, next] {
        // Finds the entry again by kind and id rather than keeping `e`, so it does not rely on an
        // older pointer into the vector.
        getUnlockWeapones(kind, id)->level = next;
        gd.numUpgradeWeapons = engine::satAdd(gd.numUpgradeWeapons, 1);
    };
    if (upgrade.make(*dataHolder, {{"shop", "weapon"},
                                   {"kind", kindName(kind)},
                                   {"id", id},
                                   {"level", next},
                                   {"paid", goldUpgrade_}}) == Purchase::Result::done) {
        // Both calls read the entry anew, so box and details show the raised level.
        OnclickBtnUpgrade();
        CellClick(weaponSelect_, idWeaponSelect_);
    }
    UiKit::clickSound();
}

}  // namespace game
