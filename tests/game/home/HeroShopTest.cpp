// The hero shop through the real home scene: which buttons each ownership state shows, buying
// with gems and coins at the edges of the balance, equipping, the upgrade panel's curve, and the
// clicks that must change nothing.
#include "engine/ui/Text.h"
#include "game/data/GameConfig.h"
#include "game/home/HomeFixture.h"
#include "game/scenes/RigLayoutTemplate.h"

using namespace hometest;
using game::HeroUnlock;

namespace {
constexpr int kKael = 1;   // 1500 coins
constexpr int kThorn = 3;  // 30 gems
}  // namespace

TEST_F(HomeFixture, EachOwnershipStateShowsItsButtons) {
    profile().heroUnlocks.push_back(HeroUnlock(kKael));
    openHome();
    game::ShopHero& shop = openHeroShop();
    struct Case {
        int hero;
        bool buy, equip, upgrade;
        const char* price;  // shown on Buy
        bool gemIcon;
    };
    const Case cases[] = {
        {0, false, false, true, "", false},        // owned and equipped
        {kKael, false, true, true, "", false},     // owned, not equipped
        {2, true, false, false, "4000", false},    // not owned, coins
        {kThorn, true, false, false, "30", true},  // not owned, gems
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hero);
        shop.selectHero(c.hero);
        EXPECT_EQ(shows(shop.btnBuy), c.buy);
        EXPECT_EQ(shows(shop.btnEqiup), c.equip);
        EXPECT_EQ(shows(shop.btnUpgrade), c.upgrade);
        if (c.buy) {
            EXPECT_EQ(shop.txtCoinBuy->text(), c.price);
            EXPECT_EQ(shows(shop.imgGem), c.gemIcon);
            EXPECT_EQ(shows(shop.imgCoin), !c.gemIcon);
        }
        for (size_t i = 0; i < shop.heroCells.size(); ++i)
            EXPECT_EQ(shows(shop.heroCells[i]->highLight), int(i) == c.hero);
    }
    // The shop opens on the equipped hero, whatever was selected when it closed.
    parts.ui->onClickBtnCloseHero();
    rt->step();
    openHeroShop();
    EXPECT_EQ(shop.index(), 0);
}

namespace {
struct EdgeCase {
    const char* name;
    int hero, coin, gem;
    bool bought;
    const char* dialog;
    int coinAfter, gemAfter;
};
const EdgeCase kEdges[] = {
    {"GemsExactly", kThorn, 0, 30, true, "Unlock Hero Success!\n Do you want to use this Hero now?", 0, 0},
    {"AGemShort", kThorn, 99999, 29, false, "Not enough Gem", 99999, 29},
    {"CoinsExactly", kKael, 1500, 3, true, "Unlock Hero Success!\n Do you want to use this Hero now?", 0, 3},
    {"ACoinShort", kKael, 1499, 999, false, "Not enough Gold", 1499, 999},
};
struct BuyingAtTheEdge : HomeFixture, ::testing::WithParamInterface<int> {};
}  // namespace

TEST_P(BuyingAtTheEdge, OfTheBalance) {
    const EdgeCase& c = kEdges[GetParam()];
    profile().coin = c.coin;
    profile().gem = c.gem;
    profile().numEarnGem = 100;
    openHome();
    game::ShopHero& shop = openHeroShop();
    shop.selectHero(c.hero);
    shop.onClickBtnBuy();
    EXPECT_EQ(profile().coin, c.coinAfter);
    EXPECT_EQ(profile().gem, c.gemAfter);
    EXPECT_EQ(shop.infoHeroUnlock() != nullptr, c.bought);
    EXPECT_TRUE(dialogOpen());
    EXPECT_EQ(dialogText(), c.dialog);
    EXPECT_EQ(events("purchase"), c.bought ? 1 : 0);
    if (c.bought) {
        // Gems spent come off the earned-gems counter too; the purchase is stored at once.
        EXPECT_EQ(profile().numEarnGem, c.hero == kThorn ? 70 : 100);
        EXPECT_NE(stored().find("{\"id\":" + std::to_string(c.hero)), std::string::npos) << stored();
        EXPECT_FALSE(shows(shop.heroCells[size_t(c.hero)]->imgLock));
        // Bought: Equip and Upgrade; accepting the dialog equips it and leaves Upgrade alone.
        EXPECT_TRUE(shows(shop.btnEqiup));
        EXPECT_TRUE(shows(shop.btnUpgrade));
        pressOk();
        EXPECT_EQ(profile().idHeroEquiped, c.hero);
        EXPECT_FALSE(shows(shop.btnEqiup));
        EXPECT_TRUE(shows(shop.btnUpgrade));
        EXPECT_EQ(events("equip"), 1);
    } else {
        EXPECT_TRUE(shows(shop.heroCells[size_t(c.hero)]->imgLock));
    }
}

INSTANTIATE_TEST_SUITE_P(EachCase, BuyingAtTheEdge, ::testing::Range(0, int(std::size(kEdges))),
                         [](const ::testing::TestParamInfo<int>& i) {
                             return std::string(kEdges[i.param].name);
                         });

TEST_F(HomeFixture, StaleClicksChangeNothing) {
    profile().coin = 100000;
    profile().gem = 1000;
    openHome();
    game::ShopHero& shop = openHeroShop();
    const std::string before = stored();
    shop.selectHero(0);  // owned and equipped: Buy does not belong here
    shop.onClickBtnBuy();
    shop.selectHero(2);  // not owned: Equip and Upgrade do not belong here
    shop.onClickBtnEquip();
    shop.onClickBtnUpgrade();
    shop.onClickUpgradeHero(0);
    shop.selectHero(0);
    shop.onClickUpgradeHero(1);  // the upgrade panel is not open
    EXPECT_EQ(profile().coin, 100000);
    EXPECT_EQ(profile().gem, 1000);
    EXPECT_EQ(profile().idHeroEquiped, 0);
    EXPECT_EQ(profile().heroUnlocks.size(), 1u);
    EXPECT_EQ(profile().heroUnlocks[0].levelDame, 0);
    EXPECT_EQ(stored(), before);
    EXPECT_FALSE(dialogOpen());
    EXPECT_EQ(events("purchase") + events("equip") + events("upgrade"), 0);
}

TEST_F(HomeFixture, TheUpgradePanelFollowsTheCurvesAndStoresLevelAndCoinsTogether) {
    data->heroData.heroInfos[0].addPointDame = {5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
    data->heroData.heroInfos[0].addCoin = {10, 20, 30, 40, 50, 60, 70, 80, 90, 100};
    profile().heroUnlocks[0].levelDame = 9;
    profile().heroUnlocks[0].levelHp = 2;
    profile().coin = 100000;
    openHome();
    game::ShopHero& shop = openHeroShop();
    const game::HeroInfo& h = data->heroData.heroInfos[0];
    shop.onClickBtnUpgrade();
    EXPECT_TRUE(shows(shop.animatorNotication));
    EXPECT_EQ(shop.txtDmgBefore->text(), std::to_string(h.dameBefore + 45));
    EXPECT_EQ(shop.txtDmgAfter->text(), std::to_string(h.dameBefore + 50));
    // Both prices start from coinUpdateBefore and grow with their own level.
    EXPECT_EQ(shop.txtCoinDmg->text(), "-" + std::to_string(h.coinUpdateBefore + 90));
    EXPECT_EQ(shop.txtCoinHp->text(), "-" + std::to_string(h.coinUpdateBefore + 20));
    const int price = shop.coinUpgradeDmg();
    shop.onClickUpgradeHero(0);
    EXPECT_EQ(profile().heroUnlocks[0].levelDame, 10);
    EXPECT_EQ(profile().coin, 100000 - price);
    EXPECT_EQ(profile().numUpgradeHero, 1);
    // Level and coins were stored together.
    EXPECT_NE(stored().find("\"levelDame\":10"), std::string::npos);
    EXPECT_NE(stored().find("\"coin\":" + std::to_string(100000 - price)), std::string::npos);
    EXPECT_EQ(shop.txtDmgBefore->text(), std::to_string(h.dameBefore + 50));
    // The next tier's gain: level 10 counts entry 1 of the curve.
    EXPECT_EQ(shop.txtDmgAfter->text(), std::to_string(h.dameBefore + 50 + 6));
    const auto* e = game::EventStream::ins->last("upgrade");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->getInt("paid"), price);
    EXPECT_EQ(e->getInt("coin"), profile().coin);

    // Short of coins: the dialog, and neither balance nor level moves.
    profile().coin = shop.coinUpgradeHp() - 1;
    shop.onClickUpgradeHero(1);
    EXPECT_EQ(dialogText(), "Not enough Coin");
    EXPECT_EQ(profile().heroUnlocks[0].levelHp, 2);
    EXPECT_EQ(profile().coin, shop.coinUpgradeHp() - 1);

    // Closing returns the preview and the selection to the equipped hero.
    shop.onClickBtnCloseNoticationPopup();
    EXPECT_FALSE(shows(shop.animatorNotication));
    EXPECT_EQ(shop.index(), 0);
}

// The preview stands as the battle's hero does at rest: the drawing arm hangs at his side and
// its stand-in, which only shows while the bow is drawn, is hidden, for every hero shown.
TEST_F(HomeFixture, ThePreviewStandsInTheRestPose) {
    openHome();
    game::ShopHero& shop = openHeroShop();
    engine::GameObject* preview = rt->scenes.activeScene()->find("SprCharacter");
    ASSERT_NE(preview, nullptr);
    const game::RigLayout& rig = game::RigLayout::get();
    for (int hero : {0, kKael, kThorn}) {
        SCOPED_TRACE(hero);
        shop.selectHero(hero);
        rt->step();
        engine::GameObject* fake = preview->findDeep(rig.rightHandFake);
        engine::GameObject* arm = preview->findDeep(rig.rightHand);
        ASSERT_NE(fake, nullptr);
        ASSERT_NE(arm, nullptr);
        EXPECT_FALSE(fake->activeInHierarchy());
        EXPECT_TRUE(arm->activeInHierarchy());
    }
}

// The list marks the hero the player has on: its cell's tick, and "Equipped" in place of the
// Equip button while it is selected. Equipping another hero moves both, through the real clicks.
TEST_F(HomeFixture, TheEquippedHeroIsMarked) {
    profile().heroUnlocks.push_back(HeroUnlock(kKael));
    openHome();
    game::ShopHero& shop = openHeroShop();
    auto marked = [&] {
        std::vector<int> out;
        for (game::HeroCell* c : shop.heroCells)
            if (shows(c->imgEquipped)) out.push_back(c->index());
        return out;
    };
    EXPECT_EQ(marked(), std::vector<int>{0});
    EXPECT_TRUE(shows(shop.tagEquipped));
    auto click = [&](engine::GameObject* o) {
        o->getComponent<engine::Button>()->click();
        rt->step();
    };
    click(shop.heroCells[kKael]->gameObject());
    EXPECT_FALSE(shows(shop.tagEquipped));
    EXPECT_EQ(marked(), std::vector<int>{0});  // selecting is not equipping
    click(shop.btnEqiup);
    EXPECT_EQ(marked(), std::vector<int>{kKael});
    EXPECT_TRUE(shows(shop.tagEquipped));
    click(shop.heroCells[2]->gameObject());  // not owned
    EXPECT_FALSE(shows(shop.tagEquipped));
    // Closed and opened again, the mark stays where it was put.
    parts.ui->onClickBtnCloseHero();
    rt->step();
    openHeroShop();
    EXPECT_EQ(marked(), std::vector<int>{kKael});
}
