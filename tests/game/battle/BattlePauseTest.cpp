// The battle holds still while something covers it (the message dialog, the settings, an advert),
// and what it does after an advert counts from the advert's close.
#include "engine/ui/Button.h"
#include "game/battle/BattleServices.h"
#include "game/services/AdPlayer.h"
#include "game/services/AdsManager.h"
#include "game/services/NotificationPopup.h"
#include "support/BattleFixture.h"

using namespace battletest;
using game::EventStream;

namespace {

struct BattlePause : BattleFixture {
    void SetUp() override {
        BattleFixture::SetUp();
        // One enemy that aims at once and often.
        game::EnemyMission m = calmEnemy(100000, 10);
        m.minTime = 0.5f;
        m.maxTime = 0.8f;
        m.rateHit = 100;
        game::Mission lvl = level(1, 1);
        lvl.EnemyTurns[0].enemyMissions = {m};
        missions = {lvl, lvl};
    }
    void TearDown() override {
        game::AdsManager::screenPlayer = nullptr;
        BattleFixture::TearDown();
    }
    engine::Button* button(const char* path) const {
        engine::GameObject* o = rt->scenes.activeScene()->find(path);
        return o ? o->getComponent<engine::Button>() : nullptr;
    }
    int combat() const {
        return EventStream::ins->count("spawn") + EventStream::ins->count("shot") +
               EventStream::ins->count("hit");
    }
    // Frames with an advert on screen, the player counted down as the ad service does.
    void framesWith(game::AdPlayer& player, int frames) {
        for (int i = 0; i < frames; ++i) {
            player.update(1.f / 60.f);
            steps(1);
        }
    }
};

}  // namespace

TEST_F(BattlePause, CoveringPopupsHoldTheBattleStill) {
    start();
    untilFirstWave();
    seconds(2.0);
    ASSERT_GT(combat(), 1);
    // The message dialog (here with one of the battle's own messages) and the settings popup.
    enum class Cover { MessageDialog, Settings };
    for (Cover cover : {Cover::MessageDialog, Cover::Settings}) {
        SCOPED_TRACE(cover == Cover::MessageDialog ? "message dialog" : "settings");
        if (cover == Cover::MessageDialog)
            game::BattleServices::dialog("You can only watch the video once per play!", {}, [] {});
        else
            button("btnSetting")->click();
        steps(1);
        const float hp = hero()->HP_current;
        const int before = combat();
        ASSERT_EQ(EventStream::ins->last("pause")->getString("state"), "on");
        seconds(10.0);
        EXPECT_EQ(hero()->HP_current, hp) << "the enemies fought on under the popup";
        EXPECT_EQ(combat(), before);
        // Closing lets the battle go on.
        if (cover == Cover::MessageDialog)
            game::NotificationPopup::ins->btnClose->click();
        else
            rt->scenes.activeScene()
                ->find("Setting")
                ->find("Panel/BtnClose")
                ->getComponent<engine::Button>()
                ->click();
        seconds(1.0);
        EXPECT_EQ(EventStream::ins->last("pause")->getString("state"), "off");
        seconds(4.0);
        EXPECT_GT(combat(), before);
    }
}

TEST_F(BattlePause, NothingFightsDuringAnAdvertAndTheReplayOpensFromItsClose) {
    game::AdPlayer player;
    player.autoCloseSeconds = 1.f;
    game::AdsManager::screenPlayer = &player;
    start();
    untilFirstWave();
    heroFalls();
    seconds(2.1);
    gm->onShowDialogGameLose();
    gm->replay();
    // The interstitial the replay asked for.
    game::AdPlayer::Advert ad;
    ad.title = "advert";
    ad.seconds = 5.f;
    ASSERT_TRUE(player.present(ad));
    framesWith(player, 60 * 8);
    ASSERT_FALSE(player.showing());
    seconds(3.0);
    auto adverts = EventStream::ins->all("advert");
    ASSERT_EQ(adverts.size(), 2u);
    EXPECT_EQ(adverts[0]->getString("state"), "shown");
    EXPECT_EQ(adverts[0]->getString("kind"), "interstitial");
    EXPECT_EQ(adverts[1]->getString("state"), "closed");
    const int64_t shown = adverts[0]->frame, closed = adverts[1]->frame;
    EXPECT_GE(closed - shown, 5 * 60);
    const game::EventStream::Record* firstSpawnAfter = nullptr;
    for (const auto& r : EventStream::ins->captured()) {
        if (r.event != "spawn" && r.event != "shot" && r.event != "hit") continue;
        EXPECT_FALSE(r.frame > shown && r.frame < closed) << r.line;
        if (r.event == "spawn" && r.frame > shown && !firstSpawnAfter) firstSpawnAfter = &r;
    }
    // The hero drops in 1 s after the close, the attempt starts 1.5 s after it, its wave 0.5 s later.
    ASSERT_NE(firstSpawnAfter, nullptr);
    EXPECT_NEAR(double(firstSpawnAfter->frame - closed) / 60.0, 2.0, 0.1);
}
