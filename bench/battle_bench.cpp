// The battle's frame: a full wave of seven enemies shooting, projectiles and coins in flight,
// pools warmed up; against a bare Box2D step of the same bodies. Plus a ten-minute survival run
// played headless by a simple aiming robot, timed in wall seconds.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <unordered_map>
#include <vector>

#include "AllocCounter.h"
#include "WorldClone.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Localization.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "game/actors/Coin.h"
#include "game/actors/Enemy.h"
#include "game/actors/Hero.h"
#include "game/actors/ObjectPooling.h"
#include "game/battle/BattleEvents.h"
#include "game/battle/GameManager.h"
#include "game/core/Enums.h"
#include "game/data/DataHolder.h"
#include "game/data/GameContent.h"
#include "game/data/MissionData.h"
#include "game/scenes/GamePlayScene.h"

namespace {

using engine::Vec2;

// One battle scene, headless, on the shipped content.
struct Battle {
    engine::MemoryPreferenceStore store;
    engine::Localization localization;
    std::unique_ptr<engine::Runtime> rt;
    game::GameManager* gm = nullptr;

    Battle(game::GameMode mode, const game::Mission* level, uint64_t seed) {
        engine::Log::setQuiet(true);
        rt = std::make_unique<engine::Runtime>(seed);
        rt->services.prefs = &store;
        rt->services.localization = &localization;
        game::GameContent content;
        std::vector<std::string> errors;
        game::loadContent(game::defaultContentDir(), content, errors);
        if (level) content.missionData.missions = {*level};
        content.gameData.missionNum = 0;
        rt->scenes.registerScene("Boot", [](engine::Scene&) {});
        engine::Scene* boot = rt->scenes.loadSceneNow("Boot");
        boot->createObject("DataHolder")
            ->addComponent<game::DataHolder>(std::move(content), &store, &localization);
        game::GameManager::mode = mode;
        game::GameManager::levelOverride = -1;
        game::GamePlayScene::install(rt->scenes);
        engine::Scene* s = rt->scenes.loadSceneNow(game::GamePlayScene::kName);
        gm = s->find("GameManager")->getComponent<game::GameManager>();
        rt->step();
    }
    ~Battle() { engine::Log::setQuiet(false); }

    // The hero outlives anything a benchmark throws at it.
    void hardenHero() {
        game::Hero* h = gm->hero;
        h->HP_before = 1000000000;
        h->HP_current = 1e9f;
    }

    // A drag from the hero's side that sends a shot toward `target` (about right; a robot).
    void shootAt(Vec2 target) {
        game::Hero* h = gm->hero;
        if (!h->canAttack || !game::GameManager::is_gameStart) return;
        engine::Camera* cam = engine::Camera::main();
        Vec2 from = h->transform()->position().xy();
        Vec2 d = target - from;
        float len = d.length();
        // Pull back opposite the shot, a little above it to carry the distance.
        Vec2 dir = Vec2{d.x, d.y + 0.35f * len}.normalized();
        Vec2 press{-2.f, 0.f};
        Vec2 dragTo = press - dir * 4.2f;
        auto screen = [&](Vec2 w) { return cam->worldToScreenPoint({w.x, w.y, 0.f}).xy(); };
        rt->input.queuePointer({engine::PointerEvent::Type::Down, screen(press), 0});
        rt->step();
        rt->input.queuePointer({engine::PointerEvent::Type::Move, screen(dragTo), 0});
        rt->step();
        rt->input.queuePointer({engine::PointerEvent::Type::Up, screen(dragTo), 0});
        rt->step();
    }

    // Keeps about `n` coins in the air: drops new ones at an enemy when fewer fly.
    void keepCoinsFlying(int n) {
        auto* pool = game::ObjectPooling::ins;
        int flying = 0;
        for (game::Coin* c : pool->listCoin) flying += c->gameObject()->activeSelf();
        for (int i = flying; i < n; ++i) {
            game::Coin* c = pool->getCoin();
            c->transform()->setPosition({3.f + float(i % 5) * 0.4f, 1.f, 0.f});
            c->gameManager = gm;
            c->gameObject()->setActive(true);
            c->onFire();
        }
    }
};

game::Mission fullWave() {
    game::Mission m;
    m.EnemyTurns.assign(1, game::EnemyTurn{});
    auto& wave = m.EnemyTurns[0].enemyMissions;
    wave.assign(7, game::EnemyMission{});
    for (size_t i = 0; i < wave.size(); ++i) {
        auto& e = wave[i];
        e.hp = 1000000;
        e.dame = 1;
        e.minTime = 0.2f;
        e.maxTime = 0.6f;
        e.rateHit = 60;
        e.weapon = game::Weapons(int(i % 3));
        e.enemyName = game::EnemyName(int(i % 8));
        e.platformMoveType = game::PlatformMoveType(int(i % 3));
    }
    return m;
}

void BM_BattleFrame(benchmark::State& state) {
    game::Mission level = fullWave();
    Battle b(game::GameMode::adventure, &level, 11);
    b.rt->seconds(2.5);
    b.hardenHero();
    // Warm up: every pool reaches its steady size.
    for (int i = 0; i < 1200; ++i) {
        b.keepCoinsFlying(20);
        b.rt->step();
    }
    uint64_t frames = 0;
    uint64_t allocations = 0;
    for (auto _ : state) {
        b.keepCoinsFlying(20);
        uint64_t before = bench::allocationCount();
        b.rt->step();
        allocations += bench::allocationCount() - before;
        ++frames;
    }
    int bodies = b.rt->scenes.activeScene()->physics().box2dWorld().GetBodyCount();
    state.counters["allocs_per_frame"] = double(allocations) / double(frames ? frames : 1);
    state.counters["enemies"] = double(b.gm->enemiesIns.size());
    state.counters["bodies"] = double(bodies);
    state.counters["arrows_out"] = double(game::ObjectPooling::ins->arrow_play.size());
}
BENCHMARK(BM_BattleFrame);

// The same bodies in a bare Box2D world: what the physics alone costs. The battle's world is
// cloned body for body; then the poses that the game gave its kinematic and static bodies over
// 600 recorded frames (rigs posed by their animators, moving platforms, a swinging obstacle)
// are given to the clone's bodies in the same order, so the bare world does the same moves.
void BM_BareBox2DBattle(benchmark::State& state) {
    game::Mission level = fullWave();
    Battle b(game::GameMode::adventure, &level, 11);
    b.rt->seconds(2.5);
    b.hardenHero();
    for (int i = 0; i < 1200; ++i) {
        b.keepCoinsFlying(20);
        b.rt->step();
    }
    b2World& live = b.rt->scenes.activeScene()->physics().box2dWorld();
    b2World world(live.GetGravity());
    auto map = bench::cloneWorld(live, world);
    struct Move {
        b2Body* body;
        b2Vec2 p;
        float a;
    };
    constexpr int kFrames = 600;
    std::vector<std::vector<Move>> frames(kFrames);
    std::unordered_map<const b2Body*, std::pair<b2Vec2, float>> last;
    for (b2Body* body = live.GetBodyList(); body; body = body->GetNext())
        last[body] = {body->GetPosition(), body->GetAngle()};
    for (int f = 0; f < kFrames; ++f) {
        b.keepCoinsFlying(20);
        b.rt->step();
        for (b2Body* body = live.GetBodyList(); body; body = body->GetNext()) {
            if (body->GetType() == b2_dynamicBody) continue;
            auto it = map.find(body);
            if (it == map.end()) continue;
            auto& was = last[body];
            if (was.first == body->GetPosition() && was.second == body->GetAngle()) continue;
            was = {body->GetPosition(), body->GetAngle()};
            frames[size_t(f)].push_back({it->second, body->GetPosition(), body->GetAngle()});
        }
    }
    size_t moves = 0;
    for (auto& fr : frames) moves += fr.size();
    int f = 0;
    for (auto _ : state) {
        for (const Move& m : frames[size_t(f)]) m.body->SetTransform(m.p, m.a);
        world.Step(1.f / 60.f, 8, 3);
        f = (f + 1) % kFrames;
    }
    state.counters["bodies"] = double(world.GetBodyCount());
    state.counters["moves_per_frame"] = double(moves) / double(kFrames);
}
BENCHMARK(BM_BareBox2DBattle);

// Ten minutes of survival at the fixed step, as fast as the machine goes: the robot shoots at
// the nearest enemy whenever it can. Reports the wall time and whether the pools still grew in
// the last five minutes.
void BM_SurvivalTenMinutes(benchmark::State& state) {
    for (auto _ : state) {
        Battle b(game::GameMode::survial, nullptr, 5);
        b.rt->seconds(2.0);
        b.hardenHero();
        const int frames = 10 * 60 * 60;
        int half = -1;
        auto start = std::chrono::steady_clock::now();
        for (int f = 0; f < frames; ++f) {
            if (f % 40 == 0 && !b.gm->enemiesIns.empty()) {
                game::Enemy* e = b.gm->enemiesIns[size_t(f / 40) % b.gm->enemiesIns.size()];
                b.shootAt(e->transform()->position().xy() + Vec2{0.f, 1.5f});
                f += 3;
            } else {
                b.rt->step();
            }
            if (f >= frames / 2 && half < 0) half = game::ObjectPooling::ins->created().total();
            b.hardenHero();
        }
        double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        auto created = game::ObjectPooling::ins->created();
        state.counters["wall_s"] = wall;
        state.counters["x_realtime"] = 600.0 / wall;
        state.counters["enemies_spawned"] = double(b.gm->nextEnemyEventId());
        state.counters["objects_made"] = double(created.total());
        state.counters["made_in_second_half"] = double(created.total() - half);
    }
}
BENCHMARK(BM_SurvivalTenMinutes)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
