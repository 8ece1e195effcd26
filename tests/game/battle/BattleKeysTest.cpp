// The battle by keyboard, in the real battle scene: the field has the keys whenever an attempt is
// on and no popup shows; Space draws, the arrows aim while the dotted path shows and letting go
// shoots the pointer's own shot; Tab walks field, HUD, field; Space on the field never presses a
// HUD button; and the hint says how to shoot with the input last used.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/actors/Arrow.h"
#include "game/battle/BattlePause.h"
#include "game/battle/FieldKeys.h"
#include "game/battle/TrajectoryParrent.h"
#include "game/scenes/BattleHud.h"
#include "game/ui/UiFocus.h"
#include "support/BattleFixture.h"

using namespace battletest;
using game::EventStream;
using game::FieldKeys;
using game::UiFocus;

namespace {

struct BattleKeys : BattleFixture {
    void SetUp() override {
        BattleFixture::SetUp();
        missions.assign(3, level(2, 1));
    }
    engine::GameObject* object(const char* name) const { return rt->scenes.activeScene()->find(name); }
    UiFocus* focus() const { return object("FocusCanvas")->getComponent<UiFocus>(); }
    FieldKeys* keys() const { return object("FieldKeys")->getComponent<FieldKeys>(); }
    void down(int k, int frames = 1) {
        rt->input.queueKey({k, true});
        steps(frames);
    }
    void up(int k, int frames = 1) {
        rt->input.queueKey({k, false});
        steps(frames);
    }
    void tap(int k) {
        down(k);
        up(k);
    }
    std::string focusedName() const {
        auto* f = focus()->focused();
        return f ? f->gameObject()->name() : "";
    }
    bool ladderOpen() const { return object("VideoReward")->activeInHierarchy(); }
    // The direction the hero's loaded arrow points, in degrees above the horizontal.
    float elevation() const {
        game::Arrow* a = hero()->arrows.empty() ? nullptr : hero()->arrows[0];
        if (!a) return NAN;
        const engine::Vec2 d = a->getArrowNormalize();
        return std::atan2(d.y, d.x) * engine::kRad2Deg;
    }
};

}  // namespace

TEST_F(BattleKeys, TabWalksFromTheFieldThroughTheHudAndBack) {
    start();
    untilFirstWave();
    ASSERT_TRUE(focus()->fieldFocused());
    std::vector<std::string> round;
    for (int i = 0; i < 40; ++i) {
        tap(UiFocus::kTab);
        if (focus()->fieldFocused()) break;
        ASSERT_NE(focus()->focused(), nullptr) << "Tab left the focus nowhere";
        round.push_back(focusedName());
    }
    EXPECT_TRUE(focus()->fieldFocused()) << "Tab never came back to the field";
    const std::string names = ::testing::PrintToString(round);
    for (const char* hud :
         {"btnHome", "btnSetting", "btnProtect", "btnHealing", "btnFire", "btnFrezze", "btnVideoReward"})
        EXPECT_NE(std::find(round.begin(), round.end(), hud), round.end())
            << hud << " missing from " << names;
    // Shift+Tab walks the round the other way: from the field to the last control, and from the
    // first one back to the field.
    rt->input.queueKey({UiFocus::kLeftShift, true});
    steps(1);
    tap(UiFocus::kTab);
    EXPECT_EQ(focusedName(), round.back());
    for (size_t i = 1; i < round.size(); ++i) tap(UiFocus::kTab);
    EXPECT_EQ(focusedName(), round.front());
    tap(UiFocus::kTab);
    EXPECT_TRUE(focus()->fieldFocused());
    rt->input.queueKey({UiFocus::kLeftShift, false});
    steps(1);
    // On a HUD button the keys are the menus' again: the arrows walk the HUD.
    tap(UiFocus::kTab);
    tap(UiFocus::kRight);
    EXPECT_FALSE(focus()->fieldFocused());
    EXPECT_NE(focus()->focused(), nullptr);
    EXPECT_FALSE(keys()->drawing());
}

// Space on the field draws and shoots, from the battle's first frame on, whatever control had the
// focus before a popup or a click: it never presses the ladder's gift button (or any other).
TEST_F(BattleKeys, SpaceOnTheFieldNeverOpensTheVideoLadder) {
    start();
    auto* pause = object("BattlePause")->getComponent<game::BattlePause>();
    auto spaceForAWhile = [&](int taps) {
        for (int i = 0; i < taps; ++i) {
            down(UiFocus::kSpace, 12);
            up(UiFocus::kSpace, 30);
            ASSERT_FALSE(ladderOpen()) << "tap " << i;
            ASSERT_FALSE(pause->paused()) << "tap " << i;
        }
    };
    spaceForAWhile(8);  // through the opening and into the first wave
    const int shots = EventStream::ins->count("shot");
    EXPECT_GT(shots, 0);
    // The HUD's gift button focused, then Tab on round to the field again: Space still shoots.
    for (int i = 0; i < 40 && focusedName() != "btnVideoReward"; ++i) tap(UiFocus::kTab);
    ASSERT_EQ(focusedName(), "btnVideoReward");
    for (int i = 0; i < 40 && !focus()->fieldFocused(); ++i) tap(UiFocus::kTab);
    ASSERT_TRUE(focus()->fieldFocused());
    spaceForAWhile(2);
    // The ladder opened from its button and closed: the field has the keys again.
    for (int i = 0; i < 40 && focusedName() != "btnVideoReward"; ++i) tap(UiFocus::kTab);
    tap(UiFocus::kEnter);
    ASSERT_TRUE(ladderOpen());
    tap(UiFocus::kEscape);
    ASSERT_FALSE(ladderOpen());
    steps(2);
    EXPECT_TRUE(focus()->fieldFocused());
    spaceForAWhile(2);
    // A press of the pointer anywhere gives the keys back to the field too.
    for (int i = 0; i < 40 && focusedName() != "btnVideoReward"; ++i) tap(UiFocus::kTab);
    rt->input.queuePointer({engine::PointerEvent::Type::Down, {5.f, 700.f}, 0});
    rt->input.queuePointer({engine::PointerEvent::Type::Up, {5.f, 700.f}, 0});
    steps(2);
    EXPECT_TRUE(focus()->fieldFocused());
    spaceForAWhile(2);
    EXPECT_GT(EventStream::ins->count("shot"), shots);
}

// The keys' shot is the pointer's: the same markers and dotted paths while drawing, the same
// `shot` for the same angle and force. Up raises the aim and Right adds force; a tap moves one
// step, a hold runs on.
TEST_F(BattleKeys, AKeyboardShotIsThePointersShot) {
    start();
    untilFirstWave();
    down(UiFocus::kSpace);
    ASSERT_TRUE(keys()->drawing());
    EXPECT_TRUE(gm->views().dotStart->activeSelf());
    EXPECT_TRUE(gm->views().trajectories[0]->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(keys()->angle(), game::GameManager::kFirstShotAngle);
    EXPECT_FLOAT_EQ(keys()->force(), game::GameManager::kFirstShotForce);
    EXPECT_NEAR(hero()->force, game::GameManager::kFirstShotForce, 1e-3f);
    const float low = elevation();
    const engine::Vec2 dot0 = gm->views().trajectories[0]->dots[5]->transform()->position().xy();
    tap(UiFocus::kUp);
    EXPECT_FLOAT_EQ(keys()->angle(), game::GameManager::kFirstShotAngle + FieldKeys::kAngleTap);
    down(UiFocus::kUp, 45);  // held: past the delay it runs on
    up(UiFocus::kUp);
    const float raised = keys()->angle();
    EXPECT_GT(raised, game::GameManager::kFirstShotAngle + 10.f);
    EXPECT_GT(elevation(), low + 10.f) << "Up raises the bow";
    tap(UiFocus::kRight);
    EXPECT_FLOAT_EQ(keys()->force(), game::GameManager::kFirstShotForce + FieldKeys::kForceTap);
    EXPECT_NE(gm->views().trajectories[0]->dots[5]->transform()->position().xy().y, dot0.y)
        << "the path follows";
    down(UiFocus::kLeft, 240);  // all the way down: it stops at the least force that still shoots
    up(UiFocus::kLeft);
    EXPECT_FLOAT_EQ(keys()->force(), FieldKeys::kForceMin);
    for (int i = 0; i < 10; ++i) tap(UiFocus::kRight);
    const float force = keys()->force();
    up(UiFocus::kSpace);
    EXPECT_FALSE(keys()->drawing());
    EXPECT_FALSE(gm->views().dotStart->activeSelf());
    auto shots = EventStream::ins->all("shot");
    ASSERT_EQ(shots.size(), 1u);
    const float keyAngle = shots[0]->getFloat("angle");
    EXPECT_NEAR(shots[0]->getFloat("force"), force, 1e-3f);
    EXPECT_EQ(shots[0]->getString("by"), "hero");
    // The next draw starts where this one left off.
    steps(40);
    down(UiFocus::kSpace);
    EXPECT_NEAR(keys()->angle(), raised, 0.01f);
    EXPECT_NEAR(keys()->force(), force, 0.01f);
    up(UiFocus::kSpace);

    // The same pull by the pointer, from the same press point, in a fresh battle.
    start();
    untilFirstWave();
    auto* cam = engine::Camera::main(*rt->scenes.activeScene());
    const engine::Vec2 centre{engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f};
    const engine::Vec2 from = cam->screenToWorldPoint({centre.x, centre.y, 0.f}).xy();
    const float a = raised * engine::kDeg2Rad;
    const engine::Vec2 to = from + engine::Vec2(-std::sin(a), std::cos(a)) * (force / 3.f);
    press(from);
    drag(to);
    release(to);
    shots = EventStream::ins->all("shot");
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_NEAR(shots[0]->getFloat("force"), force, 1e-3f);
    EXPECT_NEAR(shots[0]->getFloat("angle"), keyAngle, 0.01f);
}

// While the keys draw, the pointer waits (and the other way round); an attempt that ends under a
// drawn bow drops the draw.
TEST_F(BattleKeys, TheKeysAndThePointerDoNotShareADraw) {
    start();
    untilFirstWave();
    down(UiFocus::kSpace);
    ASSERT_TRUE(keys()->drawing());
    const engine::Vec2 start = gm->views().dotStart->transform()->position().xy();
    press({-2.f, -1.f});
    drag({-4.f, -2.f});
    EXPECT_EQ(gm->views().dotStart->transform()->position().xy(), start)
        << "the pointer took over the keys' draw";
    release({-4.f, -2.f});
    EXPECT_TRUE(keys()->drawing());
    EXPECT_EQ(EventStream::ins->count("shot"), 0);
    up(UiFocus::kSpace);
    EXPECT_EQ(EventStream::ins->count("shot"), 1);
    steps(40);
    // The pointer's draw: Space waits for it.
    press({-2.f, -1.f});
    drag({-4.f, -2.f});
    down(UiFocus::kSpace);
    EXPECT_FALSE(keys()->drawing());
    up(UiFocus::kSpace);
    EXPECT_EQ(EventStream::ins->count("shot"), 1);
    release({-4.f, -2.f});
    EXPECT_EQ(EventStream::ins->count("shot"), 2);
    steps(40);
    // The hero falls mid-draw: the draw is dropped, and letting go later shoots nothing.
    down(UiFocus::kSpace);
    ASSERT_TRUE(keys()->drawing());
    heroFalls();
    steps(2);
    EXPECT_FALSE(keys()->drawing());
    up(UiFocus::kSpace);
    steps(10);
    EXPECT_EQ(EventStream::ins->count("shot"), 2);
}

// The hint says how to shoot with whatever the player used last: the pointer, the keys or a
// controller (its stick's pointer, or its buttons).
TEST_F(BattleKeys, TheHintFollowsTheInputLastUsed) {
    start();
    const auto words = game::BattleHud::helpTexts(*object("HelpText")->scene());
    auto* text = object("HelpText")->getComponent<engine::Text>();
    ASSERT_NE(text, nullptr);
    steps(1);
    EXPECT_EQ(text->text(), words[0]);
    struct Step {
        const char* what;
        std::function<void()> act;
        size_t expect;
    };
    const Step steps_[] = {
        {"a key", [&] { tap(UiFocus::kTab); }, 1},
        {"the stick",
         [&] {
             rt->input.queuePointer(
                 {engine::PointerEvent::Type::Down, {640.f, 360.f}, engine::kPadPointerId});
             rt->input.queuePointer({engine::PointerEvent::Type::Up, {640.f, 360.f}, engine::kPadPointerId});
             steps(1);
         },
         2},
        {"the mouse",
         [&] {
             rt->input.queuePointer({engine::PointerEvent::Type::Down, {640.f, 360.f}, 0});
             rt->input.queuePointer({engine::PointerEvent::Type::Up, {640.f, 360.f}, 0});
             steps(1);
         },
         0},
        {"the pad's buttons",
         [&] {
             rt->input.queueKey({UiFocus::kEnter, true, true});
             rt->input.queueKey({UiFocus::kEnter, false, true});
             steps(1);
         },
         2},
        {"Space", [&] { tap(UiFocus::kSpace); }, 1},
    };
    for (const Step& s : steps_) {
        SCOPED_TRACE(s.what);
        s.act();
        steps(1);
        EXPECT_EQ(text->text(), words[s.expect]);
    }
}

// Over the result panel the keys are the panel's (the field gives them up); Next starts the next
// attempt with the field holding them again.
TEST_F(BattleKeys, TheResultPanelHasTheKeysAndTheNextAttemptGivesThemBack) {
    missions.assign(3, level(1, 1));
    start();
    untilFirstWave();
    killEnemy(gm->enemies()[0]);
    seconds(5.0);
    ASSERT_TRUE(object("GameResult")->activeInHierarchy());
    EXPECT_FALSE(focus()->fieldFocused());
    for (int i = 0; i < 40 && focusedName() != "btnPlay"; ++i) tap(UiFocus::kTab);
    ASSERT_EQ(focusedName(), "btnPlay");
    tap(UiFocus::kSpace);  // a button with the focus: Space presses it, as on the menus
    EXPECT_FALSE(object("GameResult")->activeInHierarchy());
    EXPECT_TRUE(focus()->fieldFocused());
    seconds(3.0);  // the next level's opening
    down(UiFocus::kSpace);
    EXPECT_TRUE(keys()->drawing());
    up(UiFocus::kSpace);
    EXPECT_EQ(EventStream::ins->count("shot"), 1);
}

// A controller has no Tab: on the field its D-pad goes to the HUD's buttons, its A presses
// nothing there, and its stick (which aims) brings the focus back to the field.
TEST_F(BattleKeys, TheControllersDpadLeavesTheFieldAndItsStickComesBack) {
    start();
    untilFirstWave();
    auto padKey = [&](int k) {
        rt->input.queueKey({k, true, true});
        steps(1);
        rt->input.queueKey({k, false, true});
        steps(1);
    };
    padKey(UiFocus::kEnter);
    EXPECT_TRUE(focus()->fieldFocused());
    EXPECT_FALSE(ladderOpen());
    padKey(UiFocus::kDown);
    EXPECT_FALSE(focus()->fieldFocused());
    ASSERT_NE(focus()->focused(), nullptr);
    padKey(UiFocus::kRight);
    EXPECT_NE(focus()->focused(), nullptr);
    rt->input.queuePointer({engine::PointerEvent::Type::Down, {640.f, 360.f}, engine::kPadPointerId});
    steps(1);
    EXPECT_TRUE(focus()->fieldFocused());
    rt->input.queuePointer({engine::PointerEvent::Type::Up, {640.f, 360.f}, engine::kPadPointerId});
    steps(1);
    // The keyboard's arrows on the field leave it alone.
    tap(UiFocus::kDown);
    EXPECT_TRUE(focus()->fieldFocused());
}

// A head hit shakes the camera; a keyboard draw under the shake still shoots the angle and force
// the keys set (the drag is measured from where the press landed, not from the shaking screen).
TEST_F(BattleKeys, TheCameraShakeDoesNotBendTheKeysAim) {
    start();
    untilFirstWave();
    down(UiFocus::kSpace);
    ASSERT_TRUE(keys()->drawing());
    gm->camVibrate();
    steps(4);  // the camera is away from its rest now
    tap(UiFocus::kUp);
    tap(UiFocus::kRight);
    up(UiFocus::kSpace);
    auto shots = EventStream::ins->all("shot");
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_NEAR(shots[0]->getFloat("force"), keys()->force(), 1e-3f);
    EXPECT_NEAR(hero()->angleLatest, std::clamp(keys()->angle(), 40.f, 145.f), 1e-3f);
}
