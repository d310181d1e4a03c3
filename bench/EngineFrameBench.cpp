// What a frame costs with many idle components: 0 components is the empty engine's
// frame, 10000 is a crowded map whose components all have an empty Update. The second
// benchmark holds 10000 components that override no per-frame call (they only react to
// events, as most of a map's do): the frame passes them by. All rows come from one run,
// so their ratios (and the per_component cost) read directly.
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

class EventOnlyBehaviour : public Component {
public:
  SF_COMPONENT(EventOnlyBehaviour)
  void OnTriggerEnter(Collider&) override {}
};

void BM_EngineFrameWithEventOnlyComponents(benchmark::State& state) {
  Engine engine;
  for (int i = 0; i < 10000; ++i) GameObject::Create("event" + std::to_string(i))->AddComponent<EventOnlyBehaviour>();
  engine.Frame(engine.frameSeconds);
  for (auto _ : state) engine.Frame(engine.frameSeconds);
}
BENCHMARK(BM_EngineFrameWithEventOnlyComponents)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sf
