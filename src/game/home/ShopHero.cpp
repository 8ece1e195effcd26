/*
 * Builds one cell per hero and lets the player buy, equip and upgrade the hero that index_ points
 * at. selectHero sets index_, and infoHeroUnlock uses it to find the ownership entry, whose
 * presence decides which buttons and stats appear. Buying and upgrading hand their changes to a
 * Purchase as a callback, while equipping writes the profile directly. The upgrade panel adds
 * upgradeOpen_, which gates both paying and the delayed move of the preview.
 */
#include "game/home/ShopHero.h"

#include <string>

#include "engine/core.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "game/data/DataHolder.h"
#include "game/data/GameConfig.h"
#include "game/data/GameTexts.h"
#include "game/home/HeroCell.h"
#include "game/home/Purchase.h"
#include "game/home/ShopUi.h"
#include "game/home/SprCharacterLoad.h"
#include "game/ui/UiKit.h"

namespace game {

using shop::dialog;
using shop::setText;
using shop::show;

void ShopHero::awake() {
    dataHolder = DataHolder::ins;
    if (!dataHolder || !heroCellTemplate) return;
    const auto& heroes = dataHolder->heroData.heroInfos;
    // Sized to the hero table, so a cell's position equals its hero's index; selectHero and
    // onClickBtnBuy rely on this.
    heroCells.assign(heroes.size(), nullptr);
    for (int i = 0; i < int(heroes.size()); ++i) {
        HeroCell* cell = heroCellTemplate();
        cell->shopHero = this;
        cell->onShow(i, heroes[size_t(i)].nameHero, heroes[size_t(i)].spr);
        heroCells[size_t(i)] = cell;
        // infoHeroUnlock takes no argument and looks up index_, so index_ serves as the loop's
        // cursor here; selecting a hero later overwrites it.
        index_ = i;
        show(cell->imgLock, infoHeroUnlock() == nullptr);
    }
}

void ShopHero::onEnable() {
    if (!dataHolder) return;
    upgradeOpen_ = false;
    selectHero(dataHolder->gameData.idHeroEquiped);
    previewNormal();
}

void ShopHero::previewNormal() {
    if (!sprCharacter) return;
    sprCharacter->NormalView();
    sprCharacter->SetSortingLayer("UI");
}

// Also covers a missing dataHolder, so callers may use dataHolder freely once this returns true.
bool ShopHero::validHero(int index) const {
    return dataHolder && index >= 0 && index < int(dataHolder->heroData.heroInfos.size());
}

// Null means the hero at index_ is not owned. The pointer leads into heroUnlocks, so don't keep it
// across a purchase that adds an entry.
HeroUnlock* ShopHero::infoHeroUnlock() {
    if (!dataHolder) return nullptr;
    for (auto& h : dataHolder->gameData.heroUnlocks)
        if (h.id == index_) return &h;
    return nullptr;
}

void ShopHero::btnsControl(BtnActice b) {
    show(btnBuy, b == BtnActice::buy);
    show(btnUpgrade, b == BtnActice::upgrade);
    show(btnEqiup, b == BtnActice::equip);
}

void ShopHero::selectHero(int index) {
    // A stored equipped id outside the table (a shorter table than the profile's) selects
    // nothing rather than reading past it.
    if (!validHero(index)) return;
    index_ = index;
    const int equipped = dataHolder->gameData.idHeroEquiped;
    for (size_t i = 0; i < heroCells.size(); ++i)
        if (heroCells[i]) {
            show(heroCells[i]->highLight, int(i) == index);
            show(heroCells[i]->imgEquipped, heroCells[i]->index() == equipped);
        }
    const HeroInfo& h = dataHolder->heroData.heroInfos[size_t(index)];
    if (const HeroUnlock* owned = infoHeroUnlock()) {
        show(tagEquipped, owned->id == equipped);
        if (owned->id == dataHolder->gameData.idHeroEquiped) {
            btnsControl(BtnActice::upgrade);
        } else {
            btnsControl(BtnActice::equip);
            // btnsControl leaves a single button on, so Upgrade has to be switched back on after
            // it. A hero that is owned but not equipped thus offers both Equip and Upgrade.
            show(btnUpgrade, true);
        }
        setText(txtDamePoint,
                std::to_string(h.dameBefore + GameConfig::getPoint(owned->levelDame, h.addPointDame)));
        setText(txtHpPoint, std::to_string(h.hpBefore + GameConfig::getPoint(owned->levelHp, h.addPointHp)));
    } else {
        show(tagEquipped, false);
        btnsControl(BtnActice::buy);
        setText(txtCoinBuy, std::to_string(h.value));
        setText(txtDamePoint, std::to_string(h.dameBefore));
        setText(txtHpPoint, std::to_string(h.hpBefore));
        show(imgGem, h.typeGem == GemType::Gem);
        show(imgCoin, h.typeGem == GemType::Coin);
    }
    if (sprCharacter) sprCharacter->LoadSpr(index);
}

void ShopHero::onClickBtnBuy() {
    UiKit::clickSound();
    // A stale or replayed click on a hero already owned buys nothing.
    if (!validHero(index_) || infoHeroUnlock()) return;
    const HeroInfo& h = dataHolder->heroData.heroInfos[size_t(index_)];
    const bool inGems = h.typeGem == GemType::Gem;
    Purchase buy;
    buy.currency = h.typeGem;
    buy.price = h.value;
    buy.notEnough = inGems ? &GameTexts::ShopNotEnoughGem : &GameTexts::ShopNotEnoughGold;
    // Ownership is granted only inside this callback; the steps after make() run only when the
    // result is done.
    buy.apply = [this] {
        GameData& gd = dataHolder->gameData;
        gd.numUnlockHero = engine::satAdd(gd.numUnlockHero, 1);
        gd.heroUnlocks.emplace_back(index_);
    };
    if (buy.make(
            *dataHolder,
            {{"shop", "hero"}, {"id", index_}, {"currency", inGems ? "gem" : "coin"}, {"paid", h.value}}) !=
        Purchase::Result::done)
        return;
    // The new entry is now found, so this swaps Buy for Equip and Upgrade. It doesn't touch the
    // lock picture, which is why that is hidden separately below.
    selectHero(index_);
    if (index_ < int(heroCells.size()) && heroCells[size_t(index_)])
        show(heroCells[size_t(index_)]->imgLock, false);
    dialog(GameTexts::get(scene()->services(), GameTexts::ShopHeroUnlocked), [this] { onClickBtnEquip(); });
    // Switched off first, so that switching it on is a real change even if the effect is still
    // active from an earlier purchase.
    show(effSuccess, false);
    show(effSuccess, true);
}

// Reached from the Equip button and from OK in the dialog shown after a purchase. Equipping the
// hero already in use saves nothing and emits no event, but the selection is still refreshed.
void ShopHero::onClickBtnEquip() {
    // Only an owned hero is ever equipped: the battle dresses the hero from this entry.
    if (validHero(index_) && infoHeroUnlock() && dataHolder->gameData.idHeroEquiped != index_) {
        dataHolder->gameData.idHeroEquiped = index_;
        dataHolder->gameData.writePre();
        EventStream::ins->emit("equip", {{"shop", "hero"}, {"id", index_}});
    }
    selectHero(index_);
    UiKit::clickSound();
}

void ShopHero::onClickBtnUpgrade() {
    UiKit::clickSound();
    if (!validHero(index_) || !infoHeroUnlock()) return;
    showInfoUpgradeHero();
    show(animatorNotication, true);
    upgradeOpen_ = true;
    if (sprCharacter) sprCharacter->SetSortingLayer("Character");
    // The panel may be closed before the delay ends, so the callback checks upgradeOpen_ first;
    // otherwise it would shift the preview after previewNormal had put it back. Until it fires,
    // the preview stays on the Character layer.
    delayFunction(kUpgradeViewDelay, [this] {
        if (!upgradeOpen_ || !sprCharacter) return;
        sprCharacter->UpgradeView();
        sprCharacter->SetSortingLayer("UI");
    });
}

// Besides filling the panel, this sets coinUpgradeDmg_ and coinUpgradeHp_, the prices
// onClickUpgradeHero charges. Each price is the hero's base cost plus an amount for the current
// level, not the next one, and the two stats are priced independently. At the top level the before
// and after figures are equal.
void ShopHero::showInfoUpgradeHero() {
    const HeroUnlock* owned = infoHeroUnlock();
    if (!validHero(index_) || !owned) return;
    const HeroInfo& h = dataHolder->heroData.heroInfos[size_t(index_)];
    const int d = owned->levelDame, p = owned->levelHp;
    // At the top level a row announces what it keeps: there is no next level to show.
    const int dNext = d < GameData::kMaxUpgradeLevel ? d + 1 : d;
    const int pNext = p < GameData::kMaxUpgradeLevel ? p + 1 : p;
    setText(txtDmgBefore, std::to_string(h.dameBefore + GameConfig::getPoint(d, h.addPointDame)));
    setText(txtDmgAfter, std::to_string(h.dameBefore + GameConfig::getPoint(dNext, h.addPointDame)));
    coinUpgradeDmg_ = engine::satAdd(h.coinUpdateBefore, GameConfig::getPoint(d, h.addCoin));
    setText(txtCoinDmg, "-" + std::to_string(coinUpgradeDmg_));
    setText(txtHpBefore, std::to_string(h.hpBefore + GameConfig::getPoint(p, h.addPointHp)));
    setText(txtHpAfter, std::to_string(h.hpBefore + GameConfig::getPoint(pNext, h.addPointHp)));
    coinUpgradeHp_ = engine::satAdd(h.coinUpdateBefore, GameConfig::getPoint(p, h.addCoin));
    setText(txtCoinHp, "-" + std::to_string(coinUpgradeHp_));
    if (btnPayDmg) btnPayDmg->setInteractable(d < GameData::kMaxUpgradeLevel);
    if (btnPayHp) btnPayHp->setInteractable(p < GameData::kMaxUpgradeLevel);
}

// An id of 0 upgrades damage; any other value upgrades health.
void ShopHero::onClickUpgradeHero(int id) {
    UiKit::clickSound();
    HeroUnlock* owned = infoHeroUnlock();
    // Only from the open panel, for an owned hero: a replayed click changes nothing.
    if (!upgradeOpen_ || !owned) return;
    // The price shown is the price paid; worked out again so that it is never a stale one.
    showInfoUpgradeHero();
    const bool hp = id != 0;
    const int level = hp ? owned->levelHp : owned->levelDame;
    // Past the highest level a stored profile keeps, a paid level would be lost at the next
    // start: the top level takes no more coins.
    if (level >= GameData::kMaxUpgradeLevel) return;
    const int next = engine::satAdd(level, 1);
    const int price = hp ? coinUpgradeHp_ : coinUpgradeDmg_;
    Purchase upgrade;
    upgrade.event = "upgrade";
    upgrade.price = price;
    upgrade.notEnough = &GameTexts::ShopNotEnoughCoin;
    // The entry is looked up again when the callback runs, while next is captured by value, so the
    // level stored is the same one that was priced and reported in the event.
    upgrade.apply = [this, hp, next] {
        GameData& gd = dataHolder->gameData;
        HeroUnlock* o = infoHeroUnlock();
        (hp ? o->levelHp : o->levelDame) = next;
        gd.numUpgradeHero = engine::satAdd(gd.numUpgradeHero, 1);
    };
    upgrade.make(
        *dataHolder,
        {{"shop", "hero"}, {"id", index_}, {"stat", hp ? "hp" : "damage"}, {"level", next}, {"paid", price}});
    // Refreshes the panel whatever the result: after a successful upgrade it shows the new level's
    // figures and price, and it turns the pay button off if that was the last level.
    showInfoUpgradeHero();
}

void ShopHero::onClickBtnCloseNoticationPopup() {
    show(animatorNotication, false);
    // Cleared so that a pending delayed callback from onClickBtnUpgrade leaves the preview alone.
    upgradeOpen_ = false;
    previewNormal();
    show(fakePanel, true);
    // Closing returns the selection to the equipped hero, even if another one was being upgraded.
    if (dataHolder) selectHero(dataHolder->gameData.idHeroEquiped);
    UiKit::clickSound();
}

}  // namespace game
