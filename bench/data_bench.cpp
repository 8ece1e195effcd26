// Start-up cost of the game data: every content table read and checked, then the profile, the
// calendar and the achievement progress loaded from the preference store (the goal: under 20 ms).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/platform/Localization.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/platform/SqlitePreferenceStore.h"
#include "game/data/DataHolder.h"

namespace {

// A profile that has played a while: stored records of a realistic size.
void fillPlayedStore(engine::PreferenceStore& store, const game::GameContent& c) {
    game::GameData g = c.gameData;
    g.coin = 123456;
    g.missionNum = 37;
    for (int i = 1; i < 6; ++i) g.heroUnlocks.push_back(game::HeroUnlock(i));
    for (int i = 1; i < 5; ++i) g.weaponesUnlocks.emplace_back(game::Weapons::Archery, i);
    g.languageCode = "ENGLISH";
    store.setString(g.namePre, g.toText());
    store.setString(c.dailyGiftData.namePre, c.dailyGiftData.toText());
    game::AchievementDataPrefs prefs;
    for (int i = 0; i < 10; ++i) prefs.getCellAchi(i).index = 2;
    store.setString(game::DataHolder::keyPrefs, engine::toJsonText(prefs));
}

void startUp(benchmark::State& state, engine::PreferenceStore& store) {
    engine::Localization loc;
    for (auto _ : state) {
        game::GameContent content;
        std::vector<std::string> errors;
        if (!game::loadContent(game::defaultContentDir(), content, errors)) {
            state.SkipWithError("content does not load");
            return;
        }
        game::DataHolder holder(std::move(content), &store, &loc);
        holder.StartUp();
        benchmark::DoNotOptimize(holder.gameData.coin);
    }
}

void BM_StartUp_MemoryStore(benchmark::State& state) {
    engine::Log::setQuiet(true);
    game::GameContent c;
    std::vector<std::string> errors;
    game::loadContent(game::defaultContentDir(), c, errors);
    engine::MemoryPreferenceStore store;
    fillPlayedStore(store, c);
    startUp(state, store);
}
BENCHMARK(BM_StartUp_MemoryStore)->Unit(benchmark::kMillisecond);

// The same with the SQLite store the game uses on a device.
void BM_StartUp_SqliteStore(benchmark::State& state) {
    engine::Log::setQuiet(true);
    game::GameContent c;
    std::vector<std::string> errors;
    game::loadContent(game::defaultContentDir(), c, errors);
    auto path = std::filesystem::temp_directory_path() / "bowduel-data-bench.sqlite";
    std::filesystem::remove(path);
    auto store = engine::SqlitePreferenceStore::open(path.string());
    if (!store) {
        state.SkipWithError("no SQLite store");
        return;
    }
    fillPlayedStore(*store, c);
    startUp(state, *store);
    store.reset();
    std::filesystem::remove(path);
    std::filesystem::remove(path.string() + "-wal");
    std::filesystem::remove(path.string() + "-shm");
}
BENCHMARK(BM_StartUp_SqliteStore)->Unit(benchmark::kMillisecond);

// The tables alone, the larger part of the work.
void BM_LoadContent(benchmark::State& state) {
    for (auto _ : state) {
        game::GameContent content;
        std::vector<std::string> errors;
        benchmark::DoNotOptimize(game::loadContent(game::defaultContentDir(), content, errors));
    }
}
BENCHMARK(BM_LoadContent)->Unit(benchmark::kMillisecond);

}  // namespace
