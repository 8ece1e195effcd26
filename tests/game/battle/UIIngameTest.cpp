/*
 * Checks the battle screen's overlay by calling its methods on a hand-built set of labels, images
 * and panels, with no battle behind it. The fixture wires the parts into the UIIngame component,
 * and the tests read back texts, colours and which objects are active. The continue offer runs on
 * the runtime's clock, so its tests advance time in whole seconds, while the result panel, score
 * and boss fill are read straight after the call. The gold and gem counter is a separate component
 * tried in the same scene.
 */
#include <gtest/gtest.h>

#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/UIIngame.h"
#include "game/ui/GemControl.h"

using namespace engine;
using game::UIIngame;

namespace {

struct HudFixture : ::testing::Test {
    Runtime rt{3};
    Scene* scene = nullptr;
    UIIngame* ui = nullptr;
    GameObject* obj(const char* name) { return scene->createObject(name); }
    Text* text(const char* name) { return obj(name)->addComponent<Text>(); }
    void SetUp() override {
        rt.scenes.registerScene("Hud", [](Scene&) {});
        scene = rt.scenes.loadSceneNow("Hud");
        ui = obj("UIIngame")->addComponent<UIIngame>();
        ui->continueGroup = obj("continue");
        // Both panels start hidden, so finding one active later proves that the show call opened
        // it.
        ui->continueGroup->setActive(false);
        ui->gameResult = obj("result");
        ui->gameResult->setActive(false);
        ui->titleGameResult = text("title");
        ui->txtScore = text("score");
        ui->objLose = obj("lose");
        ui->objWin = obj("win");
        ui->btnPlay = obj("next");
        ui->txtScoreEndGame = text("scoreEnd");
        ui->txtCoinEndGame = text("coinEnd");
        ui->txtBtnContinue = text("btnText");
        ui->imgBtnContinue = obj("btnImg")->addComponent<Image>();
        ui->imgIconBtnContinue = obj("btnIcon")->addComponent<Image>();
        ui->txtTimeCount = text("count");
        ui->btnCancelContinue = obj("cancel");
        ui->colorsBtn = {Color(1, 1, 1, 1), Color(0.5f, 0.5f, 0.5f, 1)};
        auto* boss = obj("bossFill")->addComponent<Image>();
        ui->fillHpBoss = boss;
    }
};

}  // namespace

TEST_F(HudFixture, ContinueCountdownReadsFiveToOneThenShowsCancel) {
    ui->OnShowContinue(0);
    EXPECT_TRUE(ui->continueGroup->activeSelf());
    EXPECT_FALSE(ui->btnCancelContinue->activeSelf());
    EXPECT_EQ(ui->txtBtnContinue->color(), ui->colorsBtn[0]);
    std::vector<std::string> seen{ui->txtTimeCount->text()};
    // The label changes once a second from 5, so six readings are taken, the first before any time
    // passes. The cancel button may appear only with the last, at s == 4, when the text goes
    // blank.
    for (int s = 0; s < 5; ++s) {
        rt.seconds(1.0);
        seen.push_back(ui->txtTimeCount->text());
        EXPECT_EQ(ui->btnCancelContinue->activeSelf(), s == 4) << "after " << s + 1 << " s";
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"5", "4", "3", "2", "1", ""}));
}

TEST_F(HudFixture, CountdownRunsToItsEndEvenWhenTheOfferCloses) {
    ui->OnShowContinue(1);
    EXPECT_EQ(ui->imgIconBtnContinue->color(), ui->colorsBtn[1]);
    rt.seconds(2.0);
    // Closing the group after two of the five seconds must not stop the count: three more seconds
    // still blank the text and bring up the cancel button.
    ui->continueGroup->setActive(false);
    rt.seconds(3.0);
    EXPECT_EQ(ui->txtTimeCount->text(), "");
    EXPECT_TRUE(ui->btnCancelContinue->activeSelf());
}

TEST_F(HudFixture, ResultPanelByOutcome) {
    struct Case {
        bool win;
        const char* title;
    } cases[] = {{true, "Victory!!!"}, {false, "You Lose!"}};
    for (auto c : cases) {
        // Both outcomes are shown on the same panel, so the loss must also undo what the win
        // switched on.
        ui->OnShowGameResult(c.win, 0, 1234);
        EXPECT_TRUE(ui->gameResult->activeSelf());
        EXPECT_EQ(ui->titleGameResult->text(), c.title);
        EXPECT_EQ(ui->objWin->activeSelf(), c.win);
        EXPECT_EQ(ui->objLose->activeSelf(), !c.win);
        EXPECT_EQ(ui->btnPlay->activeSelf(), c.win);
        EXPECT_EQ(ui->txtCoinEndGame->text(), "Coin : 0");
        EXPECT_EQ(ui->txtScoreEndGame->text(), "Score : 1234");
    }
    ui->OnShowScore(1234);
    EXPECT_EQ(ui->txtScore->text(), "Score : 1234");
    ui->SetPercentFillBoss(0.25f);
    EXPECT_FLOAT_EQ(ui->fillHpBoss->fillAmount(), 0.25f);
}

TEST_F(HudFixture, GoldCounterUsesTheCompactDisplay) {
    auto* gc = obj("gem")->addComponent<game::GemControl>();
    gc->txtGold = text("gold");
    gc->txtGem = text("gems");
    rt.step();
    EXPECT_EQ(game::GemControl::ins, gc);
    gc->SetTextGold(999);
    EXPECT_EQ(gc->txtGold->text(), "999");
    // A count past a thousand is shortened to thousands with one decimal: 1250 reads 1.2K, while
    // 999 stays as it is.
    gc->SetTextGold(1250);
    EXPECT_EQ(gc->txtGold->text(), "1.2K");
    gc->SetTextGem(7);
    EXPECT_EQ(gc->txtGem->text(), "7");
}
