// Runs the battle benchmarks in WebAssembly under node (the browser's engine, V8, without the
// page): `node bowduel_bench.js [FILTER] [REPETITIONS]` runs each benchmark whose name contains
// FILTER and prints its time per iteration and its counters, in the desktop benchmark's units.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    const std::string filter = argc > 1 ? argv[1] : "";
    const int repetitions = argc > 2 ? std::max(1, std::atoi(argv[2])) : 1;
    int status = 0;
    for (benchmark::Benchmark* b : benchmark::registry()) {
        if (b->name.find(filter) == std::string::npos) continue;
        double scale = 1e6;
        const char* unit = "us";
        if (b->unit == benchmark::kNanosecond) scale = 1e9, unit = "ns";
        if (b->unit == benchmark::kMillisecond) scale = 1e3, unit = "ms";
        if (b->unit == benchmark::kSecond) scale = 1.0, unit = "s";
        std::vector<double> times;
        for (int r = 0; r < repetitions; ++r) {
            benchmark::State state(b->iterations);
            b->run(state);
            if (!state.error().empty()) {
                std::printf("%s: ERROR %s\n", b->name.c_str(), state.error().c_str());
                status = 1;
                break;
            }
            const double per = state.seconds() * scale / double(state.iterations() ? state.iterations() : 1);
            times.push_back(per);
            std::printf("%-24s %10.2f %s %8lld iterations", b->name.c_str(), per, unit,
                        static_cast<long long>(state.iterations()));
            for (const auto& [k, v] : state.counters) std::printf(" %s=%g", k.c_str(), double(v));
            std::printf("\n");
        }
        if (times.size() > 1) {
            std::sort(times.begin(), times.end());
            std::printf("%-24s %10.2f %s median of %zu\n", b->name.c_str(), times[times.size() / 2], unit,
                        times.size());
        }
    }
    return status;
}
