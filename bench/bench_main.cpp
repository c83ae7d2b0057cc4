// The benchmarks' own main: the shared café is let go before the program's statics are, since
// tearing it down still uses them (the layer and tag tables).
#include <benchmark/benchmark.h>

#include "bench_cafe_world.h"

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  nk::bench::BenchCafe::DropShared();
  benchmark::Shutdown();
  return 0;
}
