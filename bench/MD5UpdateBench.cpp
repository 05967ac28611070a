// MD5Update throughput for each block function, on runs of the size the
// stream digest feeds it.

#include "MD5.h"
#include "MD5Transforms.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace {

void UpdateThroughput(benchmark::State& State, const TMD5Transform& Transform) {
  MD5ForceTransform(&Transform);
  const auto Run = static_cast<std::int32_t>(State.range(0));
  std::vector<std::uint8_t> Bytes(static_cast<std::size_t>(Run), 0x5A);
  TDigestContext Context;
  MD5Init(Context);
  for (auto _ : State) {
    MD5Update(Context, Bytes.data(), Run);
    benchmark::DoNotOptimize(Context.State);
  }
  State.SetBytesProcessed(State.iterations() * Run);
  MD5ForceTransform(nullptr);
}

void Scalar(benchmark::State& State) {
  UpdateThroughput(State, MD5Scalar);
}

void Avx512(benchmark::State& State) {
  if (!MD5CpuHasAvx512()) {
    State.SkipWithError("this processor lacks AVX-512VL");
    return;
  }
  UpdateThroughput(State, MD5Avx512);
}

} // namespace

BENCHMARK(Scalar)->Arg(64)->Arg(16384);
BENCHMARK(Avx512)->Arg(64)->Arg(16384);

BENCHMARK_MAIN();
