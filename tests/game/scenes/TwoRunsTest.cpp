// Two runs of the game in one process, stepped in turn: each has its own store, clock, input,
// random draws, scenes and choice of battle, and each plays exactly as it does alone. A service read through
// anything shared (the last run made, a reference the other run claimed) would show here as a
// stream or a store that differs from the run's solo one.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Localization.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "game/battle/GameManager.h"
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

// The visit every run makes, frame by frame: a second of Home, its mode's battle through the
// menu's own button, and once the first wave is on the field a shot drawn over half a second.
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
    int button = 0;  // the mode button the visit presses: 0 adventure, 1 survival
    int frame = 0;

    GameRun(uint64_t seed, int coins, int modeButton) : button(modeButton) {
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
            home.ui->onClick_btnStart(button);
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
        std::string title;  // the battle's heading: the level in adventure, the mode in survival
    };
    Outcome outcome() {
        rt->activate();
        Outcome o{game::EventStream::ins->text(), store.getString(data->gameData.namePre), store.size(),
                  rt->scenes.activeScene() ? rt->scenes.activeScene()->name() : "", ""};
        engine::GameObject* manager =
            rt->scenes.activeScene() ? rt->scenes.activeScene()->find("GameManager") : nullptr;
        auto* gm = manager ? manager->getComponent<game::GameManager>() : nullptr;
        if (gm && gm->views().txtLevel) o.title = gm->views().txtLevel->text();
        return o;
    }
};

struct TwoRuns : ::testing::Test {
    void SetUp() override { engine::Log::setQuiet(true); }
    void TearDown() override { engine::Log::setQuiet(false); }
};

struct Visit {
    uint64_t seed;
    int coins;
    int button;
};

game::GameMode modeOf(const Visit& v) {
    return v.button == 1 ? game::GameMode::survial : game::GameMode::adventure;
}

GameRun::Outcome alone(const Visit& v) {
    GameRun r(v.seed, v.coins, v.button);
    for (int i = 0; i < kFrames; ++i) r.next();
    return r.outcome();
}

// Both runs press their mode button in the same frame, so a choice the runs shared would leave
// the first run playing the second one's mode.
struct Pairing {
    const char* name;
    Visit a, b;
};
constexpr Pairing kPairings[] = {{"BothAdventure", {5, 100, 0}, {9, 4000, 0}},
                                 {"AdventureThenSurvival", {5, 100, 0}, {9, 4000, 1}},
                                 {"SurvivalThenAdventure", {5, 100, 1}, {9, 4000, 0}}};

void PrintTo(const Pairing& p, std::ostream* os) { *os << p.name; }

struct TwoRunsPaired : TwoRuns, ::testing::WithParamInterface<Pairing> {};

}  // namespace

TEST_P(TwoRunsPaired, EachPlaysAsItDoesAloneWhenBothAreSteppedInTurn) {
    const Visit& va = GetParam().a;
    const Visit& vb = GetParam().b;
    const GameRun::Outcome soloA = alone(va);
    const GameRun::Outcome soloB = alone(vb);
    for (const auto* solo : {&soloA, &soloB}) {
        ASSERT_EQ(solo->scene, game::GamePlayScene::kName);
        ASSERT_NE(solo->events.find("\"shot\""), std::string::npos)
            << "the visit reaches the battle and shoots";
    }
    // Each solo battle plays the mode its button chose: adventure heads the battle with its level.
    EXPECT_EQ(soloA.title.rfind("Level : ", 0) == 0, va.button == 0) << soloA.title;
    EXPECT_EQ(soloB.title.rfind("Level : ", 0) == 0, vb.button == 0) << soloB.title;
    ASSERT_NE(soloA.events, soloB.events) << "the two visits tell apart";
    ASSERT_NE(soloA.profile, soloB.profile);

    GameRun a(va.seed, va.coins, va.button);
    GameRun b(vb.seed, vb.coins, vb.button);
    for (int i = 0; i < kFrames; ++i) {
        a.next();
        b.next();
        if (i == kBattleAt + 1) {
            // Between frames each run's long-lived references are its own.
            a.rt->activate();
            EXPECT_EQ(game::DataHolder::ins.get(), a.data);
            EXPECT_EQ(game::NotificationPopup::ins.get(), a.home.popup);
            EXPECT_EQ(game::DataHolder::ins->battleChoice.mode, modeOf(va));
            b.rt->activate();
            EXPECT_EQ(game::DataHolder::ins.get(), b.data);
            EXPECT_EQ(game::NotificationPopup::ins.get(), b.home.popup);
            EXPECT_EQ(game::DataHolder::ins->battleChoice.mode, modeOf(vb));
            EXPECT_EQ(&engine::Runtime::get(), b.rt.get());
        }
    }
    const GameRun::Outcome gotA = a.outcome();
    const GameRun::Outcome gotB = b.outcome();
    EXPECT_EQ(gotA.scene, soloA.scene);
    EXPECT_EQ(gotB.scene, soloB.scene);
    EXPECT_EQ(gotA.title, soloA.title);
    EXPECT_EQ(gotB.title, soloB.title);
    EXPECT_EQ(gotA.events, soloA.events);
    EXPECT_EQ(gotB.events, soloB.events);
    EXPECT_EQ(gotA.profile, soloA.profile);
    EXPECT_EQ(gotB.profile, soloB.profile);
    EXPECT_EQ(gotA.keys, soloA.keys);
    EXPECT_EQ(gotB.keys, soloB.keys);
}

INSTANTIATE_TEST_SUITE_P(Modes, TwoRunsPaired, ::testing::ValuesIn(kPairings),
                         [](const ::testing::TestParamInfo<Pairing>& i) {
                             return std::string(i.param.name);
                         });

// A run torn down lets go of its own references only, whichever run was current, and the other
// run carries on with its own.
TEST_F(TwoRuns, ARunEndingLeavesTheOtherItsOwn) {
    for (bool endTheCurrentOne : {false, true}) {
        SCOPED_TRACE(endTheCurrentOne ? "the run that ends is current" : "the run that ends was put aside");
        auto ending = std::make_unique<GameRun>(5, 100, 0);
        GameRun staying(9, 4000, 0);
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
