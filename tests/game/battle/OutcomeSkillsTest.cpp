// The end of an attempt (loss, the one continue, double coins) and the paid skills.
#include <functional>

#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/services/NotificationPopup.h"
#include "support/BattleFixture.h"

using namespace battletest;
using game::BattleServices;
using game::EventStream;
using game::GameManager;

namespace {

struct Outcome : BattleFixture {
    void SetUp() override {
        BattleFixture::SetUp();
        missions = {level(3, 2)};
    }
    void loseNow() {
        hero()->HP_current = 0.f;
        hero()->die();
    }
    game::UIIngame* ui() const { return gm->views().ui_Controller; }
};

}  // namespace

TEST_F(Outcome, OneContinuePerAttempt) {
    start();
    untilFirstWave();
    loseNow();
    EXPECT_FALSE(gm->battleRunning());
    seconds(1.9);
    EXPECT_FALSE(ui()->continueGroup->activeSelf());
    seconds(0.2);
    ASSERT_TRUE(ui()->continueGroup->activeSelf());
    gm->onWatchVideoToContinue();  // no ad service: the reward is granted
    EXPECT_TRUE(gm->battleRunning());
    EXPECT_EQ(gm->continuesUsed(), 1);
    EXPECT_FALSE(ui()->continueGroup->activeSelf());
    EXPECT_EQ(hero()->HP_current, float(hero()->HP_before));
    EXPECT_EQ(profile().numWatchVideo, 1);
    EXPECT_EQ(gm->enemies().size(), 2u);  // same wave, same enemies
    EXPECT_EQ(EventStream::ins->count("continue"), 1);

    loseNow();
    seconds(2.1);
    EXPECT_FALSE(ui()->continueGroup->activeSelf());
    EXPECT_TRUE(ui()->gameResult->activeSelf());
    EXPECT_EQ(ui()->titleGameResult->text(), "You Lose!");
    gm->onWatchVideoToContinue();
    EXPECT_EQ(BattleServices::lastDialog, "You can only watch the video once per play!");
    EXPECT_FALSE(gm->battleRunning());

    // A new attempt has its continue again (the dialog, which holds the battle, is closed first).
    game::NotificationPopup::ins->btnOk->click();
    seconds(0.6);  // its closing
    gm->replay();
    seconds(1.6);
    EXPECT_EQ(gm->continuesUsed(), 0);
}

// The actors read whether the attempt is live from the battle's context, which the controller
// keeps in step with its own: a real projectile hurts an enemy while the attempt is live and does
// nothing while it is not, through a loss, the continue and the next loss.
TEST_F(Outcome, AProjectileHurtsOnlyWhileTheAttemptIsLive) {
    start();
    untilFirstWave();
    struct Stage {
        const char* what;
        std::function<void()> reach;
        bool live;
    } stages[] = {
        {"after the opening", [] {}, true},
        {"after the hero's fall", [&] { heroFalls(); }, false},
        {"after the continue",
         [&] {
             seconds(2.1);
             gm->onWatchVideoToContinue();
         },
         true},
        {"after the next fall", [&] { heroFalls(); }, false},
    };
    for (const Stage& stage : stages) {
        stage.reach();
        ASSERT_EQ(gm->battleRunning(), stage.live) << stage.what;
        ASSERT_FALSE(gm->enemies().empty()) << stage.what;
        game::Enemy* e = gm->enemies().front();
        const float hp = e->HP_current;
        const int hits = EventStream::ins->count("hit");
        strike(e, game::BodyParts::Body, 1, true);
        EXPECT_EQ(e->HP_current < hp, stage.live) << stage.what;
        EXPECT_EQ(EventStream::ins->count("hit") - hits, stage.live ? 1 : 0) << stage.what;
    }
}

TEST_F(Outcome, ContinueVideoClosedEarlyEndsOnTheLossPanel) {
    BattleServices::videoStandIn = [](BattleServices::Action, BattleServices::Action fail) { fail(); };
    start();
    untilFirstWave();
    loseNow();
    seconds(2.1);
    gm->onWatchVideoToContinue();
    EXPECT_EQ(BattleServices::lastDialog, "Video not ready");
    EXPECT_FALSE(ui()->gameResult->activeSelf());
    // The loss panel follows the dialog's OK.
    game::NotificationPopup::ins->btnOk->click();
    EXPECT_FALSE(gm->battleRunning());
    EXPECT_TRUE(ui()->gameResult->activeSelf());
    EXPECT_FALSE(ui()->continueGroup->activeSelf());
}

TEST_F(Outcome, AfterAContinueTheEnemiesKeepTheirSlots) {
    mode = game::GameMode::survial;
    start();
    seconds(8.0);
    const int taken = 7 - gm->freeSlotCount();
    ASSERT_GE(taken, 1);
    loseNow();
    EXPECT_EQ(gm->freeSlotCount(), 7);
    seconds(2.1);
    gm->onWatchVideoToContinue();
    EXPECT_EQ(7 - gm->freeSlotCount(), taken);
    for (game::Enemy* e : gm->enemies()) EXPECT_FALSE(e->platformDynamic->isMove);
}

// The last pickups of an attempt reach the counter after the result panel's save; going Home from
// the panel keeps them, as a skill bought just before the end is paid for.
TEST_F(Outcome, CoinsCountedAfterTheLastSaveAreStoredWhenTheBattleGoes) {
    start();
    rt->scenes.registerScene("Home", [](engine::Scene&) {});
    untilFirstWave();
    loseNow();
    seconds(2.1);
    gm->onShowDialogGameLose();
    for (int i = 0; i < 5; ++i) gm->coinCollected();
    const int coins = gm->getCoin();
    ASSERT_EQ(coins, 5);
    gm->btn_home();
    seconds(1.0);
    ASSERT_EQ(rt->scenes.activeScene()->name(), "Home");
    EXPECT_EQ(profile().coin, coins);
    EXPECT_NE(store().getString(profile().namePre).find("\"coin\":5,"), std::string::npos)
        << store().getString(profile().namePre);
    const auto* save = EventStream::ins->last("save");
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(save->getInt("coin"), coins);
}

// `active` names the controller of the running battle, and only while its scene lives: home
// mid-attempt it names none (the attempt's live flag went with it), and the next battle's
// controller takes it with its attempt not yet live until its opening has run.
TEST_F(Outcome, TheActiveControllerIsTheRunningBattlesOnly) {
    start();
    rt->scenes.registerScene("Home", [](engine::Scene&) {});
    EXPECT_EQ(GameManager::active.get(), gm);
    untilFirstWave();
    ASSERT_TRUE(gm->battleRunning());
    gm->btn_home();
    seconds(1.0);
    ASSERT_EQ(rt->scenes.activeScene()->name(), "Home");
    EXPECT_EQ(GameManager::active.get(), nullptr);

    engine::Scene* again = rt->scenes.loadSceneNow(game::GamePlayScene::kName);
    GameManager* next = again->find("GameManager")->getComponent<GameManager>();
    EXPECT_EQ(GameManager::active.get(), next);
    rt->step();
    EXPECT_FALSE(next->battleRunning());
    seconds(2.0);
    EXPECT_TRUE(next->battleRunning());
}

TEST_F(Outcome, DoubleCoinsOncePerResult) {
    start();
    untilFirstWave();
    for (int i = 0; i < 12; ++i) gm->coinCollected();  // twelve coins picked up
    loseNow();
    seconds(2.1);
    gm->onShowDialogGameLose();
    const int before = gm->getCoin();
    gm->onWatchVideoGetCoin();
    EXPECT_EQ(gm->getCoin(), before + 12);
    EXPECT_EQ(ui()->txtCoinEndGame->text(), "Coin : 24");
    EXPECT_EQ(profile().coin, before + 12);  // saved at once
    EXPECT_FALSE(ui()->btnDoubleCoin->activeSelf());
    gm->onWatchVideoGetCoin();
    gm->watchVideoSuccess(12);  // a second reward from the same panel
    EXPECT_EQ(gm->getCoin(), before + 12);
}

TEST_F(Outcome, DoubleCoinsVideoClosedEarlyGivesNothingAndCanBeTriedAgain) {
    start();
    untilFirstWave();
    for (int i = 0; i < 5; ++i) gm->coinCollected();
    loseNow();
    seconds(2.1);
    gm->onShowDialogGameLose();
    BattleServices::videoStandIn = [](BattleServices::Action, BattleServices::Action fail) {
        if (fail) fail();
    };
    const int before = gm->getCoin();
    gm->onWatchVideoGetCoin();
    EXPECT_EQ(gm->getCoin(), before);
    BattleServices::videoStandIn = nullptr;
    gm->onWatchVideoGetCoin();
    EXPECT_EQ(gm->getCoin(), before + 5);
}

// --- skills

struct Skills : Outcome {};

TEST_F(Skills, PricesRiseByHalfTheBaseAndResetOnReplay) {
    coins = 1000;
    start();
    untilFirstWave();
    std::vector<int> paid;
    for (int i = 0; i < 3; ++i) {
        hero()->HP_current = 1.f;
        int before = gm->getCoin();
        gm->onClickBtnHealing();
        paid.push_back(before - gm->getCoin());
    }
    EXPECT_EQ(paid, (std::vector<int>{100, 150, 200}));
    EXPECT_EQ(gm->views().txtCoinSkill[1]->text(), "250");
    auto* r = EventStream::ins->last("skill");
    EXPECT_EQ(r->getInt("index"), 1);
    EXPECT_EQ(r->getInt("price"), 200);
    EXPECT_EQ(r->getInt("balance"), 550);
    loseNow();
    seconds(2.1);
    gm->onShowDialogGameLose();
    gm->replay();
    seconds(1.6);
    EXPECT_EQ(gm->views().txtCoinSkill[1]->text(), "100");
    EXPECT_EQ(gm->views().txtCoinSkill[2]->text(), "50");
}

TEST_F(Skills, CoinsAreCheckedFirst) {
    coins = 120;
    start();
    untilFirstWave();
    gm->onClickProtect();
    EXPECT_EQ(gm->getCoin(), 20);
    EXPECT_TRUE(hero()->protect->activeSelf());
    // Both refusals apply here: the shield is up, and 20 coins cannot pay for another. The toast
    // shows which is checked first.
    gm->onClickProtect();
    EXPECT_EQ(BattleServices::lastToast, "Not enough coins");
    EXPECT_EQ(gm->getCoin(), 20);
}

TEST_F(Skills, RefusalsInOrder) {
    coins = 1000;
    start();
    // During the opening every skill is ignored and costs nothing.
    seconds(1.0);
    gm->onClickProtect();
    gm->onClickBtnFire();
    EXPECT_EQ(gm->getCoin(), 1000);
    EXPECT_TRUE(BattleServices::lastToast.empty());
    seconds(1.4);
    // Heal at full health.
    gm->onClickBtnHealing();
    EXPECT_EQ(BattleServices::lastToast, "HP is full!");
    // Shield already up.
    gm->onClickProtect();
    gm->onClickProtect();
    EXPECT_EQ(BattleServices::lastToast, "Skill used!");
    EXPECT_EQ(gm->getCoin(), 900);
    // Fire then freeze before shooting: both charged, the freeze replaces the fire.
    gm->onClickBtnFire();
    gm->onClickBtnFrezze();
    EXPECT_EQ(gm->getCoin(), 800);
    EXPECT_EQ(hero()->skillOfArrow, game::ArrowSkill::freeze);
    EXPECT_EQ(gm->views().txtCoinSkill[2]->text(), "75");
    BattleServices::lastToast.clear();
    gm->onClickBtnFrezze();
    EXPECT_EQ(BattleServices::lastToast, "Skill used!");
    // Heal refused silently while the hero is drawing (its body animator is off).
    hero()->HP_current = 1.f;
    BattleServices::lastToast.clear();
    hero()->archeryDown();
    gm->onClickBtnHealing();
    EXPECT_TRUE(BattleServices::lastToast.empty());
    EXPECT_EQ(gm->getCoin(), 800);
    // After the attempt ended nothing is sold.
    hero()->idle();
    loseNow();
    gm->onClickBtnHealing();
    EXPECT_EQ(gm->getCoin(), 800);
}

TEST_F(Outcome, TheOffersCancelButtonLeadsToTheLossPanel) {
    start();
    untilFirstWave();
    loseNow();
    seconds(2.1);
    auto* cancel = ui()->btnCancelContinue->getComponent<engine::Button>();
    ASSERT_NE(cancel, nullptr);
    EXPECT_FALSE(ui()->btnCancelContinue->activeSelf());
    // The cancel button is held back at first: absent when the offer opens, present five seconds
    // later.
    seconds(5.0);
    ASSERT_TRUE(ui()->btnCancelContinue->activeSelf());
    cancel->click();
    EXPECT_FALSE(ui()->continueGroup->activeSelf());
    EXPECT_TRUE(ui()->gameResult->activeSelf());
    EXPECT_FALSE(ui()->btnPlay->activeSelf());
    // Declining must not be recorded as a continue in the event stream.
    EXPECT_EQ(EventStream::ins->count("continue"), 0);
}
