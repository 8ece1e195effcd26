// The autoplayer's cost: ten minutes of survival (argument 0), or of the adventure levels from
// the one given (their obstacles make it look for clear paths), played by it with the hero made
// to outlast them; the time and heap allocations inside its decisions set against the whole
// battle frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include "AllocCounter.h"
#include "engine/core.h"
#include "engine/input.h"
#include "engine/platform.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "game/actors/Hero.h"
#include "game/battle/GameManager.h"
#include "game/bot/Autoplay.h"
#include "game/core/Enums.h"
#include "game/data/DataHolder.h"
#include "game/data/GameContent.h"
#include "game/scenes/GamePlayScene.h"

namespace {

using Clock = std::chrono::steady_clock;

// Times each decision of the bot it wraps, and counts what it allocates.
class TimedBot : public engine::Input::Source {
  public:
    // Keeps only a reference, so the wrapped bot has to outlive this object.
    explicit TimedBot(game::Autoplay& bot) : bot_(bot) {}
    // Set as the runtime's input source, this passes each request on to the real bot and measures
    // the call from outside. The allocation count is read before the clock starts, so that reading
    // stays out of the measured time.
    void fill(engine::Input& input, int64_t frame) override {
        const uint64_t allocs = bench::allocCount();
        const auto t0 = Clock::now();
        bot_.fill(input, frame);
        const double us = std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
        // The bot decides in the warm-up as well; those calls are just left out of the sums.
        if (counting) {
            total += us;
            worst = std::max(worst, us);
            ++calls;
            allocations += bench::allocCount() - allocs;
        }
    }
    bool counting = false;
    double total = 0, worst = 0;
    uint64_t calls = 0, allocations = 0;

  private:
    game::Autoplay& bot_;
};

void BM_AutoplayDecision(benchmark::State& state) {
    for (auto _ : state) {
        engine::Log::setQuiet(true);
        engine::MemoryPreferenceStore store;
        engine::Localization localization;
        // The runtime is handed plain pointers to the store and the localization. Both are
        // declared before it and so outlive it.
        auto rt = std::make_unique<engine::Runtime>(3);
        rt->services.prefs = &store;
        rt->services.localization = &localization;
        game::GameContent content;
        std::vector<std::string> errors;
        game::loadContent(game::defaultContentDir(), content, errors);
        rt->scenes.registerScene("Boot", [](engine::Scene&) {});
        auto* holder = rt->scenes.loadSceneNow("Boot")
                           ->createObject("DataHolder")
                           ->addComponent<game::DataHolder>(std::move(content), &store, &localization);
        const int level = int(state.range(0));
        // Argument 0 gives survival with no override (-1). Argument 26 gives the adventure with
        // override 25, as levels count from one here and from zero there.
        holder->battleChoice.mode = level > 0 ? game::GameMode::adventure : game::GameMode::survial;
        holder->battleChoice.levelOverride = level > 0 ? level - 1 : -1;
        game::GamePlayScene::install(rt->scenes);
        auto* gm = rt->scenes.loadSceneNow(game::GamePlayScene::kName)
                       ->find("GameManager")
                       ->getComponent<game::GameManager>();
        game::Autoplay::Options o;
        o.skill = 0.8f;
        o.seed = 3;
        game::Autoplay bot(o);
        TimedBot timed(bot);
        rt->input.setSource(&timed);
        double frameTotal = 0;
        // Ten minutes at 60 steps a second: 36000 frames, of which the last 32400 are counted.
        const int frames = 10 * 60 * 60;
        for (int f = 0; f < frames; ++f) {
            // Repeated before every step, so that damage never adds up to a death. The maximum
            // only lifts health that fell below 1e8 and leaves a higher value alone.
            gm->views().hero->HP_before = 1000000000;
            gm->views().hero->HP_current = std::max(gm->views().hero->HP_current, 1e8f);
            // The first minute warms the pools and the bot's own lists up.
            timed.counting = f >= 60 * 60;
            const auto t0 = Clock::now();
            // The bot's decision runs inside this step, so the frame time includes it and the
            // share below is a part of the whole.
            rt->step();
            if (timed.counting)
                frameTotal += std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
        }
        // The source is a pointer to a local of this iteration, so it is taken away before that
        // local ends.
        rt->input.setSource(nullptr);
        // At least 1, so that a battle without a counted decision divides by one and not by zero.
        const double n = double(std::max<uint64_t>(1, timed.calls));
        state.counters["decision_us"] = timed.total / n;
        state.counters["decision_worst_us"] = timed.worst;
        state.counters["frame_us"] = frameTotal / n;
        // Total over total: 90 us of decisions in 900 us of frames gives 0.1. The small floor
        // avoids a division by zero.
        state.counters["decision_share_of_frame"] = timed.total / std::max(1e-9, frameTotal);
        // The sum over all counted decisions, not a figure per call.
        state.counters["decision_allocs"] = double(timed.allocations);
        state.counters["shots"] = double(bot.shots());
        state.counters["attempts"] = double(bot.attemptsEnded());
        rt.reset();
        engine::Log::setQuiet(false);
    }
}
// One iteration is already a whole ten-minute battle. The benchmark's own time also covers loading
// and the warm-up minute; the counters do not.
BENCHMARK(BM_AutoplayDecision)->Arg(0)->Arg(26)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
