// What a frame of the test floor costs with goods flying: 0 is the test map with every
// stack filled and nothing moving (machines full, the trader stopped); 300 is the same
// frame with 300 more items in flight along their arcs between the floor's locations.
// Both rows come from one run, so their ratio (and the per_item cost) reads directly.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/storage/DataDir.h"
#include "game/floor/GamePlayController.h"
#include "game/floor/ItemBase.h"
#include "game/floor/ItemController.h"
#include "game/floor/LocationMachine.h"
#include "game/floor/LocationShelves.h"
#include "game/presentation/FloorTrader.h"

namespace sf {
namespace {

// Fills the stack with goods at rest on its anchors, up to its capacity.
void Fill(ItemPosition& stack) {
  for (int k = stack.CountItem(); k < stack.curentMax; ++k) {
    ItemBase* item = ItemController::Live()->BorrowItem(stack.itemType);
    const int slot = stack.GetIndexEmpty();
    stack.PushItem(item, slot);
    item->transform()->SetParent(stack.Anchor(slot), false);
    item->transform()->SetLocalPosition(glm::vec3(0.0f));
    item->gameObject()->SetActive(true);
  }
}

void BM_FloorFrameWithItemsInFlight(benchmark::State& state) {
  const auto flying = static_cast<int>(state.range(0));
  std::string dir = (std::filesystem::temp_directory_path() / "shopfloor-bench-XXXXXX").string();
  if (!mkdtemp(dir.data())) {
    state.SkipWithError("no temporary data directory");
    return;
  }
  DataDir::Set(dir);
  Resources::SetRoot(SHOPFLOOR_ASSET_DIR);
  {
    Engine engine;
    if (!SceneManager::LoadSceneFileNow(SHOPFLOOR_TEST_DIR "/data/floor/FloorTest.json")) {
      state.SkipWithError(SceneManager::lastError().c_str());
      return;
    }
    FindObjectOfType<FloorTrader>()->SetEnabled(false);
    for (int i = 0; i < 10; ++i) engine.Frame(engine.frameSeconds);
    GamePlayController* map = GamePlayController::Live();
    for (auto& location : map->_locations) {
      if (auto* machine = dynamic_cast<LocationMachine*>(location.Get())) {
        for (ItemPosition& input : machine->materials) Fill(input);
        Fill(machine->product);
      } else if (auto* shelf = dynamic_cast<LocationShelves*>(location.Get())) {
        Fill(shelf->product);
      }
    }
    // Flights between the field and the shelf that outlast the measurement.
    const glm::vec3 from = map->_locations[0]->transform()->position();
    for (int i = 0; i < flying; ++i) {
      ItemBase* item = ItemController::Live()->BorrowItem(i % 2 ? ItemType::KHOAI_TAY : ItemType::KHOAI_TAY_CHIEN);
      Transform* to = map->_locations[2 + i % 2]->transform();
      item->MoveParabolGlobal(to, from + glm::vec3(0.01f * float(i % 50), 0, 0), 1e6f, nullptr, Ease::InSine);
    }
    for (int i = 0; i < 30; ++i) engine.Frame(engine.frameSeconds);  // settle the first frames
    for (auto _ : state) engine.Frame(engine.frameSeconds);
    if (flying > 0)
      state.counters["per_item"] = benchmark::Counter(
          flying, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  }
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  DataDir::UseDefault();
}
BENCHMARK(BM_FloorFrameWithItemsInFlight)->Arg(0)->Arg(300)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sf
