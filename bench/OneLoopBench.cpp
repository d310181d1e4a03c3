// The one-loop map with ten customers walking, taking potatoes from the shelf (kept
// filled), queueing and being served by the player standing at the desk: one headless
// frame of the whole game, against the navigation crowd step and the physics step alone
// for the same agents. Both are timed in the same iterations, so the ratio is of one run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavSurface.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/storage/DataDir.h"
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
  if (ItemBase* potato = ItemController::Instance()->BorrowItem(ItemType::KHOAI_TAY)) {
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
      map = GamePlayController::instance.Get();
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
    using Clock = std::chrono::steady_clock;
    double frameSeconds = 0, stepSeconds = 0;
    for (auto _ : state) {
      FillShelf(shelf);
      const auto t0 = Clock::now();
      engine.Frame(engine.frameSeconds);
      const auto t1 = Clock::now();
      surface->Step(static_cast<float>(engine.frameSeconds));
      physics->Step(0.02f);
      const auto t2 = Clock::now();
      frameSeconds += std::chrono::duration<double>(t1 - t0).count();
      stepSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["frame_us"] = frameSeconds / n * 1e6;
    state.counters["crowd_physics_us"] = stepSeconds / n * 1e6;
    state.counters["ratio"] = stepSeconds > 0 ? frameSeconds / stepSeconds : 0;
    state.counters["agents"] = surface->agentCount();
  }
  GameData::userData = UserData();
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_OneLoopFrameWithTenCustomers)->Unit(benchmark::kMicrosecond)->Iterations(600);

}  // namespace
}  // namespace sf
