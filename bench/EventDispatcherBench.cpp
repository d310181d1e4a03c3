// What one post costs: the bus calls ten listeners, each a component's member operation
// that only counts, as the home screen's money listener is nearly that cheap.
#include <benchmark/benchmark.h>

#include <any>
#include <string>

#include "engine/core/Engine.h"
#include "game/core/EventDispatcher.h"

namespace sf {
namespace {

class CountingListener : public Component {
public:
  SF_COMPONENT(CountingListener)
  long calls = 0;
  void OnEvent(Component*, const std::any&) { ++calls; }
};

void BM_PostEventToTenListeners(benchmark::State& state) {
  Engine engine;
  EventDispatcher* bus = EventDispatcher::Instance();
  CountingListener* listeners[10];
  for (int i = 0; i < 10; ++i) {
    listeners[i] = GameObject::Create("listener" + std::to_string(i))->AddComponent<CountingListener>();
    bus->RegisterListener(EventID::UPDATE_MONEY, EventListener(listeners[i], &CountingListener::OnEvent));
  }
  for (auto _ : state) {
    bus->PostEvent(EventID::UPDATE_MONEY, bus);
    benchmark::ClobberMemory();
  }
  if (listeners[9]->calls != static_cast<long>(state.iterations())) state.SkipWithError("a listener was missed");
  state.counters["listener_calls"] = benchmark::Counter(10, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_PostEventToTenListeners);

}  // namespace
}  // namespace sf
