// The weapon shop through the real home scene: the progress conditions on axes and spears, the
// arrow-count display, the buttons per state, the flat-priced upgrade along the weapon curve.
#include <cmath>
#include <set>
#include <string>

#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/home/HomeFixture.h"
#include "game/home/WeaponesCell.h"

using namespace hometest;
using game::Weapons;

namespace {
struct UnlockCase {
    const char* name;
    Weapons kind;
    int missionNum;
    bool bought;
    const char* dialog;
};
const UnlockCase kUnlocks[] = {
    {"AxeAtLevel2", Weapons::axe, 1, false, game::ShopBow::kNeedLevel3},
    {"AxeAtLevel3", Weapons::axe, 2, true, "Unlock success!\n Do you want to use this weapon now?"},
    {"SpearAtLevel4", Weapons::Spear, 3, false, game::ShopBow::kNeedLevel5},
    {"SpearAtLevel5", Weapons::Spear, 4, true, "Unlock success!\n Do you want to use this weapon now?"},
};
struct AxesAndSpears : HomeFixture, ::testing::WithParamInterface<int> {};
}  // namespace

TEST_P(AxesAndSpears, WaitForAdventureProgress) {
    const UnlockCase& c = kUnlocks[GetParam()];
    profile().missionNum = c.missionNum;
    profile().coin = 600;  // the first axe and spear cost exactly this
    openHome();
    game::ShopBow& shop = openWeaponShop();
    shop.OnclickBtnTab(int(c.kind));
    EXPECT_EQ(shop.weaponSelect(), c.kind);
    EXPECT_TRUE(shows(shop.btnBuy));
    shop.OnClickBtnBuy();
    EXPECT_EQ(dialogText(), c.dialog);
    EXPECT_EQ(shop.checkUnlockWeapones(c.kind, 0), c.bought);
    EXPECT_EQ(profile().coin, c.bought ? 0 : 600);
    if (c.bought) {
        // Bought: still selected, Equip and Upgrade; accepting equips and fills the upgrade.
        EXPECT_TRUE(shows(shop.btnEquip));
        EXPECT_TRUE(shows(shop.btnUpgrade));
        EXPECT_FALSE(shows(shop.btnBuy));
        pressOk();
        EXPECT_EQ(profile().weaponsEquiped, c.kind);
        EXPECT_EQ(profile().idWeaponeEquiped, 0);
        EXPECT_FALSE(shows(shop.btnEquip));
        EXPECT_FALSE(shop.txtDMGBefore->text().empty());
        EXPECT_NE(stored().find("\"weaponsEquiped\":" + std::to_string(int(c.kind))), std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(EachKind, AxesAndSpears, ::testing::Range(0, int(std::size(kUnlocks))),
                         [](const ::testing::TestParamInfo<int>& i) {
                             return std::string(kUnlocks[i.param].name);
                         });

TEST_F(HomeFixture, TheArrowCountFollowsTheBowsVolley) {
    auto& bows = data->weaponesData.archeryInfos;
    ASSERT_GE(bows.size(), 2u);
    bows[0].archerySkill = game::ArcherySkill::three;
    bows[1].archerySkill = game::ArcherySkill::duplicate;
    openHome();
    game::ShopBow& shop = openWeaponShop();
    auto icons = [&] {
        int n = 0;
        for (auto* o : shop.objNumArrow) n += shows(o) ? 1 : 0;
        return n;
    };
    shop.CellClick(Weapons::Archery, 0);
    EXPECT_EQ(shop.txtNumArrow->text(), "NUM ARROW:");
    EXPECT_EQ(icons(), 3);
    EXPECT_FALSE(shop.txtDuplicate->gameObject()->activeSelf());
    shop.CellClick(Weapons::Archery, 1);
    EXPECT_EQ(shop.txtNumArrow->text(), "ARROW:");
    EXPECT_EQ(icons(), 0);
    EXPECT_TRUE(shop.txtDuplicate->gameObject()->activeSelf());
    // Not owned: Buy with its price only.
    EXPECT_TRUE(shows(shop.btnBuy));
    EXPECT_FALSE(shows(shop.btnEquip));
    EXPECT_EQ(shop.txtGoldBuy->text(), std::to_string(bows[1].value));
    // Axes hide the arrow count.
    shop.OnclickBtnTab(1);
    EXPECT_FALSE(shop.txtNumArrow->gameObject()->transform()->parent()->gameObject()->activeSelf());
    EXPECT_EQ(shop.List(Weapons::axe).size(), data->weaponesData.axeInfos.size());
}

TEST_F(HomeFixture, AWeaponUpgradeWalksTheCurve) {
    auto& bow = data->weaponesData.archeryInfos[0];
    bow.damage = 10;
    bow.pointUpgrade = {2, 3};
    bow.goldUpgrade = 100;
    profile().weaponesUnlocks[0].level = 9;
    profile().coin = 100;
    openHome();
    game::ShopBow& shop = openWeaponShop();
    shop.CellClick(Weapons::Archery, 0);
    EXPECT_TRUE(shows(shop.btnUpgrade));  // equipped: Upgrade alone
    EXPECT_FALSE(shows(shop.btnEquip));
    shop.OnclickBtnUpgrade();
    EXPECT_EQ(shop.txtDMGBefore->text(), "28");
    EXPECT_EQ(shop.txtDMGApter->text(), "31");
    EXPECT_EQ(shop.txtGoldUpgrade->text(), "-100");
    shop.OnclickUpgradeNoti();  // coins exactly the price
    EXPECT_EQ(profile().coin, 0);
    EXPECT_EQ(profile().weaponesUnlocks[0].level, 10);
    EXPECT_EQ(shop.txtDMGBefore->text(), "40");
    EXPECT_EQ(shop.txtDMGApter->text(), "43");
    EXPECT_EQ(shop.txtDMG->text(), "40");
    EXPECT_NE(stored().find("\"level\":10"), std::string::npos);
    shop.OnclickUpgradeNoti();  // now short
    EXPECT_EQ(dialogText(), "Not enough Gold");
    EXPECT_EQ(profile().weaponesUnlocks[0].level, 10);
    // A stale Buy or Equip on what the buttons do not offer changes nothing.
    shop.OnClickBtnBuy();
    shop.CellClick(Weapons::Archery, 2);
    shop.OnClickBtnEquip();
    EXPECT_EQ(profile().idWeaponeEquiped, 0);
    EXPECT_EQ(profile().weaponesUnlocks.size(), 1u);
}

// The damage row shows the tab's own weapon: a bow for bows, an axe and a spear for theirs, each
// a real picture (not the missing-art placeholder), none borrowed from another tab.
TEST_F(HomeFixture, TheDamageRowShowsTheTabsWeapon) {
    openHome();
    game::ShopBow& shop = openWeaponShop();
    ASSERT_NE(shop.imgDamageIcon, nullptr);
    std::set<std::string> seen;
    for (Weapons kind : {Weapons::Archery, Weapons::axe, Weapons::Spear}) {
        SCOPED_TRACE(int(kind));
        shop.OnclickBtnTab(int(kind));
        const engine::Sprite* icon = shop.imgDamageIcon->sprite();
        ASSERT_NE(icon, nullptr);
        EXPECT_FALSE(icon->placeholder);
        EXPECT_TRUE(seen.insert(icon->key).second) << icon->key << " is shown on two tabs";
    }
}

// The highest level a stored profile keeps is the top of both shops: an upgrade past it would be
// paid for and then cut back at the next start. At the top, neither shop takes coins any more.
TEST_F(HomeFixture, TheTopLevelTakesNoMoreCoins) {
    const int top = game::GameData::kMaxUpgradeLevel;
    profile().weaponesUnlocks[0].level = top;
    profile().heroUnlocks[0].levelDame = top;
    profile().heroUnlocks[0].levelHp = top - 1;
    profile().coin = 2000000000;
    openHome();
    game::ShopBow& bows = openWeaponShop();
    bows.CellClick(Weapons::Archery, 0);
    bows.OnclickBtnUpgrade();
    ASSERT_NE(bows.btnPay, nullptr);
    EXPECT_FALSE(bows.btnPay->interactable()) << "a pay button that takes nothing does not look pressable";
    ASSERT_NE(bows.txtDMGBefore, nullptr);
    EXPECT_EQ(bows.txtDMGApter->text(), bows.txtDMGBefore->text()) << "no next level to announce at the top";
    bows.OnclickUpgradeNoti();
    EXPECT_EQ(profile().weaponesUnlocks[0].level, top);
    EXPECT_EQ(profile().coin, 2000000000);
    bows.gameObject()->setActive(false);
    game::ShopHero& hero = openHeroShop();
    hero.onClickBtnUpgrade();
    ASSERT_NE(hero.btnPayDmg, nullptr);
    ASSERT_NE(hero.btnPayHp, nullptr);
    EXPECT_FALSE(hero.btnPayDmg->interactable());
    EXPECT_TRUE(hero.btnPayHp->interactable());
    EXPECT_EQ(hero.txtDmgAfter->text(), hero.txtDmgBefore->text()) << "damage is at the top";
    EXPECT_NE(hero.txtHpAfter->text(), hero.txtHpBefore->text()) << "one hit-point level is left";
    hero.onClickUpgradeHero(0);  // damage: at the top
    EXPECT_EQ(profile().heroUnlocks[0].levelDame, top);
    EXPECT_EQ(profile().coin, 2000000000);
    hero.onClickUpgradeHero(1);  // hit points: one level left, paid for and kept
    EXPECT_EQ(profile().heroUnlocks[0].levelHp, top);
    EXPECT_LT(profile().coin, 2000000000);
    EXPECT_FALSE(hero.btnPayHp->interactable());
    EXPECT_EQ(hero.txtHpAfter->text(), hero.txtHpBefore->text());
    const int left = profile().coin;
    hero.onClickUpgradeHero(1);
    EXPECT_EQ(profile().heroUnlocks[0].levelHp, top);
    EXPECT_EQ(profile().coin, left);
    EXPECT_EQ(events("upgrade"), 1);
}

// The arrows go to the nearest control in the pressed direction: Right from the last bow of a row
// reaches the selected bow's own button beside the grid (Buy for one not owned), never the
// Spears tab that sits further up; within a row it steps to the next bow.
TEST_F(HomeFixture, RightFromABowCellGoesToTheBuyButtonBesideTheGrid) {
    profile().coin = 0;  // nothing bought on the way
    openHome();
    game::ShopBow& shop = openWeaponShop();
    const auto& cells = shop.listArchery;
    ASSERT_GE(cells.size(), 4u);
    auto centre = [](const engine::GameObject* o) {
        return o->getComponent<engine::RectTransform>()->screenCenter();
    };
    // Each bow but the owned first, with the bow Right should reach: the next one in its row, or
    // none when it is the last of its row (then the Buy button beside the grid).
    for (size_t i = 1; i < cells.size(); ++i) {
        engine::GameObject* from = cells[i]->gameObject();
        const engine::Vec2 c = centre(from);
        engine::GameObject* next = nullptr;
        for (const auto* other : cells) {
            const engine::Vec2 o = centre(other->gameObject());
            if (std::fabs(o.y - c.y) < 1.f && o.x > c.x + 1.f && (!next || o.x < centre(next).x))
                next = other->gameObject();
        }
        SCOPED_TRACE("bow " + std::to_string(i) + (next ? "" : ", the last of its row"));
        ASSERT_TRUE(tabTo(from));
        key(game::UiFocus::kEnter);  // selects it: its buttons show beside the grid
        ASSERT_EQ(focusedObject(), from);
        ASSERT_TRUE(shows(shop.btnBuy));
        key(game::UiFocus::kRight);
        ASSERT_NE(focusedObject(), nullptr);
        if (next)
            EXPECT_EQ(focusedObject(), next) << focusedObject()->name();
        else
            EXPECT_EQ(focusedObject(), shop.btnBuy) << focusedObject()->name();
        // Left goes back into the grid.
        key(game::UiFocus::kLeft);
        ASSERT_NE(focusedObject(), nullptr);
        EXPECT_EQ(focusedObject()->name(), "WeaponesCell");
    }
}

// Each tab marks the weapon the player has on, and only that one: equipping an axe takes the
// mark off the bow in the other tab.
TEST_F(HomeFixture, TheEquippedWeaponIsMarkedInEveryTab) {
    profile().weaponesUnlocks.push_back(game::WeaponesUnlock(Weapons::axe, 1));
    openHome();
    game::ShopBow& shop = openWeaponShop();
    auto marked = [&] {
        std::set<std::pair<int, int>> out;
        for (const auto* cells : {&shop.listArchery, &shop.listAxe, &shop.listSpear})
            for (game::WeaponesCell* c : *cells)
                if (shows(c->imgEquipped)) out.insert({int(c->weapons()), c->index()});
        return out;
    };
    auto click = [&](engine::GameObject* o) {
        o->getComponent<engine::Button>()->click();
        rt->step();
    };
    EXPECT_EQ(marked(), (std::set<std::pair<int, int>>{{0, 0}}));
    EXPECT_TRUE(shows(shop.tagEquipped));
    click(parts.shopBow->gameObject()->findDeep("Tab1"));
    ASSERT_GE(shop.listAxe.size(), 2u);
    EXPECT_FALSE(shows(shop.tagEquipped));  // the tab opens on axe 0, not owned
    click(shop.listAxe[1]->gameObject());
    EXPECT_FALSE(shows(shop.tagEquipped));
    click(shop.btnEquip);
    EXPECT_EQ(marked(), (std::set<std::pair<int, int>>{{int(Weapons::axe), 1}}));
    EXPECT_TRUE(shows(shop.tagEquipped));
    click(parts.shopBow->gameObject()->findDeep("Tab0"));
    EXPECT_EQ(marked(), (std::set<std::pair<int, int>>{{int(Weapons::axe), 1}}));
    EXPECT_FALSE(shows(shop.tagEquipped));  // bow 0 is selected, no longer the one on
}
