// Frame cost and heap allocations per frame of the deferred-work queue, the tweens and the
// animators in a battle-sized steady state: rigs idling, arms tweening, routines ticking.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "FrameLoop.h"
#include "engine/anim.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/sched.h"
#include "engine/tween.h"

using namespace engine;

namespace {

struct Ticker : Component {
    int ticks = 0;
    void update() override {}
};

Routine everyFrame(Ticker* t) {
    for (;;) {
        co_await NextFrame{};
        ++t->ticks;
    }
}

Routine everySecond(Ticker* t) {
    for (;;) {
        co_await WaitForSeconds{1.f};
        ++t->ticks;
    }
}

AnimationClip idleClip() {
    AnimationClip clip("Idle", 1.f, true);
    clip.track("body", Prop::PositionY).key(0, 0).key(0.5f, 0.05f).key(1, 0);
    clip.track("body/head", Prop::Rotation).key(0, 0).key(0.5f, -3).key(1, 0);
    clip.track("arm", Prop::Rotation).key(0, 0).key(0.5f, 4).key(1, 0);
    clip.track("arm/hand", Prop::Rotation).key(0, 0).key(0.5f, 6).key(1, 0);
    clip.track("legL", Prop::Rotation).key(0, 0).key(0.5f, 2).key(1, 0);
    clip.track("legR", Prop::Rotation).key(0, 0).key(0.5f, -2).key(1, 0);
    clip.event(0.5f, "breath");
    return clip;
}

// `rigs` animated combatants, each with one arm tween renewed in a loop, a per-frame routine, a
// once-a-second routine and a named call re-scheduled every second.
struct World {
    Runtime rt{1};
    Scene* scene = nullptr;
    std::vector<GameObject*> arms;
    explicit World(int rigs) {
        Log::setQuiet(true);
        rt.scenes.registerScene("Bench", [](Scene&) {});
        scene = rt.scenes.loadSceneNow("Bench");
        for (int i = 0; i < rigs; ++i) {
            auto* root = scene->createObject("rig" + std::to_string(i));
            auto* body = scene->createObject("body", root);
            scene->createObject("head", body);
            auto* arm = scene->createObject("arm", root);
            scene->createObject("hand", arm);
            scene->createObject("legL", root);
            scene->createObject("legR", root);
            auto* anim = root->addComponent<Animator>();
            anim->addClip(idleClip());
            anim->setDefaultState("Idle");
            auto* t = root->addComponent<Ticker>();
            t->bindCall("breath", [t] { ++t->ticks; });
            t->bindCall("nextRount", [t] {
                ++t->ticks;
                t->invoke("nextRount", 1.f);
            });
            t->startCoroutine(everyFrame(t));
            t->startCoroutine(everySecond(t));
            t->invoke("nextRount", 1.f);
            arms.push_back(arm);
            swing(arm, 90.f);
        }
    }
    ~World() { Log::setQuiet(false); }
    // The arm swings between 40 and 140 degrees for ever: each leg's completion starts the next.
    void swing(GameObject* arm, float to) {
        scene->tweens().rotateLocal(arm, to, 0.5f).setEase(Ease::QuadOut).setOnComplete([this, arm, to] {
            swing(arm, to > 90.f ? 40.f : 140.f);
        });
    }
};

void BM_AnimatedBattleFrame(benchmark::State& state) {
    World w(int(state.range(0)));
    w.rt.steps(240);  // warm up: pools and queues reach their steady size
    bench::stepFrames(state, w.rt);
    state.counters["tweens"] = double(w.scene->tweens().runningCount());
}
BENCHMARK(BM_AnimatedBattleFrame)->Arg(8)->Arg(64);

// The same world with no tween renewals: what a frame costs when nothing new is made.
void BM_SteadyFrameWithoutNewTweens(benchmark::State& state) {
    World w(int(state.range(0)));
    w.rt.steps(240);
    w.scene->tweens().stopAll();
    for (auto* arm : w.arms)
        w.scene->tweens().value(arm, 0.f, 1.f, 1e9f, [arm](float v) { (void)arm, (void)v; });
    w.rt.steps(2);
    bench::stepFrames(state, w.rt);
}
BENCHMARK(BM_SteadyFrameWithoutNewTweens)->Arg(64);

}  // namespace
