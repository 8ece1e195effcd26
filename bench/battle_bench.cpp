// The battle's frame: a full wave of seven enemies shooting, projectiles and coins in flight,
// pools warmed up; against a bare Box2D step of the same bodies. Plus a ten-minute survival run
// played headless by a simple aiming robot, timed in wall seconds.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "AllocCounter.h"
#include "WorldClone.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsWorldProbe.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Localization.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/sched/RoutineFrames.h"
#include "game/actors/Coin.h"
#include "game/actors/Enemy.h"
#include "game/actors/Hero.h"
#include "game/actors/ObjectPooling.h"
#include "game/battle/GameManager.h"
#include "game/core/Enums.h"
#include "game/data/DataHolder.h"
#include "game/data/GameContent.h"
#include "game/data/MissionData.h"
#include "game/events/EventStream.h"
#include "game/scenes/GamePlayScene.h"

namespace {

using engine::Vec2;

// One battle scene, headless, on the shipped content.
struct Battle {
    engine::MemoryPreferenceStore store;
    engine::Localization localization;
    std::unique_ptr<engine::Runtime> rt;
    game::GameManager* gm = nullptr;

    // `beforeFirstStep` sees the battle scene built and not yet stepped.
    Battle(game::GameMode mode, const game::Mission* level, uint64_t seed,
           const std::function<void(engine::Scene&)>& beforeFirstStep = {}) {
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
            ->addComponent<game::DataHolder>(std::move(content), &store, &localization)
            ->battleChoice.mode = mode;
        game::GamePlayScene::install(rt->scenes);
        engine::Scene* s = rt->scenes.loadSceneNow(game::GamePlayScene::kName);
        gm = s->find("GameManager")->getComponent<game::GameManager>();
        if (beforeFirstStep) beforeFirstStep(*s);
        rt->step();
    }
    ~Battle() { engine::Log::setQuiet(false); }

    // The hero outlives anything a benchmark throws at it.
    void hardenHero() {
        game::Hero* h = gm->views().hero;
        h->HP_before = 1000000000;
        h->HP_current = 1e9f;
    }

    // A drag from the hero's side that sends a shot toward `target` (about right; a robot).
    void shootAt(Vec2 target) {
        game::Hero* h = gm->views().hero;
        if (!h->canAttack || !gm->battleRunning()) return;
        engine::Camera* cam = engine::Camera::main(*rt->scenes.activeScene());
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
        auto* pool = game::ObjectPooling::ins.get();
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

// Both benchmarks time the same frames: a battle of seed 11 is deterministic, so the battle frame's
// timed frames are exactly the frames the bare benchmark records and replays.
constexpr int kWarmupFrames = 1200;
constexpr int kMeasuredFrames = 3600;

// The battle up to its first timed frame: 2.5 s of opening and the warm-up (every pool reaches
// its steady size).
Battle& warmBattle(std::unique_ptr<Battle>& holder, game::Mission& level,
                   const std::function<void(engine::Scene&)>& beforeFirstStep = {}) {
    holder = std::make_unique<Battle>(game::GameMode::adventure, &level, 11, beforeFirstStep);
    Battle& b = *holder;
    b.rt->seconds(2.5);
    b.hardenHero();
    for (int i = 0; i < kWarmupFrames; ++i) {
        b.keepCoinsFlying(20);
        b.rt->step();
    }
    return b;
}

// One frame of the battle: the bench tops up the coins in flight (what the game does when coins
// drop), then Runtime::step(). Kept out of line, as is the bare frame below, so that an instruction
// count (valgrind --tool=callgrind --toggle-collect=measuredBattleFrame) sees the timed frames only.
[[gnu::noinline]] void measuredBattleFrame(Battle& b) {
    b.keepCoinsFlying(20);
    b.rt->step();
}
void BM_BattleFrame(benchmark::State& state) {
    game::Mission level = fullWave();
    std::unique_ptr<Battle> holder;
    Battle& b = warmBattle(holder, level);
    b2World& world =
        engine::PhysicsWorldProbe::box2dWorld(engine::PhysicsWorld::of(*b.rt->scenes.activeScene()));
    uint64_t frames = 0;
    uint64_t allocations = 0;
    uint64_t contacts = 0;
    double box2dMs = 0;
    for (auto _ : state) {
        uint64_t before = bench::allocationCount();
        measuredBattleFrame(b);
        allocations += bench::allocationCount() - before;
        contacts += uint64_t(world.GetContactCount());
        box2dMs += double(world.GetProfile().step);
        ++frames;
    }
    double n = double(frames ? frames : 1);
    state.counters["allocs_per_frame"] = double(allocations) / n;
    state.counters["enemies"] = double(b.gm->enemies().size());
    state.counters["bodies"] = double(world.GetBodyCount());
    state.counters["contacts"] = double(contacts) / n;
    state.counters["box2d_step_us"] = box2dMs * 1000.0 / n;
    state.counters["arrows_out"] = double(game::ObjectPooling::ins->arrow_play.size());
    state.counters["tree_quality"] = world.GetTreeQuality();
    state.counters["tree_height"] = world.GetTreeHeight();
    state.counters["proxies"] = world.GetProxyCount();
}
BENCHMARK(BM_BattleFrame)->Iterations(kMeasuredFrames)->Unit(benchmark::kMicrosecond);

// The same battle with its scene paused (a popup or an advert over it): what the frame costs and
// allocates while nothing of the game moves.
void BM_PausedBattleFrame(benchmark::State& state) {
    game::Mission level = fullWave();
    std::unique_ptr<Battle> holder;
    Battle& b = warmBattle(holder, level);
    engine::Scene* scene = b.rt->scenes.activeScene();
    scene->setTimeScale(0.f);
    b.rt->step();
    uint64_t frames = 0;
    uint64_t allocations = 0;
    for (auto _ : state) {
        uint64_t before = bench::allocationCount();
        b.rt->step();
        allocations += bench::allocationCount() - before;
        ++frames;
    }
    state.counters["allocs_per_frame"] = double(allocations) / double(frames ? frames : 1);
}
BENCHMARK(BM_PausedBattleFrame)->Iterations(kMeasuredFrames)->Unit(benchmark::kMicrosecond);

[[gnu::noinline]] void measuredBareFrame(bench::WorldReplay& replay, int frame) { replay.play(frame); }

// Watches the battle's physics step and records it (see WorldReplay).
struct StepRecorder : engine::PhysicsStepObserver {
    bench::WorldReplay* replay = nullptr;
    void beforeBox2DStep(engine::PhysicsWorld&, float dt) override { replay->beforeStep(dt); }
    void afterBox2DStep(engine::PhysicsWorld&, float) override { replay->afterStep(); }
};

// The engine filters contacts by the layers of the colliders' objects; the bare world gets the
// same rule as Box2D category and mask bits, so it makes exactly the contacts the engine lets
// through. Layers that ignore some other layer get a category bit each; all the others touch
// everything and share one. The layer table is read once, when the copy is made.
bench::FixtureFilter layerFilter(const engine::PhysicsWorld& physics) {
    struct Layers {
        uint16_t category[32];
        uint16_t mask[32];
    };
    auto layers = std::make_shared<Layers>();
    int bitOf[32];
    int next = 1;  // bit 0: the layers that ignore nothing
    for (int l = 0; l < 32; ++l) {
        bool ignoresSome = false;
        for (int m = 0; m < 32; ++m) ignoresSome = ignoresSome || physics.getIgnoreLayerCollision(l, m);
        bitOf[l] = ignoresSome ? next++ : 0;
    }
    if (next > 16) std::abort();  // more than Box2D's sixteen bits can say
    for (int l = 0; l < 32; ++l) {
        layers->category[l] = uint16_t(1u << bitOf[l]);
        uint16_t mask = 0xFFFF;
        for (int m = 0; m < 32; ++m)
            if (physics.getIgnoreLayerCollision(l, m)) mask = uint16_t(mask & ~(1u << bitOf[m]));
        layers->mask[l] = mask;
    }
    return [&physics, layers](const b2Fixture* f) {
        engine::Collider2D* c = physics.colliderOf(f);
        int l = c ? c->gameObject()->layer() : 0;
        l = (l >= 0 && l < 32) ? l : 0;
        b2Filter filter = f->GetFilterData();
        filter.categoryBits = layers->category[l];
        filter.maskBits = layers->mask[l];
        return filter;
    };
}

// The same bodies doing the same things in a bare Box2D world: what the physics alone costs.
//
// How it is measured: a recorder watches the battle's physics step (PhysicsStepObserver)
// from the battle's very first step. Just before each b2World::Step it compares every body,
// fixture and joint with how it was just after the previous step and keeps the difference as Box2D
// calls: bodies and fixtures created or destroyed, SetEnabled, SetType, SetTransform,
// SetLinearVelocity/SetAngularVelocity, SetAwake, SetMassData, ApplyForce/ApplyTorque, shapes edited
// in place, joints made or re-limited. Those are everything that the rigs' animators, the moving
// platforms and obstacles, arrows and coins launched from their pools, hits, deaths and the engine's
// own syncing did to the world.
// The bare world starts as a copy of the live one as the scene built it (same world settings, the
// same layer filtering as category and mask bits, bodies and fixtures in the same list and address
// order). Through the opening and the warm-up it makes each frame's calls and steps right after the
// live world does (lock step), so it lives the same life: by the first timed frame its contacts,
// its broad-phase tree and its memory have been worn in by the same history, not freshly built.
// The next kMeasuredFrames frames (the ones BM_BattleFrame times) are recorded, and each timed
// iteration makes the recorded calls of one frame, then b2World::Step with the engine's dt and
// iterations. So the ratio BM_BattleFrame / BM_BareBox2DBattle is the engine and game overhead
// alone: transform sync, contact buffering and dispatch, the contact filter, scene updates,
// routines, tweens, animators (and what their memory traffic costs Box2D's own step).
// Only a frame's net change is replayed: calls that changed nothing, or a pose written twice, are
// overhead the engine may drop. The lock step also shows how closely the copy follows the live
// world (bodies_off_per_frame: moving bodies more than 1 cm or 0.01 rad off their live twin after
// the step; the contact and awake counts of both).
void BM_BareBox2DBattle(benchmark::State& state) {
    game::Mission level = fullWave();
    std::unique_ptr<Battle> holder;
    std::unique_ptr<bench::WorldReplay> replay;
    StepRecorder recorder;
    // From the battle's first step on, the bare copy follows the live world frame by frame.
    Battle& b = warmBattle(holder, level, [&](engine::Scene& scene) {
        engine::PhysicsWorld& physics = engine::PhysicsWorld::of(scene);
        replay = std::make_unique<bench::WorldReplay>(engine::PhysicsWorldProbe::box2dWorld(physics),
                                                      layerFilter(physics), physics.velocityIterations(),
                                                      physics.positionIterations());
        recorder.replay = replay.get();
        engine::PhysicsWorldProbe::setStepObserver(physics, &recorder);
    });
    engine::PhysicsWorld& physics = engine::PhysicsWorld::of(*b.rt->scenes.activeScene());
    replay->setMode(bench::WorldReplay::Mode::Keep);
    for (int i = 0; i < kMeasuredFrames; ++i) {
        b.keepCoinsFlying(20);
        b.rt->step();
    }
    engine::PhysicsWorldProbe::setStepObserver(physics, nullptr);
    int f = 0;
    uint64_t contacts = 0;
    double box2dMs = 0;
    for (auto _ : state) {
        if (f == replay->frames()) {
            state.SkipWithError("more iterations than recorded frames");
            break;
        }
        measuredBareFrame(*replay, f++);
        contacts += uint64_t(replay->bare().GetContactCount());
        box2dMs += double(replay->bare().GetProfile().step);
    }
    const auto& calls = replay->calls();
    const auto& fid = replay->fidelity();
    double n = double(replay->frames());
    state.counters["bodies"] = double(replay->bare().GetBodyCount());
    state.counters["contacts"] = double(contacts) / double(state.iterations() ? state.iterations() : 1);
    state.counters["box2d_step_us"] = box2dMs * 1000.0 / double(state.iterations() ? state.iterations() : 1);
    state.counters["tree_quality"] = replay->bare().GetTreeQuality();
    state.counters["tree_height"] = replay->bare().GetTreeHeight();
    state.counters["proxies"] = replay->bare().GetProxyCount();
    state.counters["calls_per_frame"] = double(calls.total()) / n;
    state.counters["set_transform_per_frame"] = double(calls.setTransform) / n;
    state.counters["set_enabled_per_frame"] = double(calls.setEnabled) / n;
    state.counters["set_velocity_per_frame"] = double(calls.setVelocity) / n;
    state.counters["forces_per_frame"] = double(calls.force) / n;
    state.counters["fixtures_made_per_frame"] = double(calls.fixturesCreated) / n;
    state.counters["bodies_made"] = double(calls.bodiesCreated);
    state.counters["bodies_off_per_frame"] = double(fid.bodiesOff) / double(fid.frames ? fid.frames : 1);
    state.counters["live_contacts"] = double(fid.liveContacts) / double(fid.frames ? fid.frames : 1);
    state.counters["lockstep_contacts"] = double(fid.bareContacts) / double(fid.frames ? fid.frames : 1);
    state.counters["live_awake"] = double(fid.liveAwake) / double(fid.frames ? fid.frames : 1);
    state.counters["lockstep_awake"] = double(fid.bareAwake) / double(fid.frames ? fid.frames : 1);
}
BENCHMARK(BM_BareBox2DBattle)->Iterations(kMeasuredFrames)->Unit(benchmark::kMicrosecond);

// Ten minutes of survival at the fixed step (36000 frames), as fast as the machine goes: the robot
// shoots at an enemy every 40 frames. Reports the wall time and whether anything still grew in the
// last five minutes: objects made by the pools, routine frame blocks, heap allocations.
void BM_SurvivalTenMinutes(benchmark::State& state) {
    for (auto _ : state) {
        Battle b(game::GameMode::survial, nullptr, 5);
        b.rt->seconds(2.0);
        b.hardenHero();
        const int frames = 10 * 60 * 60;
        int half = -1;
        uint64_t halfAllocs = 0, halfBlocks = 0;
        const int64_t first = b.rt->time.frameCount;
        auto start = std::chrono::steady_clock::now();
        for (int f = 0; f < frames;) {
            if (f % 40 == 0 && !b.gm->enemies().empty()) {
                game::Enemy* e = b.gm->enemies()[size_t(f / 40) % b.gm->enemies().size()];
                b.shootAt(e->transform()->position().xy() + Vec2{0.f, 1.5f});  // three frames
                f += 3;
            } else {
                b.rt->step();
                ++f;
            }
            if (f >= frames / 2 && half < 0) {
                half = game::ObjectPooling::ins->created().total();
                halfAllocs = bench::allocationCount();
                halfBlocks = engine::RoutineFrames::blocksMade();
            }
            b.hardenHero();
        }
        double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        auto created = game::ObjectPooling::ins->created();
        state.counters["wall_s"] = wall;
        state.counters["x_realtime"] = 600.0 / wall;
        state.counters["enemies_spawned"] = double(b.gm->nextEnemyEventId());
        state.counters["objects_made"] = double(created.total());
        state.counters["made_in_second_half"] = double(created.total() - half);
        state.counters["routine_blocks_in_second_half"] =
            double(engine::RoutineFrames::blocksMade() - halfBlocks);
        state.counters["allocs_in_second_half"] = double(bench::allocationCount() - halfAllocs);
        state.counters["frames"] = double(b.rt->time.frameCount - first);
    }
}
BENCHMARK(BM_SurvivalTenMinutes)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
