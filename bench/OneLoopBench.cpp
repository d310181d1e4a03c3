// The one-loop map with ten customers walking, taking potatoes from the shelf (kept
// filled), queueing and being served by the player standing at the desk: one headless
// frame of the whole game, against the navigation crowd step and the physics steps alone
// for the same agents. Both are timed in the same iterations, so the ratio is of one run:
// after each frame the crowd is stepped once and the physics world as often as the frame
// stepped it, each by a sliver of time, so the agents do the same work (paths, neighbours,
// avoidance, contacts) without being moved on: the walk the frames time stays the game's.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavSurface.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/storage/DataDir.h"
#include "game/characters/PlayerAIShopingController.h"
#include "game/characters/PlayerMineController.h"
#include "game/core/GameData.h"
#include "game/floor/GamePlayController.h"
#include "game/floor/ItemBase.h"
#include "game/floor/ItemController.h"
#include "game/floor/LocationShelves.h"

namespace sf {
namespace {

void FillShelf(LocationShelves* shelf) {
  if (shelf->product.IsFullStack()) return;
  if (ItemBase* potato = ItemController::Live()->BorrowItem(ItemType::KHOAI_TAY)) {
    potato->transform()->SetPosition(shelf->transform()->position());
    shelf->PushItem(potato);
  }
}

void BM_OneLoopFrameWithTenCustomers(benchmark::State& state) {
  std::string pattern = (std::filesystem::temp_directory_path() / "shopfloor-bench-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    state.SkipWithError("no temporary data directory");
    return;
  }
  const std::filesystem::path dir = pattern;
  DataDir::Set(dir);
  std::ofstream(dir / "OneLoop.corlan")
      << R"({"mapName":"OneLoop","locations":[{"index":0,"isUnlock":true},{"index":1,"isUnlock":true},)"
         R"({"index":2,"isUnlock":true}]})";
  GameData::userData = UserData();
  Resources::SetRoot(SHOPFLOOR_ASSET_DIR);
  {
    Engine engine;
    if (!SceneManager::LoadSceneNow("OneLoop")) {
      state.SkipWithError(SceneManager::lastError().c_str());
      return;
    }
    GamePlayController* map = nullptr;
    for (int i = 0; i < 20 && !(map && map->allowSaveGame); ++i) {
      engine.Frame(engine.frameSeconds);
      map = GamePlayController::Live();
    }
    if (!map) {
      state.SkipWithError("the map did not start");
      return;
    }
    auto* shelf = dynamic_cast<LocationShelves*>(map->_locations[1].Get());
    // The player serves at the desk; all ten customers come in.
    auto* player = FindObjectOfType<PlayerMineController>();
    player->GetComponent<Transform>()->SetPosition(map->_locations[2]->transform()->position() +
                                                   glm::vec3(0.8f, 0, 1.3f));
    map->countCustomer = 10;
    map->RequestActiveCustomer();
    for (int i = 0; i < 20 * 60; ++i) {  // twenty seconds: everyone is out shopping
      FillShelf(shelf);
      engine.Frame(engine.frameSeconds);
    }
    NavSurface* surface = NavSurface::Find();
    PhysicsWorld* physics = &engine.System<PhysicsWorld>();
    const std::vector<PlayerAIShopingController*> customers = [&] {
      std::vector<PlayerAIShopingController*> out;
      for (const Ref<GameObject>& g : map->_playerShopings)
        if (g && g->activeSelf())
          if (auto* c = g->GetComponent<PlayerAIShopingController>()) out.push_back(c);
      return out;
    }();
    if (customers.size() != 10 || !surface) {
      state.SkipWithError("ten customers are not out shopping");
      return;
    }
    constexpr float kSliver = 1e-4f;  // seconds: the agents' step work, not their walk
    using Clock = std::chrono::steady_clock;
    double frameSeconds = 0, stepSeconds = 0;
    long long agents = 0, walking = 0, served = 0;
    for (auto _ : state) {
      FillShelf(shelf);
      const double fixedBefore = Time::fixedTime;
      const auto t0 = Clock::now();
      engine.Frame(engine.frameSeconds);
      const auto t1 = Clock::now();
      const int fixedSteps = static_cast<int>(std::lround((Time::fixedTime - fixedBefore) / Time::fixedDeltaTime));
      surface->Step(kSliver);
      for (int i = 0; i < fixedSteps; ++i) physics->Step(kSliver);
      const auto t2 = Clock::now();
      frameSeconds += std::chrono::duration<double>(t1 - t0).count();
      stepSeconds += std::chrono::duration<double>(t2 - t1).count();
      agents += surface->agentCount();
      for (PlayerAIShopingController* c : customers) {
        walking += c->isMoving ? 1 : 0;
        served += c->gameObject()->activeSelf() && c->states() &&
                  c->states()->currentState == c->states()->endShopingState.get() ? 1 : 0;
      }
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["frame_us"] = frameSeconds / n * 1e6;
    state.counters["crowd_physics_us"] = stepSeconds / n * 1e6;
    state.counters["ratio"] = stepSeconds > 0 ? frameSeconds / stepSeconds : 0;
    // A frame's average: agents in the crowd, customers walking, customers leaving served.
    state.counters["agents"] = static_cast<double>(agents) / n;
    state.counters["walking"] = static_cast<double>(walking) / n;
    state.counters["leaving"] = static_cast<double>(served) / n;
  }
  GameData::userData = UserData();
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_OneLoopFrameWithTenCustomers)->Unit(benchmark::kMicrosecond)->Iterations(600);

}  // namespace
}  // namespace sf
