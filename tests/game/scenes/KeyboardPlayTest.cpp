// A battle played from Home to a win with the keyboard alone, through the real home and battle
// scenes: Tab to the adventure button and Enter, then in the battle Space to draw, the arrows to
// aim by the dotted path, and letting go to shoot, until the level is won. The keys are recorded
// as they are dispatched, and the record played back into a fresh run gives the same event
// stream.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>

#include "engine/platform/InputRecorder.h"
#include "engine/platform/InputReplay.h"
#include "engine/ui/Selectable.h"
#include "game/actors/BoxTrigger.h"
#include "game/battle/FieldKeys.h"
#include "game/battle/TrajectoryParrent.h"
#include "game/scenes/HomeScene.h"
#include "game/scenes/RewardsUi.h"
#include "game/ui/UiFocus.h"
#include "support/BattleFixture.h"

namespace {

using game::EventStream;
using game::GameManager;
using game::UiFocus;

struct KeyboardPlay : ::testing::Test {
    std::unique_ptr<engine::MemoryPreferenceStore> store;
    engine::Localization localization;
    std::unique_ptr<engine::Runtime> rt;
    std::unique_ptr<EventStream::Capture> capture;
    game::DataHolder* data = nullptr;

    void SetUp() override {
        engine::Log::setQuiet(true);
        game::RewardsUi::installHome();
    }
    void TearDown() override {
        capture.reset();
        rt.reset();
        engine::Log::setQuiet(false);
    }
    // A fresh run on Home: two short levels of enemies that never shoot back.
    void boot() {
        capture.reset();
        rt.reset();
        store = std::make_unique<engine::MemoryPreferenceStore>();
        rt = std::make_unique<engine::Runtime>(11);
        rt->services.prefs = store.get();
        rt->services.localization = &localization;
        capture = std::make_unique<EventStream::Capture>(&rt->time);
        game::GameContent content;
        ASSERT_TRUE(testsupport::shippedContent(content));
        content.missionData.missions = {battletest::level(2, 1), battletest::level(2, 1)};
        data = testsupport::bootDataHolder(*rt, std::move(content), store.get(), &localization);
        game::HomeScene::install(rt->scenes);
        game::GamePlayScene::install(rt->scenes);
        rt->scenes.loadSceneNow(game::HomeScene::kName);
        rt->step();
    }
    engine::Scene* scene() const { return rt->scenes.activeScene(); }
    UiFocus* focus() const {
        engine::GameObject* o = scene()->find("FocusCanvas");
        return o ? o->getComponent<UiFocus>() : nullptr;
    }
    void key(int k, bool down) {
        rt->input.queueKey({k, down});
        rt->step();
    }
    void tap(int k) {
        key(k, true);
        key(k, false);
    }

    // Where the dotted path crosses the target's column, against the target's height: positive
    // when the shot would pass over it; NAN when the dots end short of it.
    static float miss(const GameManager& gm, engine::Vec2 target) {
        const auto& dots = gm.views().trajectories[0]->dots;
        for (size_t i = 1; i < dots.size(); ++i) {
            const engine::Vec2 a = dots[i - 1]->transform()->position().xy();
            const engine::Vec2 b = dots[i]->transform()->position().xy();
            if (a.x <= target.x && b.x > target.x) {
                const float y = a.y + (b.y - a.y) * (target.x - a.x) / (b.x - a.x);
                return y - target.y;
            }
        }
        return NAN;
    }

    // The player: only keys go in; what the screen shows (the focus, the enemies, the dotted
    // path) decides which. Returns after the win, or after `frames` frames.
    void playToAWin(int frames) {
        for (int i = 0;
             i < 30 && !(focus()->focused() && focus()->focused()->gameObject()->name() == "btnAdventure");
             ++i)
            tap(UiFocus::kTab);
        ASSERT_EQ(focus()->focused()->gameObject()->name(), "btnAdventure");
        tap(UiFocus::kEnter);
        bool drawing = false;
        int adjustments = 0;
        int wonAt = -1;
        for (int f = 0; f < frames; ++f) {
            GameManager* gm = GameManager::active;
            if (EventStream::ins->count("win") > 0 && wonAt < 0) wonAt = f;
            if (wonAt >= 0 && f > wonAt + 120) return;
            auto* keys = gm ? scene()->find("FieldKeys")->getComponent<game::FieldKeys>() : nullptr;
            game::Enemy* target = nullptr;
            if (gm)
                for (game::Enemy* e : gm->enemies())
                    if (e && !e->is_die && e->is_idle) target = e;
            if (!gm || !keys || !target || !gm->battleRunning()) {
                if (drawing) key(UiFocus::kSpace, false);
                drawing = false;
                rt->step();
                continue;
            }
            if (!drawing) {
                if (!gm->views().hero->canAttack) {
                    rt->step();
                    continue;
                }
                key(UiFocus::kSpace, true);
                drawing = keys->drawing();
                adjustments = 0;
                continue;
            }
            // The full pull first, then the bow turned until the path meets the body.
            if (keys->force() < game::FieldKeys::kForceMax) {
                key(UiFocus::kRight, true);
                while (keys->force() < game::FieldKeys::kForceMax) rt->step();
                key(UiFocus::kRight, false);
                continue;
            }
            const engine::Vec2 body =
                testsupport::zoneCenter(testsupport::hitZone(target, game::BodyParts::Body));
            const float m = miss(*gm, body);
            if ((!std::isnan(m) && std::fabs(m) < 0.3f) || ++adjustments > 120) {
                key(UiFocus::kSpace, false);
                drawing = false;
                continue;
            }
            tap(std::isnan(m) || m < 0.f ? UiFocus::kUp : UiFocus::kDown);
        }
    }
};

}  // namespace

TEST_F(KeyboardPlay, FromHomeToAWinWithTheKeysAloneAndTheRecordReplaysIt) {
    boot();
    std::ostringstream record;
    engine::InputRecorder recorder(record);
    recorder.attach(rt->input);
    const int64_t first = rt->time.frameCount;
    playToAWin(60 * 90);
    recorder.detach(rt->input);
    const int64_t played = rt->time.frameCount - first;
    ASSERT_EQ(EventStream::ins->count("win"), 1) << "the keys never won the level";
    EXPECT_EQ(data->gameData.missionNum, 1) << "the win unlocked the next level";
    EXPECT_GE(EventStream::ins->count("shot"), 2);
    EXPECT_EQ(EventStream::ins->count("pause"), 0) << "no popup opened on the way";
    const std::string stream = EventStream::ins->text();
    // Keys only: nothing of the pointer in the record.
    const std::string keys = record.str();
    for (const char* pointer : {"\"event\":\"down\"", "\"event\":\"move\"", "\"event\":\"up\""})
        EXPECT_EQ(keys.find(pointer), std::string::npos) << pointer;
    EXPECT_NE(keys.find("\"event\":\"key\""), std::string::npos);

    boot();
    engine::InputReplay replay;
    std::istringstream in(keys);
    std::string error;
    ASSERT_TRUE(replay.parse(in, "record", &error)) << error;
    replay.attach(rt->input);
    for (int64_t f = 0; f < played; ++f) rt->step();
    replay.detach(rt->input);
    EXPECT_TRUE(replay.finished());
    EXPECT_EQ(EventStream::ins->text(), stream);
}
