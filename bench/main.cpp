// The benchmarks of bench/*.cpp, one program: ./shopfloor_bench [--benchmark_filter=...]
#include <benchmark/benchmark.h>

BENCHMARK_MAIN();
