#include <benchmark/benchmark.h>

#include "platform/foundation/Log.h"

// Masking runs on every logged request and reply.
static void BM_MaskSecrets(benchmark::State& state) {
  std::string text = R"({"mobile":"13800138000","password":"secret","list":[1,2,3],"name":"张三"})";
  for (auto _ : state) benchmark::DoNotOptimize(plat::maskSecrets(text));
}
BENCHMARK(BM_MaskSecrets);
