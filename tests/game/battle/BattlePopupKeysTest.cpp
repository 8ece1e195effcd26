// The battle's popups worked with the keyboard alone, in the real battle scene: the HUD's gift
// and settings buttons reached with Tab, each popup keeping the focus inside while it shows, Enter
// pressing, Escape closing the way the popup allows, and the battle held under them.
#include <nlohmann/json.hpp>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "game/battle/BattlePause.h"
#include "game/scenes/RewardsUi.h"
#include "game/ui/UiFocus.h"
#include "support/BattleFixture.h"

using namespace battletest;
using game::EventStream;
using game::UiFocus;

namespace {

struct BattlePopupKeys : BattleFixture {
    void SetUp() override {
        BattleFixture::SetUp();
        // Short levels: the fifth is a boss level, whose win offers the reward (and is not the
        // table's last, which asks about the end of the game first).
        missions.assign(6, level(1, 1));
    }
    engine::Scene* scene() const { return rt->scenes.activeScene(); }
    engine::GameObject* object(const char* name) const { return scene()->find(name); }
    UiFocus* focus() const {
        auto* o = object("FocusCanvas");
        return o ? o->getComponent<UiFocus>() : nullptr;
    }
    game::BattlePause* pause() const { return object("BattlePause")->getComponent<game::BattlePause>(); }
    void key(int k, bool down = true) {
        rt->input.queueKey({k, down});
        rt->step();
        if (down) {
            rt->input.queueKey({k, false});
            rt->step();
        }
    }
    std::string focusedName() const {
        auto* f = focus() ? focus()->focused() : nullptr;
        return f ? f->gameObject()->name() : "";
    }
    static bool under(const engine::GameObject* o, const engine::GameObject* root) {
        for (const engine::Transform* t = o->transform(); t; t = t->parent())
            if (t->gameObject() == root) return true;
        return false;
    }
    // Tabs until the focus is on `name`; false after a full round without it.
    bool tabTo(const std::string& name) {
        for (int i = 0; i < 40; ++i) {
            key(UiFocus::kTab);
            if (focusedName() == name) return true;
        }
        return false;
    }
    // Every widget Tab reaches from here, once round.
    std::vector<engine::GameObject*> tabRound() {
        std::vector<engine::GameObject*> seen;
        for (int i = 0; i < 40; ++i) {
            key(UiFocus::kTab);
            auto* f = focus()->focused();
            if (!f) break;
            if (!seen.empty() && f->gameObject() == seen.front()) break;
            seen.push_back(f->gameObject());
        }
        return seen;
    }
    void expectFocusInside(engine::GameObject* root) {
        const auto round = tabRound();
        ASSERT_FALSE(round.empty());
        for (auto* o : round) EXPECT_TRUE(under(o, root)) << o->name() << " lies outside " << root->name();
    }
};

}  // namespace

TEST_F(BattlePopupKeys, TheLadderOpensFromTheHudAndClosesWithEscape) {
    start();
    untilFirstWave();
    ASSERT_NE(focus(), nullptr);
    ASSERT_TRUE(tabTo("btnVideoReward"));
    EXPECT_FALSE(pause()->paused());
    key(UiFocus::kEnter);
    engine::GameObject* ladder = object("VideoReward");
    ASSERT_NE(ladder, nullptr);
    ASSERT_TRUE(ladder->activeInHierarchy());
    rt->step();
    EXPECT_TRUE(pause()->paused());
    // Only the ladder's tabs, its claim and its close take the focus now; the arrows too.
    expectFocusInside(ladder);
    // Shift+Tab walks the same round backwards.
    const auto round = tabRound();
    ASSERT_GE(round.size(), 3u);
    ASSERT_EQ(focus()->focused()->gameObject(), round.front());  // a whole round came back
    rt->input.queueKey({UiFocus::kLeftShift, true});
    rt->step();
    key(UiFocus::kTab);
    EXPECT_EQ(focus()->focused()->gameObject(), round.back());
    key(UiFocus::kTab);
    EXPECT_EQ(focus()->focused()->gameObject(), round[round.size() - 2]);
    rt->input.queueKey({UiFocus::kLeftShift, false});
    rt->step();
    key(UiFocus::kTab);
    EXPECT_EQ(focus()->focused()->gameObject(), round.back());
    for (int k : {UiFocus::kDown, UiFocus::kRight, UiFocus::kUp, UiFocus::kLeft}) {
        key(k);
        EXPECT_TRUE(under(focus()->focused()->gameObject(), ladder)) << k;
    }
    // The frame shows where the focus is, though the battle under the popup stands still.
    engine::GameObject* frame = object("FocusFrame");
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->activeSelf());
    EXPECT_NEAR(frame->getComponent<engine::RectTransform>()->screenCenter().x,
                focus()->focused()->gameObject()->getComponent<engine::RectTransform>()->screenCenter().x,
                1.f);
    key(UiFocus::kEscape);
    EXPECT_FALSE(ladder->activeInHierarchy());
    rt->step();
    EXPECT_FALSE(pause()->paused());
    // Escape with nothing open is the window's pause, never a popup's.
    key(UiFocus::kEscape);
    EXPECT_FALSE(ladder->activeInHierarchy());
}

TEST_F(BattlePopupKeys, TheBossRewardAndTheRatingByKeys) {
    missionNum = 4;
    start();
    untilFirstWave();
    ASSERT_EQ(gm->enemies().size(), 1u);
    killEnemy(gm->enemies()[0]);
    seconds(5.0);  // the win, then the result panel and the reward over it
    engine::GameObject* reward = object("RewardPopup");
    engine::GameObject* rate = object("RateUs");
    ASSERT_TRUE(reward && rate);
    ASSERT_TRUE(reward->activeInHierarchy());
    EXPECT_TRUE(pause()->paused());
    // The result panel's buttons lie under the reward: the keys never reach them.
    expectFocusInside(reward);
    const int coins = gm->getCoin();
    ASSERT_TRUE(tabTo("BtnClaim"));
    ASSERT_TRUE(under(focus()->focused()->gameObject(), reward));
    key(UiFocus::kSpace);
    EXPECT_FALSE(reward->activeInHierarchy());
    EXPECT_EQ(gm->getCoin(), coins + game::RewardsUi::kBossRewardCoins);
    ASSERT_EQ(EventStream::ins->count("gift"), 1);
    // The panel of the coins the claim paid comes first and has the keys; Escape closes it too.
    EXPECT_FALSE(rate->activeInHierarchy());
    EXPECT_EQ(tabRound().size(), 1u);
    EXPECT_EQ(focusedName(), "BtnOk");
    key(UiFocus::kEscape);
    // Level five: the rating prompt follows, and the keys stay inside it.
    ASSERT_TRUE(rate->activeInHierarchy());
    expectFocusInside(rate);
    key(UiFocus::kEscape);  // "no thanks"
    EXPECT_FALSE(rate->activeInHierarchy());
    rt->step();
    EXPECT_FALSE(pause()->paused());
    // The result panel is the keys' again: Enter on Next goes on.
    EXPECT_TRUE(tabTo("btnPlay"));
}

// The result panel stands behind the boss reward, the coins' panel and the rating prompt: it is
// hidden while any of them shows (it would peek out round them), its root still up for the
// battle, and back with its buttons the moment the last one closes.
namespace {
struct ResultPanelUnderPopups : BattlePopupKeys, ::testing::WithParamInterface<bool> {};
}  // namespace

TEST_P(ResultPanelUnderPopups, HidesAndComesBack) {
    const bool rated = GetParam();
    missionNum = 4;
    start();
    if (rated) store().setInt("click_rate", 1);
    untilFirstWave();
    killEnemy(gm->enemies()[0]);
    seconds(5.0);
    engine::GameObject* result = object("GameResult");
    engine::GameObject* reward = object("RewardPopup");
    engine::GameObject* rate = object("RateUs");
    ASSERT_TRUE(result && reward && rate);
    engine::GameObject* panel = result->find("Panel");
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(reward->activeInHierarchy());
    EXPECT_TRUE(result->activeSelf()) << "the battle's result stays up";
    EXPECT_FALSE(panel->activeInHierarchy()) << "under the reward";
    key(UiFocus::kEscape);  // claims: the coins' panel
    ASSERT_FALSE(reward->activeInHierarchy());
    EXPECT_FALSE(panel->activeInHierarchy()) << "under the coins' panel";
    key(UiFocus::kEscape);
    if (!rated) {
        ASSERT_TRUE(rate->activeInHierarchy());
        EXPECT_FALSE(panel->activeInHierarchy()) << "under the rating";
        key(UiFocus::kEscape);
        ASSERT_FALSE(rate->activeInHierarchy());
    }
    EXPECT_FALSE(rate->activeInHierarchy());
    EXPECT_TRUE(panel->activeInHierarchy()) << "back once the popups have closed";
    EXPECT_TRUE(tabTo("btnPlay"));
}

INSTANTIATE_TEST_SUITE_P(RatedOrNot, ResultPanelUnderPopups, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) {
                             return std::string(i.param ? "RatedBefore" : "NeverRated");
                         });

TEST_F(BattlePopupKeys, EscapeOnTheRewardClaimsIt) {
    missionNum = 4;
    start();
    untilFirstWave();
    killEnemy(gm->enemies()[0]);
    seconds(5.0);
    engine::GameObject* reward = object("RewardPopup");
    ASSERT_TRUE(reward->activeInHierarchy());
    const int coins = gm->getCoin();
    key(UiFocus::kEscape);
    EXPECT_FALSE(reward->activeInHierarchy());
    EXPECT_EQ(gm->getCoin(), coins + game::RewardsUi::kBossRewardCoins);
}

// The settings over the battle: the gear reached with Tab, the keys kept inside while it shows
// (the HUD's buttons under it never take the focus), a slider moved by the arrows, and Escape
// closing it the way its close button does: the volume kept in the profile and in the store.
TEST_F(BattlePopupKeys, TheSettingsKeepTheKeysAndEscapeClosesThem) {
    start();
    untilFirstWave();
    engine::GameObject* setting = object("Setting");
    ASSERT_NE(setting, nullptr);
    ASSERT_TRUE(tabTo("btnSetting"));
    key(UiFocus::kEnter);
    ASSERT_TRUE(setting->activeInHierarchy());
    rt->step();
    EXPECT_TRUE(pause()->paused());
    expectFocusInside(setting);
    for (int k :
         {UiFocus::kUp, UiFocus::kDown, UiFocus::kLeft, UiFocus::kRight, UiFocus::kDown, UiFocus::kDown}) {
        key(k);
        ASSERT_NE(focus()->focused(), nullptr);
        EXPECT_TRUE(under(focus()->focused()->gameObject(), setting)) << "arrow " << k << " left the popup";
    }
    ASSERT_TRUE(tabTo("MusicSlider"));
    auto* music = focus()->focused()->gameObject()->getComponent<engine::Slider>();
    ASSERT_NE(music, nullptr);
    const float before = music->value();
    key(before > 0.5f ? UiFocus::kLeft : UiFocus::kRight);
    const float moved = music->value();
    ASSERT_NE(moved, before);
    ASSERT_EQ(focusedName(), "MusicSlider");  // Left and Right moved the slider, not the focus

    key(UiFocus::kEscape);
    EXPECT_FALSE(setting->activeInHierarchy());
    EXPECT_FLOAT_EQ(profile().musicVolume, moved);
    auto stored = nlohmann::json::parse(store().getString(profile().namePre), nullptr, false);
    ASSERT_TRUE(stored.is_object());
    EXPECT_FLOAT_EQ(stored.value("musicVolume", -1.f), moved)
        << "closing by key did not save like the button";
    rt->step();
    EXPECT_FALSE(pause()->paused());
    // The HUD is the keys' again.
    EXPECT_TRUE(tabTo("btnHome"));
}
