// Benchmarks of the engine core: the frame loop and scene loading.
#include <benchmark/benchmark.h>

BENCHMARK_MAIN();
