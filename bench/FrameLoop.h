#pragma once
// The measured loop most frame benchmarks share: one runtime frame per iteration, and the heap
// allocations those frames made, per frame, as the "allocs/frame" counter.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "AllocCounter.h"
#include "engine/runtime/Runtime.h"

namespace bench {

inline void stepFrames(benchmark::State& state, engine::Runtime& rt) {
    uint64_t frames = 0;
    const uint64_t before = allocationCount();
    for (auto _ : state) {
        rt.step();
        ++frames;
    }
    state.counters["allocs/frame"] =
        benchmark::Counter(double(allocationCount() - before) / double(frames ? frames : 1));
}

}  // namespace bench
