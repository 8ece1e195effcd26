// Two runs of the game in one process, stepped in turn: each has its own store, clock, input,
// random draws and scenes, and each plays exactly as it does alone. A service read through
// anything shared (the last run made, a reference the other run claimed) would show here as a
// stream or a store that differs from the run's solo one.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Localization.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/battle/GameManager.h"
#include "game/core/BattleChoice.h"
#include "game/data/DataHolder.h"
#include "game/data/GameContent.h"
#include "game/events/EventStream.h"
#include "game/home/UIController.h"
#include "game/scenes/GamePlayScene.h"
#include "game/scenes/HomeScene.h"
#include "game/services/NotificationPopup.h"
#include "support/GameBoot.h"

namespace {

using engine::PointerEvent;
using engine::Vec2;

// The visit every run makes, frame by frame: a second of Home, the first mode's battle through
// the menu's own button, and once the first wave is on the field a shot drawn over half a second.
constexpr int kBattleAt = 60;
constexpr int kShotAt = 280;
constexpr int kFrames = 400;

struct GameRun {
    engine::MemoryPreferenceStore store;
    engine::Localization localization;
    std::unique_ptr<engine::Runtime> rt;
    std::unique_ptr<game::EventStream::Capture> capture;
    game::DataHolder* data = nullptr;
    game::HomeScene::Parts home;
    int frame = 0;

    GameRun(uint64_t seed, int coins) {
        rt = std::make_unique<engine::Runtime>(seed);  // the run made is the current one
        rt->services.prefs = &store;
        rt->services.localization = &localization;
        capture = std::make_unique<game::EventStream::Capture>(&rt->time);
        game::GameContent content = testsupport::shipped();
        content.gameData.coin = coins;
        data = testsupport::bootDataHolder(*rt, std::move(content), &store, &localization);
        rt->scenes.registerScene(game::HomeScene::kName,
                                 [this](engine::Scene& s) { home = game::HomeScene::buildParts(s); });
        game::GamePlayScene::install(rt->scenes);
    }
    ~GameRun() {
        rt->activate();
        rt.reset();
        capture.reset();
    }

    void pointer(PointerEvent::Type type, Vec2 world) {
        engine::Camera* cam = engine::Camera::main(*rt->scenes.activeScene());
        ASSERT_NE(cam, nullptr);
        rt->input.queuePointer({type, cam->worldToScreenPoint({world.x, world.y, 0.f}).xy(), 0});
    }
    void next() {
        rt->activate();
        const int f = frame++;
        if (f == 0) rt->scenes.loadSceneNow(game::HomeScene::kName);
        if (f == kBattleAt) {
            ASSERT_NE(home.ui, nullptr);
            home.ui->onClick_btnStart(0);
        }
        const Vec2 to{-3.f, -1.f};
        if (f == kShotAt) pointer(PointerEvent::Type::Down, {0.f, 0.f});
        if (f > kShotAt && f <= kShotAt + 30)
            pointer(PointerEvent::Type::Move, to * (float(f - kShotAt) / 30.f));
        if (f == kShotAt + 31) pointer(PointerEvent::Type::Up, to);
        rt->step();
    }

    // What the run leaves: its event stream and its store.
    struct Outcome {
        std::string events;
        std::string profile;
        size_t keys = 0;
        std::string scene;
    };
    Outcome outcome() {
        rt->activate();
        return {game::EventStream::ins->text(), store.getString(data->gameData.namePre), store.size(),
                rt->scenes.activeScene() ? rt->scenes.activeScene()->name() : ""};
    }
};

struct TwoRuns : ::testing::Test {
    void SetUp() override {
        engine::Log::setQuiet(true);
        game::BattleChoice::levelOverride = -1;
    }
    void TearDown() override { engine::Log::setQuiet(false); }

    static GameRun::Outcome alone(uint64_t seed, int coins) {
        GameRun r(seed, coins);
        for (int i = 0; i < kFrames; ++i) r.next();
        return r.outcome();
    }
};

}  // namespace

TEST_F(TwoRuns, EachPlaysAsItDoesAloneWhenBothAreSteppedInTurn) {
    const GameRun::Outcome soloA = alone(5, 100);
    const GameRun::Outcome soloB = alone(9, 4000);
    ASSERT_EQ(soloA.scene, game::GamePlayScene::kName);
    ASSERT_NE(soloA.events.find("\"shot\""), std::string::npos) << "the visit reaches the battle and shoots";
    ASSERT_NE(soloA.events, soloB.events) << "the two visits tell apart";
    ASSERT_NE(soloA.profile, soloB.profile);

    GameRun a(5, 100);
    GameRun b(9, 4000);
    for (int i = 0; i < kFrames; ++i) {
        a.next();
        b.next();
        if (i == kBattleAt + 1) {
            // Between frames each run's long-lived references are its own.
            a.rt->activate();
            EXPECT_EQ(game::DataHolder::ins.get(), a.data);
            EXPECT_EQ(game::NotificationPopup::ins.get(), a.home.popup);
            b.rt->activate();
            EXPECT_EQ(game::DataHolder::ins.get(), b.data);
            EXPECT_EQ(game::NotificationPopup::ins.get(), b.home.popup);
            EXPECT_EQ(&engine::Runtime::get(), b.rt.get());
        }
    }
    const GameRun::Outcome gotA = a.outcome();
    const GameRun::Outcome gotB = b.outcome();
    EXPECT_EQ(gotA.scene, soloA.scene);
    EXPECT_EQ(gotB.scene, soloB.scene);
    EXPECT_EQ(gotA.events, soloA.events);
    EXPECT_EQ(gotB.events, soloB.events);
    EXPECT_EQ(gotA.profile, soloA.profile);
    EXPECT_EQ(gotB.profile, soloB.profile);
    EXPECT_EQ(gotA.keys, soloA.keys);
    EXPECT_EQ(gotB.keys, soloB.keys);
}

// A run torn down lets go of its own references only, whichever run was current, and the other
// run carries on with its own.
TEST_F(TwoRuns, ARunEndingLeavesTheOtherItsOwn) {
    for (bool endTheCurrentOne : {false, true}) {
        SCOPED_TRACE(endTheCurrentOne ? "the run that ends is current" : "the run that ends was put aside");
        auto ending = std::make_unique<GameRun>(5, 100);
        GameRun staying(9, 4000);
        for (int i = 0; i < 5; ++i) {
            staying.next();
            ending->next();
        }
        if (!endTheCurrentOne) staying.rt->activate();
        ending.reset();
        EXPECT_EQ(engine::Runtime::current(), nullptr) << "no run is current until one is made so";
        staying.rt->activate();
        EXPECT_EQ(game::DataHolder::ins.get(), staying.data);
        EXPECT_EQ(game::NotificationPopup::ins.get(), staying.home.popup);
        for (int i = 0; i < 5; ++i) staying.next();
        EXPECT_EQ(game::DataHolder::ins.get(), staying.data);
    }
}
