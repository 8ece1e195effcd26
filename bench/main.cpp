// The one entry point of the benchmark binary; benchmarks live in the other files here.
#include <benchmark/benchmark.h>

BENCHMARK_MAIN();
