// The one main of pondrix_bench; cases register themselves in their own files.
#include <benchmark/benchmark.h>

BENCHMARK_MAIN();
