// The floor's navigation: one crowd step of 50 agents walking across a 40 x 40 floor
// around two shelves (each agent turns back once it arrives, so all keep walking), and
// building that floor's navigation mesh.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavSurface.h"

namespace sf {
namespace {

const std::vector<NavObstacle> kShelves = {NavObstacle::Box({-6, 0}, {1.0f, 8.0f}),
                                           NavObstacle::Circle({7, 3}, 3.0f)};

void BM_NavCrowdStep(benchmark::State& state) {
  Engine engine;
  NavSurface* floor = GameObject::Create("floor")->AddComponent<NavSurface>();
  floor->size = {40.0f, 40.0f};
  floor->isUsingColliders = false;
  floor->obstacles = kShelves;
  floor->Rebuild();
  std::vector<NavAgent*> agents;
  for (int i = 0; i < 50; ++i) {
    const float z = static_cast<float>(i % 10) * 3.0f - 13.5f;
    const float x = -16.0f + static_cast<float>(i / 10) * 2.0f;
    GameObject* g = GameObject::Create("walker");
    g->transform()->SetPosition({x, 0, z});
    agents.push_back(g->AddComponent<NavAgent>());
    agents.back()->SetDestination({-x, 0, -z});
  }
  const float step = static_cast<float>(engine.frameSeconds);
  for (auto _ : state) {
    floor->Step(step);
    state.PauseTiming();
    for (NavAgent* a : agents)
      if (!a->hasPath() && !a->pathPending()) a->SetDestination(-a->transform()->position());
    state.ResumeTiming();
  }
}
BENCHMARK(BM_NavCrowdStep)->Unit(benchmark::kMicrosecond);

void BM_NavMeshBuild(benchmark::State& state) {
  NavBuildSettings settings;
  settings.floorMin = {-20.0f, -20.0f};
  settings.floorMax = {20.0f, 20.0f};
  NavMesh mesh;
  for (auto _ : state) benchmark::DoNotOptimize(mesh.Build(settings, kShelves));
}
BENCHMARK(BM_NavMeshBuild)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sf
