#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "game/battle/BattlePause.h"
#include "game/rewards/AchieCell.h"
#include "game/rewards/AchievementPopup.h"
#include "game/rewards/CellDailyGift.h"
#include "game/rewards/DailyGift.h"
#include "game/rewards/RateUs.h"
#include "game/rewards/RedNodeControl.h"
#include "game/rewards/RewardPopup.h"
#include "game/rewards/RewardsFixture.h"
#include "game/rewards/Spin.h"
#include "game/rewards/VideoRewardPopup.h"
#include "game/scenes/RewardsUi.h"
#include "game/ui/UiFocus.h"
#include "game/ui/UiKit.h"
#include "game/ui/UiLayout.h"

using namespace game;

namespace {

engine::Button* buttonAt(engine::GameObject* root, const char* path) {
    auto* o = root->find(path);
    return o ? o->getComponent<engine::Button>() : nullptr;
}

// Whether the node's rectangle lies wholly inside what its masks let show.
bool shownWhole(const engine::GameObject* o) {
    const engine::Canvas::Clip clip = engine::Canvas::clipOf(o);
    const engine::Canvas::Clip box = engine::Canvas::Clip{}.within(engine::RectTransform::frameOf(o));
    return !clip.on || (box.lo.x >= clip.lo.x - 0.5f && box.lo.y >= clip.lo.y - 0.5f &&
                        box.hi.x <= clip.hi.x + 0.5f && box.hi.y <= clip.hi.y + 0.5f);
}

}  // namespace

struct RewardsUiTest : rewardstest::RewardsFixture {
    engine::GameObject* canvas = nullptr;
    void SetUp() override {
        RewardsFixture::SetUp();
        UiLayout::setFolder(std::string(BOWDUEL_ASSET_DIR) + "/layouts");
        canvas = UiKit::canvas(*scene, "Canvas", "Popup", 30);
        // As the battle scene has it: the message service lives on while the battle is held.
        engine::Transform* root = popup->transform();
        while (root->parent()) root = root->parent();
        root->gameObject()->setTimeMode(engine::TimeMode::Ui);
    }
};

TEST_F(RewardsUiTest, HomePopupsFindEveryPlaceAndWorkThroughTheirButtons) {
    auto* dailyButton = UiKit::element(canvas, "BtnDaily", Place::centred({96.f, 96.f}));
    auto* badge = RewardsUi::addBadge(dailyButton, int(RedNodeType::dailyGift));
    DailyGift* daily = RewardsUi::buildDailyGift(canvas, badge);
    Spin* spin = RewardsUi::buildSpin(canvas);
    auto* achieButton = UiKit::element(canvas, "BtnAchie", Place::centred({96.f, 96.f}));
    AchievementPopup* achie =
        RewardsUi::buildAchievements(canvas, RewardsUi::addBadge(achieButton, int(RedNodeType::achievement)));
    rt->step();
    EXPECT_EQ(UiLayout::misses(), 0);
    EXPECT_TRUE(badge->redNode->activeSelf());

    // The calendar on a Wednesday: today's card claims, a later card only tells when.
    daily->gameObject()->setActive(true);
    ASSERT_EQ(daily->cellDailyGifts.size(), 7u);
    const int coins = data->gameData.coin;
    buttonAt(daily->gameObject(), "Panel/Day2")->click();
    EXPECT_EQ(data->gameData.coin, coins + 500);
    EXPECT_EQ(daily->cellDailyGifts[2]->txtStatus->text(), "Done");
    EXPECT_TRUE(daily->cellDailyGifts[2]->tick->activeSelf());
    buttonAt(daily->gameObject(), "Panel/BtnClose")->click();
    EXPECT_FALSE(daily->gameObject()->activeSelf());
    EXPECT_TRUE(badge->redNode->activeSelf()) << "Monday and Tuesday wait for a video";

    // The wheel: opens on 100; the 1000 stake and the spin button through their buttons.
    spin->gameObject()->setActive(true);
    rt->step();
    EXPECT_EQ(spin->txtGifts[0]->text(), "75");
    data->gameData.coin = 1000;
    buttonAt(spin->gameObject(), "Panel/Bet1000")->click();
    EXPECT_EQ(spin->txtGifts[3]->text(), "3.5K");
    buttonAt(spin->gameObject(), "Panel/BtnSpin")->click();
    EXPECT_TRUE(spin->isSpinning);
    EXPECT_EQ(data->gameData.coin, 0);
    buttonAt(spin->gameObject(), "Panel/BtnClose")->click();
    EXPECT_TRUE(spin->gameObject()->activeSelf()) << "held open while it turns";
    rt->seconds(4.2);
    EXPECT_FALSE(spin->isSpinning);
    EXPECT_TRUE(spin->winMark->activeSelf());
    buttonAt(spin->gameObject(), "Panel/BtnClose")->click();
    EXPECT_FALSE(spin->gameObject()->activeSelf());

    // Achievements: one row per entry of the table in a list that scrolls; what lies outside
    // the list's rectangle is clipped until scrolled to.
    achie->gameObject()->setActive(true);
    rt->step();
    ASSERT_EQ(achie->listsAchie.size(), data->achievementData.achievements.size());
    auto* list = achie->gameObject()->find("Panel/List")->getComponent<engine::ScrollView>();
    ASSERT_NE(list, nullptr);
    EXPECT_GT(list->maxOffset(), 0.f);
    auto whole = [&](int from, int to) {
        std::vector<int> out;
        for (int i = from; i < to; ++i)
            if (shownWhole(achie->listsAchie[size_t(i)]->gameObject())) out.push_back(i);
        return out;
    };
    const int rows = int(achie->listsAchie.size());
    EXPECT_EQ(whole(0, rows), (std::vector<int>{0, 1, 2, 3, 4}));
    list->setOffset(list->maxOffset());
    EXPECT_TRUE(shownWhole(achie->listsAchie.back()->gameObject()));
    EXPECT_FALSE(shownWhole(achie->listsAchie.front()->gameObject()));
    EXPECT_EQ(UiLayout::misses(), 0);
}

TEST_F(RewardsUiTest, TheAchievementListOpensAtTheFirstRowToCollect) {
    RedNodeControl* badge = RewardsUi::addBadge(UiKit::element(canvas, "Btn", Place::centred({80, 80})),
                                                int(RedNodeType::achievement));
    AchievementPopup* achie = RewardsUi::buildAchievements(canvas, badge);
    // Only the last row (one boss beaten) has something to collect.
    data->gameData.numKillBoss = 1;
    achie->gameObject()->setActive(true);
    rt->step();
    AchieCell* last = achie->listsAchie.back();
    ASSERT_EQ(last->actionProcess, ActionProcess::get);
    EXPECT_TRUE(shownWhole(last->gameObject()));
    EXPECT_FALSE(shownWhole(achie->listsAchie.front()->gameObject()));
    // Claimed and closed, it opens at the top again.
    buttonAt(last->gameObject(), "BtnClaim")->click();
    buttonAt(achie->gameObject(), "Panel/BtnClose")->click();
    rt->seconds(1.0);
    achie->gameObject()->setActive(true);
    rt->step();
    EXPECT_TRUE(shownWhole(achie->listsAchie.front()->gameObject()));
}

TEST_F(RewardsUiTest, BattlePopupsHoldTheBattleWhileOpen) {
    auto* pause = scene->createObject("BattlePause")->addComponent<BattlePause>();
    RewardsUi::Battle b = RewardsUi::buildBattle(*scene, nullptr, pause);
    rt->step();
    EXPECT_EQ(UiLayout::misses(), 0);
    EXPECT_FALSE(scene->paused());
    b.ladderButton->getComponent<engine::Button>()->click();
    rt->step();
    EXPECT_TRUE(b.ladder->gameObject()->activeSelf());
    EXPECT_TRUE(scene->paused());
    // The video plays and pays while the battle is held.
    buttonAt(b.ladder->gameObject(), "Panel/BtnClaim")->click();
    watchVideo();
    EXPECT_EQ(b.ladder->index, 1);
    ASSERT_TRUE(popup->parrent->activeSelf()) << "the gift's dialog";
    popup->btnOk->click();
    b.reward->gameObject()->setActive(true);  // two popups: the battle stays held until both close
    EXPECT_TRUE(scene->paused()) << "the battle stays held after the video, under the ladder";
    buttonAt(b.ladder->gameObject(), "Panel/BtnClose")->click();
    rt->step();
    EXPECT_TRUE(scene->paused());
    data->gameData.missionNum = 10;
    buttonAt(b.reward->gameObject(), "Panel/BtnClaim")->click();
    rt->step();
    // Every fifth level asks for a rating, once the panel of the coins the claim paid is gone.
    ASSERT_TRUE(popup->notifyGiftSuccess->activeSelf());
    EXPECT_FALSE(b.rate->gameObject()->activeSelf());
    rt->seconds(3.5);  // the gift panel of the reward goes away by itself
    EXPECT_FALSE(popup->notifyGiftSuccess->activeSelf());
    EXPECT_TRUE(b.rate->gameObject()->activeSelf());
    EXPECT_TRUE(scene->paused());
    buttonAt(b.rate->gameObject(), "Panel/BtnCancel")->click();
    rt->step();
    EXPECT_FALSE(scene->paused());
    EXPECT_FLOAT_EQ(scene->timeScale(), 1.f);
}

TEST_F(RewardsUiTest, TheKeyboardsFocusScrollsItsRowIntoView) {
    UiFocus* focus = UiFocus::build(*scene);
    AchievementPopup* achie = RewardsUi::buildAchievements(canvas, nullptr);
    achie->gameObject()->addComponent<UiModal>()->close = [achie] { achie->onClose(); };
    achie->gameObject()->setActive(true);
    rt->step();
    auto* list = achie->gameObject()->find("Panel/List")->getComponent<engine::ScrollView>();
    auto key = [&](int k) {
        rt->input.queueKey({k, true});
        rt->input.queueKey({k, false});
        rt->seconds(0.5);  // the list eases there
    };
    // Down from the close button through every row's claim button: each row shows whole when
    // its button has the focus, and the last one brings the list to its end.
    std::vector<engine::GameObject*> rows;
    for (int i = 0; i < 14; ++i) {
        key(UiFocus::kDown);
        ASSERT_NE(focus->focused(), nullptr);
        engine::GameObject* o = focus->focused()->gameObject();
        for (AchieCell* row : achie->listsAchie)
            if (o->transform()->parent() == row->transform()) {
                EXPECT_TRUE(shownWhole(row->gameObject())) << row->gameObject()->name();
                if (rows.empty() || rows.back() != row->gameObject()) rows.push_back(row->gameObject());
            }
    }
    EXPECT_EQ(rows.size(), achie->listsAchie.size());
    EXPECT_FLOAT_EQ(list->offset(), list->maxOffset());
    // And back up to the top.
    for (int i = 0; i < 14; ++i) key(UiFocus::kUp);
    EXPECT_FLOAT_EQ(list->offset(), 0.f);
}
