// What the long-lived services cost a frame: the sound service, the ad facade over the
// simulated networks with its advert cover, and the diagnostic overlay, next to a scene's
// message service. Reported with allocations per frame in steady state.
#include <benchmark/benchmark.h>

#include "FrameLoop.h"
#include "app/GameServices.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Log.h"
#include "engine/platform/Localization.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/platform/PerfCounters.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "game/data/DataHolder.h"
#include "game/scenes/ServicesUi.h"
#include "game/services/AdSimulation.h"
#include "game/services/AdsManager.h"
#include "game/services/NotificationPopup.h"
#include "game/services/ProfilingLog.h"

namespace {

struct ServicesWorld {
    engine::MemoryPreferenceStore store;
    engine::Localization loc;
    engine::NullAudioDevice audio;
    engine::ProcPerfCounters perf;
    engine::Runtime rt{1};
    app::GameServices services;

    ServicesWorld() {
        engine::Log::setQuiet(true);
        rt.services.prefs = &store;
        rt.services.localization = &loc;
        rt.services.audio = &audio;
        rt.services.perf = &perf;
        game::GameContent content;
        std::vector<std::string> errors;
        game::loadContent(game::defaultContentDir(), content, errors);
        auto* persistent = rt.scenes.persistentScene();
        persistent->createObject("DataHolder")
            ->addComponent<game::DataHolder>(std::move(content), &store, &loc);
        services = app::createServices(*persistent);
        services.profiling = game::ServicesUi::buildServiceScreens(*persistent, services.adSimulation);
        rt.scenes.registerScene("Home",
                                [](engine::Scene& s) { game::ServicesUi::buildNotificationPopup(s); });
        rt.scenes.loadSceneNow("Home");
        rt.steps(240);  // the first adverts have loaded; the frame-rate routine has run
    }
};

void run(benchmark::State& state, ServicesWorld& w) { bench::stepFrames(state, w.rt); }

// Nothing on screen: what the services cost every frame of a battle.
void BM_ServicesIdleFrame(benchmark::State& state) {
    ServicesWorld w;
    run(state, w);
}
BENCHMARK(BM_ServicesIdleFrame);

// The diagnostic overlay shown: /proc read twice a second, three labels rewritten.
void BM_ServicesFrameWithOverlay(benchmark::State& state) {
    ServicesWorld w;
    w.services.profiling->setVisible(true);
    w.rt.steps(2);
    run(state, w);
}
BENCHMARK(BM_ServicesFrameWithOverlay);

// One refresh of the overlay's lines against the machine's real counters.
void BM_ProfilingRefresh(benchmark::State& state) {
    ServicesWorld w;
    for (auto _ : state) w.services.profiling->refreshLines();
}
BENCHMARK(BM_ProfilingRefresh);

// A rewarded video counting down on the cover, the toast animating over the scene.
void BM_ServicesFrameDuringAdvert(benchmark::State& state) {
    ServicesWorld w;
    w.services.adSimulation->player.autoCloseSeconds = -1.f;
    w.services.adSimulation->networkB.settings.advertSeconds = 1e6f;
    w.rt.steps(200);
    game::AdsManager::Instance->ShowVideoReward([] {}, nullptr);
    w.rt.steps(2);
    run(state, w);
    state.counters["advert shown"] = w.services.adSimulation->player.showing() ? 1 : 0;
}
BENCHMARK(BM_ServicesFrameDuringAdvert);

}  // namespace
