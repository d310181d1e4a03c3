// What building a scene file costs as it grows: the same flat file of N objects (each
// with a transform, a tag and a child) at 20,000 and 80,000 objects, from one run. A
// loader that grows linearly shows a per_object cost that stays the same between the
// two rows (and a time ratio near 4).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/Engine.h"

namespace sf {
namespace {

nlohmann::json FlatScene(int count) {
  nlohmann::json objects = nlohmann::json::array();
  for (int i = 0; i < count; ++i) {
    objects.push_back({{"name", "Object" + std::to_string(i)},
                       {"tag", "Location"},
                       {"transform", {{"position", {i % 100, 0, i / 100}}}},
                       {"children", nlohmann::json::array({{{"name", "Marker"}}})}});
  }
  return {{"objects", std::move(objects)}};
}

void BM_SceneLoadObjects(benchmark::State& state) {
  const auto roots = static_cast<int>(state.range(0));
  const std::filesystem::path root = std::filesystem::temp_directory_path() / "shopfloor-bench-scene";
  std::filesystem::create_directories(root / "scenes");
  std::ofstream(root / "scenes" / "Bench.json") << FlatScene(roots).dump();
  const std::filesystem::path before = Resources::Root();
  Resources::SetRoot(root);
  for (auto _ : state) {
    state.PauseTiming();
    auto engine = std::make_unique<Engine>();
    state.ResumeTiming();
    if (!SceneManager::LoadSceneNow("Bench")) state.SkipWithError(SceneManager::lastError().c_str());
    state.PauseTiming();
    engine.reset();
    state.ResumeTiming();
  }
  Resources::SetRoot(before);
  std::filesystem::remove_all(root);
  state.counters["per_object"] = benchmark::Counter(
      2.0 * roots, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SceneLoadObjects)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace sf
