// The battle screen as the player meets it: the settings popup in the battle, the result panel
// keeping the coins that land after the attempt ends, no video offered to double nothing, and
// the hero's bar full again after a continue.
#include <nlohmann/json.hpp>

#include "support/BattleFixture.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/services/NotificationPopup.h"
#include "game/services/Setting.h"

using namespace battletest;
using game::BattleEvents;
using game::BattleServices;

namespace {

struct BattleScreen : BattleFixture {
    void SetUp() override {
        BattleFixture::SetUp();
        missions = {level(1, 1), level(1, 1)};
    }
    game::UIIngame* ui() const { return gm->ui_Controller; }
    engine::GameObject* object(const char* name) const { return rt->scenes.activeScene()->find(name); }
    static engine::Button* button(engine::GameObject* o) { return o ? o->getComponent<engine::Button>() : nullptr; }
    float storedMusicVolume() const {
        auto j = nlohmann::json::parse(storePtr->getString(profile().namePre), nullptr, false);
        return j.is_object() && j.contains("musicVolume") ? j["musicVolume"].get<float>() : -1.f;
    }
};

}  // namespace

TEST_F(BattleScreen, TheGearOpensTheSettingsAndClosingKeepsTheVolumes) {
    start();
    untilFirstWave();
    engine::Button* gear = button(object("btnSetting"));
    ASSERT_NE(gear, nullptr);
    engine::GameObject* popup = object("Setting");
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->activeInHierarchy());
    gear->click();
    ASSERT_TRUE(popup->activeInHierarchy());
    auto* setting = popup->getComponent<game::Setting>();
    setting->musicSlider->setValue(0.25f);
    engine::Button* close = button(popup->find("Panel/BtnClose"));
    ASSERT_NE(close, nullptr);
    close->click();
    rt->step();
    EXPECT_FLOAT_EQ(profile().musicVolume, 0.25f);
    // In the store at once: leaving the battle now keeps the quieter music.
    EXPECT_FLOAT_EQ(storedMusicVolume(), 0.25f);
}

TEST_F(BattleScreen, CoinsLandingAfterTheWinAreSavedWhenThePanelShows) {
    coins = 50;
    start();
    untilFirstWave();
    ASSERT_EQ(gm->enemiesIns.size(), 1u);
    killEnemy(gm->enemiesIns[0]);
    // The win comes 2 s after the last kill and saves at once; the coins are still in the air
    // or only just landed. The panel follows 2.5 s later.
    seconds(2.2);
    ASSERT_EQ(BattleEvents::count("win"), 1);
    seconds(3.0);
    ASSERT_TRUE(ui()->gameResult->activeSelf());
    const int landed = gm->getCoin() - 50;
    ASSERT_GE(landed, 5);
    auto saves = BattleEvents::all("save");
    ASSERT_FALSE(saves.empty());
    EXPECT_EQ(saves.back()->getInt("coin"), gm->getCoin());
    EXPECT_EQ(profile().coin, gm->getCoin());
    // Something was earned: doubling it is offered.
    EXPECT_TRUE(ui()->btnDoubleCoin->activeSelf());
}

TEST_F(BattleScreen, NothingEarnedNoDoubleCoinsOffer) {
    start();
    untilFirstWave();
    hero()->HP_current = 0.f;
    hero()->die();
    seconds(2.1);
    gm->onShowDialogGameLose();
    ASSERT_TRUE(ui()->gameResult->activeSelf());
    EXPECT_EQ(ui()->txtCoinEndGame->text(), "Coin : 0");
    EXPECT_FALSE(ui()->btnDoubleCoin->activeSelf());
    EXPECT_EQ(ui()->titleGameResult->text(), "You Lose!");
    EXPECT_NE(ui()->titleGameResult->color(), ui()->colorsTitle[0]);  // a loss does not look like a win
}

TEST_F(BattleScreen, ABarLeavesWithItsDeadAndTheHerosIsFullAgainAfterAContinue) {
    start();
    untilFirstWave();
    game::Enemy* enemy = gm->enemiesIns.at(0);
    ASSERT_TRUE(enemy->imgHPfade->gameObject()->activeInHierarchy());
    enemy->hit(enemy->HP_before, game::BodyParts::Body, nullptr);
    ASSERT_TRUE(enemy->is_die);
    EXPECT_FALSE(enemy->imgHPfade->gameObject()->activeSelf());

    hero()->hit(hero()->HP_before, game::BodyParts::Body, nullptr);
    ASSERT_TRUE(hero()->is_die);
    ASSERT_NE(hero()->imgHPfill, nullptr);
    EXPECT_FLOAT_EQ(hero()->imgHPfill->transform()->localScale().x, 0.f);
    EXPECT_FALSE(hero()->imgHPfade->gameObject()->activeSelf());
    seconds(2.1);
    gm->onWatchVideoToContinue();  // no ad service: the reward is granted
    ASSERT_TRUE(game::GameManager::is_gameStart);
    seconds(0.7);
    EXPECT_TRUE(hero()->imgHPfade->gameObject()->activeInHierarchy());
    EXPECT_FLOAT_EQ(hero()->imgHPfill->transform()->localScale().x, 1.f);
}

TEST_F(BattleScreen, WithoutAHomeScreenHomeOffersToLeaveTheGame) {
    start();
    untilFirstWave();
    ASSERT_FALSE(rt->scenes.hasScene("Home"));
    engine::Button* home = button(object("btnHome"));
    ASSERT_NE(home, nullptr);
    home->click();
    EXPECT_EQ(BattleServices::lastDialog, "Leave the game? The battle in progress is not kept.");
    game::NotificationPopup::ins->btnClose->click();
    steps(2);
    EXPECT_FALSE(rt->quitRequested());
    EXPECT_TRUE(game::GameManager::is_gameStart);  // the battle goes on
    home->click();
    game::NotificationPopup::ins->btnOk->click();
    EXPECT_TRUE(rt->quitRequested());
}

TEST_F(BattleScreen, TheOpeningShowsPricesAndNoTitleUntilTheLevelIsKnown) {
    missionNum = 1;  // level 2
    start();
    EXPECT_FALSE(gm->txtLevel->gameObject()->activeInHierarchy());
    for (size_t i = 0; i < gm->txtCoinSkill.size(); ++i)
        EXPECT_EQ(gm->txtCoinSkill[i]->text(), std::to_string(gm->numCoinSkillValue[i])) << i;
    untilFirstWave();
    ASSERT_TRUE(gm->txtLevel->gameObject()->activeInHierarchy());
    EXPECT_EQ(gm->txtLevel->text(), "Level : 2");
}
