// What a frame costs with many idle components: 0 components is the empty engine's
// frame, 10000 is a crowded map whose components all have an empty Update. Both rows
// come from one run, so their ratio (and the per_component cost) reads directly.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Engine.h"

namespace sf {
namespace {

class IdleBehaviour : public Component {
public:
  SF_COMPONENT(IdleBehaviour)
  void Update() override {}
};

void BM_EngineFrameWithIdleComponents(benchmark::State& state) {
  const auto count = static_cast<int>(state.range(0));
  Engine engine;
  for (int i = 0; i < count; ++i) GameObject::Create("idle" + std::to_string(i))->AddComponent<IdleBehaviour>();
  engine.Frame(engine.frameSeconds);  // deliver every Start before measuring
  for (auto _ : state) engine.Frame(engine.frameSeconds);
  if (count > 0)
    state.counters["per_component"] = benchmark::Counter(
        count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_EngineFrameWithIdleComponents)->Arg(0)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sf
