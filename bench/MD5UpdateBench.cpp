// MD5Update throughput for each block function this build holds, on runs of
// the size the stream digest feeds it.

#include "MD5.h"
#include "MD5Transforms.h"

#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace {

void UpdateThroughput(benchmark::State& State, const TMD5Transform& Transform) {
  // A block function the processor cannot run is reported as skipped, before it is forced on
  // MD5Update.
  if (!Transform.Runs()) {
    State.SkipWithError((std::string("this processor lacks ") + Transform.Name).c_str());
    return;
  }
  MD5ForceTransform(&Transform);
  const auto Run = static_cast<std::int32_t>(State.range(0));
  std::vector<std::uint8_t> Bytes(static_cast<std::size_t>(Run), 0x5A);
  TDigestContext Context;
  MD5Init(Context);
  for (auto _ : State) {
    MD5Update(Context, Bytes.data(), Run);
    // Keeps the compiler from dropping the updates, whose result nothing else reads.
    benchmark::DoNotOptimize(Context.State);
  }
  // Total bytes give the throughput: 1000 iterations of 16384 bytes count as 16384000.
  State.SetBytesProcessed(State.iterations() * Run);
  MD5ForceTransform(nullptr);
}

} // namespace

int main(int ArgCount, char** Args) {
  for (const TMD5Transform* Transform : MD5BuiltTransforms()) {
    // Two sizes for each function: 64 bytes is a single MD5 block, 16384 is 256 blocks in one
    // call.
    benchmark::RegisterBenchmark(Transform->Name, UpdateThroughput, *Transform)
        ->Arg(64)
        ->Arg(16384);
  }
  benchmark::Initialize(&ArgCount, Args);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
