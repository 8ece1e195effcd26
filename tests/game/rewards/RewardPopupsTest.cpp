/*
 * Exercises the daily calendar, prize wheel, achievements, battle reward, rating prompt and video
 * ladder on scene objects assembled in code. A builder creates a popup's root switched off, fills
 * in the component's public fields, and the root is then activated, because opening is when a
 * popup reads its data and draws itself. Tests next call the handlers a button would call, let
 * frames or a rewarded video run, and compare four places that must agree: the balances in
 * data->gameData, the visible texts, the key store and the captured event stream. Clock, store,
 * ads and the shared message popup come from RewardsFixture, so a test moves time by setting the
 * clock and then running frames or reopening the popup.
 */
#include <climits>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/rewards/AchieCell.h"
#include "game/rewards/AchievementPopup.h"
#include "game/rewards/ButtonBetLucky.h"
#include "game/rewards/CellDailyGift.h"
#include "game/rewards/DailyGift.h"
#include "game/rewards/GiftCalendar.h"
#include "game/rewards/RateUs.h"
#include "game/rewards/RedNodeControl.h"
#include "game/rewards/RewardPopup.h"
#include "game/rewards/RewardRules.h"
#include "game/rewards/RewardsFixture.h"
#include "game/rewards/Spin.h"
#include "game/rewards/VideoRewardPopup.h"
#include "game/rewards/WheelRules.h"

using namespace game;
using rewardstest::RewardsFixture;
using T = TypeOfDaily;

namespace {

// Raw pointers to components that live on scene objects; the struct frees nothing. The cells are
// in weekday order, 0 for Monday to 6 for Sunday, and that index is what OnClickBtn takes.
struct Calendar {
    DailyGift* popup = nullptr;
    std::vector<CellDailyGift*> cells;
    RedNodeControl* badge = nullptr;
};

}  // namespace

struct DailyGiftTest : RewardsFixture {
    // The badge sits on an active object of its own while the calendar's root stays off, so the
    // step at the end lets the badge work out its dot before the popup has ever been opened. The
    // tests must activate the root themselves.
    Calendar build() {
        Calendar c;
        auto* badgeObj = object("BadgeDaily");
        c.badge = badgeObj->addComponent<RedNodeControl>();
        c.badge->redNode = object("Dot", badgeObj);
        c.badge->type = RedNodeType::dailyGift;
        auto* root = object("DailyGift", nullptr, false);
        for (int i = 0; i < 7; ++i) {
            auto* cellObj = object("Cell", root);
            auto* cell = cellObj->addComponent<CellDailyGift>();
            cell->txtStatus = text(cellObj, "Status");
            cell->redNode = object("Dot", cellObj);
            c.cells.push_back(cell);
        }
        c.popup = root->addComponent<DailyGift>();
        // The popup has to know its cells and badge before its first activation, which lays out
        // the week and writes the statuses into these very cells.
        c.popup->cellDailyGifts = c.cells;
        c.popup->nodeControl = c.badge;
        rt->step();
        return c;
    }
    std::vector<std::string> texts(const Calendar& c) {
        std::vector<std::string> out;
        for (auto* cell : c.cells) out.push_back(cell->txtStatus->text());
        return out;
    }
};

// The test starts on Wednesday 3 March 2027, so cells 0 and 1 are already past, cell 2 is due and
// cells 3 to 6 are still to come. Today's gift is paid on the click itself, while a past day goes
// through a video first.
TEST_F(DailyGiftTest, WednesdayWithAMissedMondayClaimsTodayAndAMissedDayByVideo) {
    Calendar c = build();
    EXPECT_TRUE(c.badge->redNode->activeSelf()) << "first launch";
    c.popup->gameObject()->setActive(true);
    EXPECT_EQ(texts(c), (std::vector<std::string>{"Miss", "Miss", "Get", "Wait", "Wait", "Wait", "Wait"}));
    EXPECT_TRUE(c.cells[0]->redNode->activeSelf());
    EXPECT_FALSE(c.cells[3]->redNode->activeSelf());
    EXPECT_TRUE(store.hasKey(data->dailyGiftData.namePre)) << "the laid-out week is stored";

    // Later checks are all relative to this balance: Wednesday adds 500, Friday adds nothing, and
    // Monday's video adds 100, which gives the 600 checked further down.
    const int coins = data->gameData.coin;
    c.popup->OnClickBtn(2);
    EXPECT_EQ(data->gameData.coin, coins + 500);
    EXPECT_EQ(c.cells[2]->txtStatus->text(), "Done");
    ASSERT_EQ(gifts().size(), 1u);
    EXPECT_EQ(gifts()[0]->getString("source"), "daily");
    EXPECT_EQ(gifts()[0]->getInt("coins"), 500);
    EXPECT_EQ(gifts()[0]->getInt("coin"), coins + 500);

    c.popup->OnClickBtn(4);  // Friday: only a toast, nothing changes
    EXPECT_EQ(popup->txtToast->text(), "Please_wait_until _Friday!");
    EXPECT_EQ(data->gameData.coin, coins + 500);

    c.popup->OnClickBtn(0);  // Monday, missed: the video offer, then the video pays
    ASSERT_TRUE(popup->parrent->activeSelf());
    popup->btnOk->click();
    watchVideo();
    EXPECT_EQ(c.cells[0]->txtStatus->text(), "Done");
    EXPECT_EQ(data->gameData.coin, coins + 600);
    EXPECT_EQ(game::EventStream::ins->last("video")->getString("result"), "success");
    EXPECT_EQ(game::EventStream::ins->last("video")->getString("placement"), "daily_gift");

    // Tuesday is still missed: the dot stays when the popup closes.
    c.popup->onClose();
    EXPECT_TRUE(c.badge->redNode->activeSelf());
    EXPECT_EQ(game::EventStream::ins->count("gift"), 2);
}

// A missed day's video closed before its end pays nothing and leaves the day missed, and the
// stream says how the video ended: network B (which plays first) has no failure action of its own.
TEST_F(DailyGiftTest, AVideoClosedEarlyPaysNothingAndIsOnTheRecordAsClosed) {
    Calendar c = build();
    c.popup->gameObject()->setActive(true);
    const int coins = data->gameData.coin;
    // Two rounds, because a video closed early must leave the offer usable: the second round has
    // to find the cell still missed and get a video of its own.
    for (int attempt = 1; attempt <= 2; ++attempt) {
        c.popup->OnClickBtn(0);
        ASSERT_TRUE(popup->parrent->activeSelf());
        popup->btnOk->click();
        // The video may need some frames before it shows. The limit of 600 frames keeps a video
        // that never starts from hanging the test; the assertion after the loop then reports it.
        for (int i = 0; i < 600 && !ads->player.showing(); ++i) rt->step();
        ASSERT_TRUE(ads->player.showing());
        rt->steps(10);
        // Proves that the close below really comes before the end. If the video had finished
        // within these ten frames, the test would be checking a completed one.
        ASSERT_FALSE(ads->player.reachedEnd());
        ads->player.close();
        rt->steps(2);
        // One record for each video, so the total equals the round number. A close reported twice,
        // or not at all, shows up here.
        ASSERT_EQ(game::EventStream::ins->count("video"), attempt);
        EXPECT_EQ(game::EventStream::ins->last("video")->getString("result"), "closed");
        EXPECT_EQ(game::EventStream::ins->last("video")->getString("placement"), "daily_gift");
        EXPECT_EQ(c.cells[0]->txtStatus->text(), "Miss");
        EXPECT_EQ(data->gameData.coin, coins);
        rt->seconds(1.0);  // the next video loads
    }
    EXPECT_EQ(game::EventStream::ins->count("gift"), 0);
    // Watched to its end, the same offer pays once and is on the record once.
    c.popup->OnClickBtn(0);
    popup->btnOk->click();
    watchVideo();
    EXPECT_EQ(game::EventStream::ins->last("video")->getString("result"), "success");
    // Two closed videos and one watched to the end. Monday's 100 coins are paid for the last one
    // alone.
    EXPECT_EQ(game::EventStream::ins->count("video"), 3);
    EXPECT_EQ(data->gameData.coin, coins + 100);
}

TEST_F(DailyGiftTest, SundayPaysTheLastEntryAndTwoGemsWithTheGemPanelTwoSecondsLater) {
    // 7 March 2027 is a Sunday, so cell 6 is the one due and pays on the click without a video.
    clock.set(2027, 3, 7);
    Calendar c = build();
    c.popup->gameObject()->setActive(true);
    const int coins = data->gameData.coin, gems = data->gameData.gem, earned = data->gameData.numEarnGem;
    c.popup->OnClickBtn(6);
    EXPECT_EQ(data->gameData.coin, coins + 2000);
    EXPECT_EQ(data->gameData.gem, gems + 2);
    EXPECT_EQ(data->gameData.numEarnGem, earned + 2);
    EXPECT_EQ(popup->txtGift->text(), "2000");
    // The two waits straddle the two-second mark: at 1.9 seconds the panel still shows the 2000
    // coins, at 2.1 it shows the 2 gems. Both amounts appear in the same text, so showing the gems
    // too early would hide the coins. The balances were already complete right after the click.
    rt->seconds(1.9);
    EXPECT_EQ(popup->txtGift->text(), "2000");
    rt->seconds(0.2);
    EXPECT_EQ(popup->txtGift->text(), "2");
    EXPECT_EQ(gifts().back()->getInt("gems"), 2);
}

TEST_F(DailyGiftTest, AnOpenHomeFollowsMidnight) {
    // One minute before midnight on Wednesday. Today's gift and both missed days are then
    // collected, since a single day left over would keep the dot lit and hide the change that
    // midnight brings.
    clock.set(2027, 3, 3, 23, 59, 0);
    Calendar c = build();
    c.popup->gameObject()->setActive(true);
    c.popup->OnClickBtn(2);
    c.popup->OnClickBtn(0);
    popup->btnOk->click();
    watchVideo();
    c.popup->OnClickBtn(1);
    popup->btnOk->click();
    watchVideo();
    c.popup->onClose();
    EXPECT_FALSE(c.badge->redNode->activeSelf()) << "everything up to today collected";

    clock.set(2027, 3, 4, 0, 0, 30);
    // The calendar is closed here, so the badge has to notice the new date by itself while frames
    // run; a little over one second must be enough.
    rt->seconds(1.1);
    EXPECT_TRUE(c.badge->redNode->activeSelf()) << "Thursday's gift is due";
    c.popup->gameObject()->setActive(true);
    EXPECT_EQ(texts(c), (std::vector<std::string>{"Done", "Done", "Done", "Get", "Wait", "Wait", "Wait"}));
    // And across the week's end while the calendar stays open.
    clock.set(2027, 3, 8, 0, 0, 1);
    rt->seconds(1.1);
    // 8 March is the Monday of a new week. The open popup lays itself out again without being
    // reopened: the collected days are due again, and the days left unclaimed from Thursday on do
    // not come back as missed.
    EXPECT_EQ(texts(c), (std::vector<std::string>{"Get", "Wait", "Wait", "Wait", "Wait", "Wait", "Wait"}));
}

struct SpinTest : RewardsFixture {
    Spin* spin = nullptr;
    std::vector<ButtonBetLucky*> bets;

    // Builds a wheel of eight cells and one button for each stake in luckyData.betButtons. Each
    // button needs its stake, label, image and a pointer back to the wheel before the root is
    // activated, because after the opening frame a stake is already selected and the labels are
    // written.
    void build() {
        auto* root = object("Spin", nullptr, false);
        spin = root->addComponent<Spin>();
        spin->objSpin = object("Wheel", root);
        for (int i = 0; i < 8; ++i) {
            auto* cell = object("Cell", spin->objSpin);
            spin->imgGifts[size_t(i)] = object("Img", cell)->addComponent<engine::Image>();
            spin->txtGifts[size_t(i)] = text(cell, "Txt");
        }
        spin->txtBtnSpin = text(root, "SpinLabel");
        for (int stake : data->luckyData.betButtons) {
            auto* o = object("Bet", root);
            o->addComponent<engine::Image>();
            o->addComponent<engine::Button>();
            auto* b = o->addComponent<ButtonBetLucky>();
            b->num = stake;
            b->txt = text(o, "Label");
            b->img = o->getComponent<engine::Image>();
            b->spin = spin;
            bets.push_back(b);
        }
        root->setActive(true);
        rt->step();
    }
    // Finds the button of a stake, or null when no button has it. The tests use the result
    // unchecked, so they may ask only for stakes listed in betButtons.
    ButtonBetLucky* bet(int stake) {
        for (auto* b : bets)
            if (b->num == stake) return b;
        return nullptr;
    }
    // The prize of the cell the running spin will stop on, for a stake.
    const CellLucky& prizeOf(int stake) {
        // The winning cell is fixed as soon as the wheel starts, so this is meaningful only after
        // a spin has begun. The stake picks the prize table and the spun cell picks the entry in
        // it. The result refers into luckyData; the tests copy it before time moves on.
        return data->luckyData.GetBetLucky(stake)->cells[size_t(spin->SpunCell())];
    }
};

TEST_F(SpinTest, OpensOnTheHundredStakeAndPaysThePrizeFourSecondsAfterTheStake) {
    build();
    EXPECT_EQ(spin->btnSave, bet(100));
    EXPECT_EQ(spin->txtBtnSpin->text(), "SPIN");
    EXPECT_EQ(bet(0)->txt->text(), "FREE");
    // With exactly 100 coins and no gems, the stake empties the purse. Whatever is in it after the
    // spin is therefore the prize alone, which is what the two balance checks near the end rely
    // on.
    data->gameData.coin = 100;
    data->gameData.gem = 0;
    const int spins = data->gameData.numSpin;
    spin->Btn_spin();
    EXPECT_EQ(data->gameData.coin, 0) << "exactly the stake";
    EXPECT_TRUE(spin->isSpinning);
    EXPECT_EQ(data->gameData.numSpin, spins + 1);
    const CellLucky prize = prizeOf(100);
    spin->Btn_spin();  // during the spin: only "Please Wait"
    EXPECT_EQ(popup->txtToast->text(), "Please Wait");
    spin->onClose();  // cannot be closed while it turns
    EXPECT_TRUE(spin->gameObject()->activeSelf());
    // The wheel comes to rest before the prize is paid. At 3.0 seconds it already stands at the
    // target angle, at 3.9 the spin still counts as running, and at 4.1 it is over and the prize
    // is in the balance.
    rt->seconds(3.0);
    EXPECT_NEAR(spin->objSpin->transform()->localRotation(),
                WheelRules::targetAngle(spin->rotation_slot, spin->SpunCell()), 0.01f);
    rt->seconds(0.9);
    EXPECT_TRUE(spin->isSpinning);
    rt->seconds(0.2);
    EXPECT_FALSE(spin->isSpinning);
    EXPECT_EQ(data->gameData.coin, prize.giftType == GemType::Coin ? prize.numGift : 0);
    EXPECT_EQ(data->gameData.gem, prize.giftType == GemType::Gem ? prize.numGift : 0);
    ASSERT_EQ(gifts().size(), 1u);
    EXPECT_EQ(gifts()[0]->getString("source"), "spin");
}

TEST_F(SpinTest, TheStakeSpunIsTheStakePaid) {
    build();
    // Each case names the stake that is spun and the one pressed while the wheel turns. The pairs
    // go both up and down, so a payout from the wrong table could show as too much or too little.
    struct Case {
        int spun, switchedTo;
    } cases[] = {{0, 1000}, {100, 1000}, {1000, 0}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.spun);
        bet(c.spun)->OnEventClick();
        data->gameData.coin = 5000;
        data->gameData.gem = 0;
        spin->Btn_spin();
        // The free stake is paid with a video, so the wheel starts turning once that has been
        // watched. The coin stakes start on the click.
        if (c.spun == 0) watchVideo();
        ASSERT_TRUE(spin->isSpinning);
        // Read after the stake has been taken, so the difference below is the prize by itself:
        // 5000 for the free spin, 4900 after a stake of 100, and 4000 after 1000.
        const int afterStake = data->gameData.coin;
        const CellLucky prize = prizeOf(c.spun);
        bet(c.switchedTo)->OnEventClick();  // does nothing while the wheel turns
        EXPECT_EQ(spin->btnSave, bet(c.spun));
        rt->seconds(4.2);
        ASSERT_FALSE(spin->isSpinning);
        EXPECT_EQ(data->gameData.coin - afterStake, prize.giftType == GemType::Coin ? prize.numGift : 0);
        EXPECT_EQ(data->gameData.gem, prize.giftType == GemType::Gem ? prize.numGift : 0);
    }
}

// The stream is a ledger of the wheel: each paid spin writes its stake with the balance after it,
// each prize its gift, and from the first balance the events' amounts give every later one.
TEST_F(SpinTest, TheStreamShowsEveryStakeAndPrizeAndItsBalancesAddUp) {
    build();
    data->gameData.coin = 5000;
    data->gameData.gem = 3;
    // Clearing after the balances are set makes the first captured event follow directly from 5000
    // coins and 3 gems. An earlier event would throw off the running sums.
    game::EventStream::ins->clear();
    int coin = 5000, gem = 3;
    // The stakes add up to 1700, so 5000 coins pay for every spin even if no coins are won. The
    // free one in the middle writes a gift but no stake.
    for (int stake : {100, 500, 0, 1000, 100}) {
        SCOPED_TRACE(stake);
        bet(stake)->OnEventClick();
        spin->Btn_spin();
        if (stake == 0) watchVideo();
        ASSERT_TRUE(spin->isSpinning);
        rt->seconds(4.2);
        ASSERT_FALSE(spin->isSpinning);
    }
    for (const auto& r : game::EventStream::ins->captured()) {
        // Other events, such as the free spin's video, move no balance and are left out of the
        // sum.
        if (r.event != "stake" && r.event != "gift") continue;
        SCOPED_TRACE(r.line);
        // A stake records its cost as a positive amount, so the sign comes from the event's name.
        // The first stake of 100 takes the sum from 5000 to 4900, and its own "coin" field must
        // say 4900. Note the two fields: "coins" is the amount moved, "coin" the balance
        // afterwards.
        const int sign = r.event == "stake" ? -1 : 1;
        coin += sign * int(r.getInt("coins"));
        gem += sign * int(r.getInt("gems"));
        EXPECT_EQ(r.getInt("coin"), coin);
        EXPECT_EQ(r.getInt("gem"), gem);
    }
    EXPECT_EQ(game::EventStream::ins->count("stake"), 4);  // the free spin costs a video, not coins
    EXPECT_EQ(game::EventStream::ins->count("gift"), 5);
    EXPECT_EQ(data->gameData.coin, coin);
    EXPECT_EQ(data->gameData.gem, gem);
}

TEST_F(SpinTest, NotEnoughCoinsCostsNothingAndPrizesSaturate) {
    build();
    bet(1000)->OnEventClick();
    // One coin short of the stake: the spin must be refused before anything is deducted.
    data->gameData.coin = 999;
    spin->Btn_spin();
    EXPECT_FALSE(spin->isSpinning);
    EXPECT_EQ(data->gameData.coin, 999);
    data->gameData.coin = INT_MAX;
    data->gameData.gem = INT_MAX;
    spin->Btn_spin();
    rt->seconds(4.2);
    // The stake leaves INT_MAX - 1000. A coin prize raises that by at most 1000 before it reaches
    // the limit, and a gem prize leaves it alone, so this bound holds whichever cell comes up. The
    // gems start at the limit and must stay there. A sum that wrapped round to a negative number
    // would fail.
    EXPECT_GE(data->gameData.coin, INT_MAX - 1000);
    EXPECT_EQ(data->gameData.gem, INT_MAX);
}

TEST_F(SpinTest, LeavingTheScreenMidSpinStillPaysAndFreesTheWheel) {
    build();
    data->gameData.coin = 100;
    data->gameData.gem = 0;
    spin->Btn_spin();
    // Copied while the wheel still exists: after the scene change the spin pointer must not be
    // used again, and the checks below work from this copy.
    const CellLucky prize = prizeOf(100);
    rt->seconds(1.0);
    rt->scenes.registerScene("Other", [](engine::Scene&) {});
    // Replaces the scene one second into the four-second spin. The usual payout moment never
    // arrives, so the prize has to be paid as the wheel goes away, and exactly once, as the gift
    // count confirms.
    rt->scenes.loadSceneNow("Other");
    rt->step();
    EXPECT_EQ(data->gameData.coin, prize.giftType == GemType::Coin ? prize.numGift : 0);
    EXPECT_EQ(data->gameData.gem, prize.giftType == GemType::Gem ? prize.numGift : 0);
    EXPECT_EQ(game::EventStream::ins->count("gift"), 1);
    // A second profile reads the same store under the same key. Comparing it with the one in
    // memory shows that the prize was written out, not just added to the running game.
    GameData stored;
    stored.namePre = data->gameData.namePre;
    stored.bindStore(&store);
    stored.init();
    EXPECT_EQ(stored.coin, data->gameData.coin) << "the prize is stored";
}

struct AchievementTest : RewardsFixture {
    // Returns the popup with its root off. The badge is active and has had one frame to set its
    // dot from the counters, so the tests must prepare achievements and counters before calling
    // this. A caller that wants to check the dot passes badgeOut.
    AchievementPopup* build(RedNodeControl** badgeOut = nullptr) {
        auto* badgeObj = object("BadgeAchie");
        auto* badge = badgeObj->addComponent<RedNodeControl>();
        badge->redNode = object("Dot", badgeObj);
        badge->type = RedNodeType::achievement;
        if (badgeOut) *badgeOut = badge;
        auto* root = object("Achievements", nullptr, false);
        auto* list = object("List", root);
        auto* p = root->addComponent<AchievementPopup>();
        p->achieParrent = list->transform();
        p->redNode = badge;
        // The popup calls this to make its rows, one for each achievement, under the list object
        // it hands in. The function keeps a pointer to the fixture, so it must not be called after
        // the test has ended.
        p->achieCell = [this](engine::GameObject* parent) {
            auto* o = object("Row", parent);
            auto* row = o->addComponent<AchieCell>();
            row->txtProgress = text(o, "Progress");
            row->txtBtn = text(o, "Btn");
            row->txtDescription = text(o, "Desc");
            row->imgSlider = object("Slider", o)->addComponent<engine::Image>();
            row->redNode = object("Dot", o);
            return row;
        };
        rt->step();
        return p;
    }
    // An achievement's id is its position in the data list, and the same number selects its row
    // and its progress record. The result is -1 when the target is absent; callers use it as an
    // index unchecked, so the target must be in the data.
    int idOf(Target t) {
        auto& list = data->achievementData.achievements;
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i].target == t) return int(i);
        return -1;
    }
};

TEST_F(AchievementTest, TiersClaimInOrderAndStoreProgressBeforeTheProfile) {
    // Three tiers at 10, 50, 100 over the kill counter.
    auto& a = data->achievementData.achievements[size_t(idOf(Target::EnemyKill))];
    // The tiers are replaced before the popup is built, so rows and badge see them from the start.
    // With 60 kills the first two are reached and the third is not.
    a.achievementInfos = {{10, GemType::Coin, 100}, {50, GemType::Gem, 5}, {100, GemType::Coin, 800}};
    data->gameData.numEnemyKill = 60;
    RedNodeControl* badge = nullptr;
    AchievementPopup* p = build(&badge);
    EXPECT_TRUE(badge->redNode->activeSelf());
    p->gameObject()->setActive(true);
    ASSERT_EQ(p->listsAchie.size(), data->achievementData.achievements.size());
    AchieCell* row = p->listsAchie[size_t(idOf(Target::EnemyKill))];
    EXPECT_EQ(row->txtProgress->text(), "60/10");
    EXPECT_EQ(row->actionProcess, ActionProcess::get);
    EXPECT_TRUE(row->redNode->activeSelf());
    const int coins = data->gameData.coin, gems = data->gameData.gem;
    row->OnClickBtn();
    EXPECT_EQ(data->gameData.coin, coins + 100);
    // A claim moves the row on to the next tier at once. The counter is not used up: the same 60
    // kills are measured against 10, then 50, then 100, where the bar fills to 60 / 100 = 0.6.
    EXPECT_EQ(row->txtProgress->text(), "60/50");
    EXPECT_EQ(row->actionProcess, ActionProcess::get);
    row->OnClickBtn();
    EXPECT_EQ(data->gameData.gem, gems + 5);
    EXPECT_EQ(row->txtProgress->text(), "60/100");
    EXPECT_EQ(row->actionProcess, ActionProcess::wait);
    EXPECT_FLOAT_EQ(row->imgSlider->fillAmount(), 0.6f);
    row->OnClickBtn();  // not reached: a toast, nothing paid
    EXPECT_EQ(popup->txtToast->text(), "You have not completed your achievements.");
    EXPECT_EQ(data->gameData.coin, coins + 100);
    EXPECT_EQ(game::EventStream::ins->count("gift"), 2);
    EXPECT_EQ(gifts()[1]->getString("source"), "achievement");
    EXPECT_EQ(gifts()[1]->getInt("gems"), 5);
    // The stored index is the number of tiers claimed, and so also the position of the next one: 2
    // after the tiers at 10 and 50.
    EXPECT_NE(store.getString(DataHolder::keyPrefs).find("\"index\":2"), std::string::npos);

    data->gameData.numEnemyKill = 100;
    row->OnClickBtn();  // shown as wait; the click sees the counter now and only toasts
    // Showing the row again with the same id and its stored record compares the new count of 100
    // with the last tier and makes it claimable. The click after this one is the claim.
    row->OnShow(row->id, a, data->dataPrefs.getCellAchi(row->id));
    row->OnClickBtn();
    EXPECT_EQ(row->txtBtn->text(), "Completed");
    EXPECT_EQ(row->txtProgress->text(), "100/100");
    row->OnClickBtn();
    EXPECT_EQ(popup->txtToast->text(), "Achievement completed");
}

TEST_F(AchievementTest, RowsKeepTheirIdWhileProgressRecordsAreMade) {
    // No stored progress: every row's record is made on the way, growing the list it lives in.
    data->dataPrefs.listAchiPrefs.clear();
    // Clearing alone keeps the old capacity. Without spare room, adding records makes the vector
    // move its elements, so a row that held on to a reference into the list, instead of its id,
    // would be caught here.
    data->dataPrefs.listAchiPrefs.shrink_to_fit();
    // A target of 0 is reached from the start, so each row can be claimed by a single click and
    // pays 7 coins.
    for (auto& a : data->achievementData.achievements) a.achievementInfos = {{0, GemType::Coin, 7}};
    AchievementPopup* p = build();
    p->gameObject()->setActive(true);
    const int coins = data->gameData.coin;
    for (auto* row : p->listsAchie) row->OnClickBtn();
    EXPECT_EQ(data->gameData.coin, coins + 7 * int(p->listsAchie.size()));
    for (size_t id = 0; id < p->listsAchie.size(); ++id) {
        // An index of 1 means that the one tier is claimed. Looking at each id separately shows
        // that every claim landed in its own record; the coin total alone could not tell.
        EXPECT_EQ(data->dataPrefs.getCellAchi(int(id)).index, 1) << id;
        EXPECT_EQ(p->listsAchie[id]->txtBtn->text(), "Completed");
    }
}

struct BattlePopupsTest : RewardsFixture {
    // The video ladder as its screen builds it: a claim and a done button, a tab and a gift
    // group per gift; left inactive, so the test opens it.
    VideoRewardPopup* ladder() {
        auto* root = object("Ladder", nullptr, false);
        auto* v = root->addComponent<VideoRewardPopup>();
        v->btnClaim = object("Claim", root)->addComponent<engine::Button>();
        v->btnDone = object("Done", root);
        // Tabs and gift groups are added in step, so the same index refers to the same gift in
        // both lists.
        for (int i = 0; i < RewardRules::kLadderTabs; ++i) {
            auto* tab = object("Tab", root);
            v->btnTabs.push_back(tab->addComponent<engine::RectTransform>());
            v->giftGroups.push_back(object("Gift", tab));
        }
        return v;
    }
};

TEST_F(BattlePopupsTest, RewardPopupQuadruplesOncePerShowing) {
    auto* root = object("Reward", nullptr, false);
    auto* r = root->addComponent<RewardPopup>();
    r->coinReceive = 40;
    r->txtCoinReceive = text(root, "Amount");
    auto* btn = object("Watch", root)->addComponent<engine::Button>();
    r->btnWatchVideo = btn;
    auto* rate = object("Rate", nullptr, false);
    rate->addComponent<RateUs>();
    r->ratePopup = rate;
    data->gameData.missionNum = 7;

    // coinReceive is left at 160 when a showing ends, so each opening has to bring back the
    // original 40. Otherwise the second video would make it 640. The button, disabled after one
    // video, must work again as well.
    for (int showing = 0; showing < 3; ++showing) {
        SCOPED_TRACE(showing);
        root->setActive(true);
        EXPECT_EQ(r->txtCoinReceive->text(), "40");
        r->btn_watchVideo();
        watchVideo();
        EXPECT_EQ(r->coinReceive, 160);
        EXPECT_FALSE(btn->interactable());
        r->btn_onClose();
        EXPECT_FALSE(root->activeSelf());
        EXPECT_EQ(gifts().back()->getInt("coins"), 160);
    }
    root->setActive(true);
    r->btn_onClose();
    EXPECT_EQ(gifts().back()->getInt("coins"), 40) << "closing without a video";
    EXPECT_FALSE(rate->activeSelf()) << "level 7 asks for no rating";
}

TEST_F(BattlePopupsTest, RatingAtEveryFifthLevelUntilRatedAndOnlyWhenTheLinkOpened) {
    auto* root = object("Reward", nullptr, false);
    auto* r = root->addComponent<RewardPopup>();
    auto* rate = object("Rate", nullptr, false);
    auto* rateUs = rate->addComponent<RateUs>();
    r->ratePopup = rate;
    // Finishes a level with the given number and tells whether the rating prompt came up. It hides
    // the prompt again, so one call's result cannot be mistaken for the next one's.
    auto closeAt = [&](int missionNum) {
        data->gameData.missionNum = missionNum;
        root->setActive(true);
        r->btn_onClose();
        const bool shown = rate->activeSelf();
        rate->setActive(false);
        return shown;
    };
    EXPECT_TRUE(closeAt(10));
    EXPECT_FALSE(closeAt(11));
    // A link that is not a store page is refused: nothing stored, the prompt returns.
    const std::string saved = RateUs::storeUrl;
    // storeUrl is static and shared with every other test in the program, so the saved value must
    // be put back once the refusal has been checked.
    RateUs::storeUrl = "file:///etc/passwd";
    rate->setActive(true);
    rateUs->btn_rate();
    EXPECT_TRUE(urls.opened.empty());
    EXPECT_EQ(store.getInt("click_rate"), 0);
    RateUs::storeUrl = saved;
    rateUs->btn_rate();
    ASSERT_EQ(urls.opened.size(), 1u);
    EXPECT_EQ(urls.opened[0], "market://details?id=com.bowduel.game");
    EXPECT_EQ(store.getInt("click_rate"), 1);
    // 15 is a multiple of five like 10, so it is the stored click_rate that keeps the prompt away
    // here.
    EXPECT_FALSE(closeAt(15));
    // Opened by someone else after rating, it closes itself.
    rate->setActive(true);
    EXPECT_FALSE(rate->activeSelf());
}

TEST_F(BattlePopupsTest, VideoLadderUnlocksOneGiftPerVideoAndStartsAgainTheNextDay) {
    VideoRewardPopup* v = ladder();
    engine::GameObject* root = v->gameObject();
    root->setActive(true);
    EXPECT_EQ(v->index, 0);
    EXPECT_TRUE(v->btnClaim->interactable());
    EXPECT_EQ(store.getString("day_reward_video"), "2027-03-03 10:00:00");
    int paid = 0;
    for (int i = 0; i < RewardRules::kLadderTabs; ++i) {
        v->btn_watchVideo();
        watchVideo();
        EXPECT_EQ(v->index, i + 1);
        EXPECT_GT(gifts().back()->getInt("coins"), 0) << "gift " << i << " pays";
        paid += int(gifts().back()->getInt("coins"));
    }
    // The five gifts differ, so the total of 495 also shows that the ladder moved on after each
    // video and did not pay one step repeatedly.
    EXPECT_EQ(paid, 100 + 50 + 75 + 120 + 150);
    // The index runs one past the last gift to mean that all are taken, while the shown tab stops
    // at the last one that exists.
    EXPECT_EQ(v->shownTab(), RewardRules::kLadderTabs - 1);
    EXPECT_TRUE(v->btnDone->activeSelf());
    EXPECT_FALSE(v->btnClaim->gameObject()->activeSelf());
    v->btn_watchVideo();  // all taken: no video
    EXPECT_FALSE(ads->player.showing());
    // Leaving and coming back keeps the ladder; the next day starts it again.
    root->setActive(false);
    root->setActive(true);
    EXPECT_EQ(v->index, RewardRules::kLadderTabs);
    clock.advanceDays(1);
    // The new date is looked at when the popup opens, so it has to be closed and opened again
    // after the clock has moved.
    root->setActive(false);
    root->setActive(true);
    EXPECT_EQ(v->index, 0);
    EXPECT_TRUE(v->btnClaim->interactable());
}

// The clock turned back and forth pays no ladder gift twice: an earlier day keeps the ladder as
// the latest day left it, and only a day after that one starts it again.
TEST_F(BattlePopupsTest, VideoLadderTakenTodayIsNotOfferedAgainByAClockSetBack) {
    VideoRewardPopup* v = ladder();
    engine::GameObject* root = v->gameObject();
    root->setActive(true);
    v->btn_watchVideo();
    watchVideo();
    v->btn_watchVideo();
    watchVideo();
    ASSERT_EQ(v->index, 2);  // two gifts taken on Wednesday 3 March
    struct Visit {
        int day;  // of March 2027
        int index;
    };
    // Day visited and index expected, starting from two gifts taken on the 3rd. The 2nd, the 1st
    // and the 3rd itself are not later than the stored day, so the index stays 2. The 4th is later
    // and resets it to 0. Going back to the 3rd then keeps that 0 and does not bring back the 2.
    const Visit visits[] = {{2, 2}, {1, 2}, {3, 2}, {2, 2}, {4, 0}, {3, 0}};
    for (const Visit& at : visits) {
        SCOPED_TRACE(at.day);
        clock.set(2027, 3, at.day, 10, 0, 0);
        root->setActive(false);
        root->setActive(true);
        EXPECT_EQ(v->index, at.index);
    }
    EXPECT_EQ(game::EventStream::ins->count("gift"), 2) << "no gift was offered again";
    // The last visit was on the 3rd, yet the 4th is still stored: an earlier day never overwrites
    // a later one. If it did, setting the clock forward again would restart the ladder.
    EXPECT_EQ(store.getString("day_reward_video"), "2027-03-04 10:00:00");
}
