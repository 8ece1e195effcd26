#pragma once
// A headless battle: the runtime with a fixed seed, an in-memory profile, the shipped content
// (its level table replaced where a test needs its own levels), the "GamePlay" scene, and the
// pointer driven in logical pixels through the runtime's input.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Localization.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "game/actors/Enemy.h"
#include "game/actors/Hero.h"
#include "game/actors/ObjectPooling.h"
#include "game/battle/BattleServices.h"
#include "game/battle/GameManager.h"
#include "game/battle/PlatformDynamic.h"
#include "game/battle/UIIngame.h"
#include "game/core/Enums.h"
#include "game/data/DataHolder.h"
#include "game/data/GameContent.h"
#include "game/data/MissionData.h"
#include "game/events/EventStream.h"
#include "game/scenes/GamePlayScene.h"
#include "support/GameBoot.h"
#include "support/HitZones.h"

namespace battletest {

// One enemy record; by default it never shoots within a test.
inline game::EnemyMission calmEnemy(int hp = 100, int dame = 10) {
    game::EnemyMission m;
    m.hp = hp;
    m.dame = dame;
    m.minTime = 1000.f;
    m.maxTime = 1000.f;
    m.rateHit = 0;
    return m;
}

// A level of `waves` waves of `perWave` calm enemies each.
inline game::Mission level(int waves, int perWave, game::Obstacles obstacle = game::Obstacles::none) {
    game::Mission m;
    m.EnemyTurns.clear();
    for (int w = 0; w < waves; ++w) {
        game::EnemyTurn t;
        t.obstacles = obstacle;
        t.enemyMissions.assign(size_t(perWave), calmEnemy());
        m.EnemyTurns.push_back(t);
    }
    return m;
}

struct BattleFixture : ::testing::Test {
    // A fresh, empty store for every battle started.
    std::unique_ptr<engine::MemoryPreferenceStore> storePtr;
    engine::MemoryPreferenceStore& store() { return *storePtr; }
    engine::Localization localization;
    std::unique_ptr<engine::Runtime> rt;
    game::DataHolder* data = nullptr;
    game::GameManager* gm = nullptr;
    std::unique_ptr<game::EventStream::Capture> capture;

    // Tests change these before start().
    uint64_t seed = 7;
    game::GameMode mode = game::GameMode::adventure;
    int missionNum = 0;                   // the profile's unlocked level
    int levelOverride = -1;               // a level asked for from outside the home menu
    int coins = 0;                        // the profile's coins
    std::vector<game::Mission> missions;  // empty: the shipped table
    std::function<void(game::GameContent&)> editContent;
    // What the store holds before the game reads it (a profile written by an older game).
    std::function<void(engine::MemoryPreferenceStore&)> fillStore;

    void SetUp() override {
        engine::Log::setQuiet(true);
        localization.setTerm("ENGLISH", "NOT_ENOUGH_COIN", "Not enough coins");
        localization.setTerm("ENGLISH", "VIDEO_NOT_READY", "Video not ready");
        localization.setTerm("ENGLISH", "PLAY_MAX_LEVEL", "Last level");
        localization.setTerm("ENGLISH", "SURVIVAL_MODE", "Survival Mode");
        game::BattleServices::videoStandIn = nullptr;
        game::BattleServices::lastToast.clear();
        game::BattleServices::lastDialog.clear();
    }
    void TearDown() override {
        capture.reset();
        rt.reset();
        engine::Log::setQuiet(false);
    }

    // Builds the battle and runs its first frame (the opening starts).
    void start() {
        rt.reset();
        storePtr = std::make_unique<engine::MemoryPreferenceStore>();
        rt = std::make_unique<engine::Runtime>(seed);
        rt->services.prefs = storePtr.get();
        rt->services.localization = &localization;
        capture.reset();  // the old capture stops before the new one starts
        capture = std::make_unique<game::EventStream::Capture>(&rt->time);
        game::GameContent content;
        ASSERT_TRUE(testsupport::shippedContent(content));
        if (!missions.empty()) content.missionData.missions = missions;
        content.gameData.missionNum = missionNum;
        content.gameData.coin = coins;
        if (editContent) editContent(content);
        if (fillStore) fillStore(*storePtr);
        data = testsupport::bootDataHolder(*rt, std::move(content), storePtr.get(), &localization);
        data->battleChoice.mode = mode;
        data->battleChoice.levelOverride = levelOverride;
        game::GamePlayScene::install(rt->scenes);
        engine::Scene* s = rt->scenes.loadSceneNow(game::GamePlayScene::kName);
        engine::GameObject* o = s->find("GameManager");
        ASSERT_NE(o, nullptr);
        gm = o->getComponent<game::GameManager>();
        rt->step();
    }

    void seconds(double s) { rt->seconds(s); }
    void steps(int n) { rt->steps(n); }
    // Until the attempt is live and the first wave is on the field (2.3 s after the start).
    void untilFirstWave() { seconds(2.4); }

    engine::Vec2 toScreen(engine::Vec2 world) const {
        engine::Camera* cam = engine::Camera::main(*rt->scenes.activeScene());
        return cam->worldToScreenPoint({world.x, world.y, 0.f}).xy();
    }
    void pointer(engine::PointerEvent::Type type, engine::Vec2 world) {
        rt->input.queuePointer({type, toScreen(world), 0});
        rt->step();
    }
    void press(engine::Vec2 w) { pointer(engine::PointerEvent::Type::Down, w); }
    void drag(engine::Vec2 w) { pointer(engine::PointerEvent::Type::Move, w); }
    void release(engine::Vec2 w) { pointer(engine::PointerEvent::Type::Up, w); }

    game::Hero* hero() const { return gm->views().hero; }
    game::GameData& profile() const { return data->gameData; }

    // A real projectile into one of the target's hit zones, and the frames that bring the contact.
    game::Arrow* strike(game::Person* target, game::BodyParts part, int dame, bool fromHero,
                        game::ArrowSkill skill = game::ArrowSkill::none) {
        game::Arrow* a =
            testsupport::shootZone(*game::ObjectPooling::ins, target, part, dame, fromHero, skill);
        steps(2);
        return a;
    }
    // The hero falls to an enemy projectile (a head shot far beyond his hit points).
    void heroFalls() { strike(hero(), game::BodyParts::Body, 1000000, false); }
    // An enemy falls to one of the hero's projectiles.
    void enemyFalls(game::Enemy* e) { strike(e, game::BodyParts::Body, 1000000, true); }

    // Kills every listed enemy the way a projectile would (through its hit).
    void killAll() {
        std::vector<game::Enemy*> list = gm->enemies();
        for (game::Enemy* e : list)
            if (e && !e->is_die) killEnemy(e);
    }
    void killEnemy(game::Enemy* e) {
        e->HP_current = 0.f;
        e->die();
    }
    // The fill values the progress bar was sent to, one per "wave" event.
    std::vector<float> waveProgress() const {
        std::vector<float> out;
        for (auto* r : game::EventStream::ins->all("wave")) out.push_back(r->getFloat("progress"));
        return out;
    }
};

}  // namespace battletest
