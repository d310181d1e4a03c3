// Lending and taking back goods from a pool of 200 ready copies, as the floor does all
// day: one borrow and one give-back per iteration. "first_idle" always finds the first
// copy free; "last_idle" has the other 199 lent, so the borrow walks the whole pool.
#include <benchmark/benchmark.h>

#include <memory>

#include <nlohmann/json.hpp>

#include "engine/assets/Template.h"
#include "engine/core/Engine.h"
#include "game/core/PoolManager.h"

namespace sf {
namespace {

void BM_PoolBorrowAndGiveBack(benchmark::State& state) {
  const bool isCrowded = state.range(0) != 0;
  Engine engine;
  nlohmann::json root = {{"name", "Goods"}, {"components", {{{"type", "PoolItem"}}}}};
  auto* pool = GameObject::Create("Pool")->AddComponent<PoolManager>();
  pool->prefab = TemplateRef(std::make_shared<Template>("Item/Goods", root));
  pool->amountFirst = 200;
  engine.Frame(engine.frameSeconds);  // the pool makes its copies
  if (isCrowded)
    for (int i = 0; i < 199; ++i) pool->BorrowObject();
  for (auto _ : state) {
    GameObject* g = pool->BorrowObject();
    g->SetActive(true);
    pool->GiveBackObject(g);
  }
  state.SetLabel(isCrowded ? "last_idle" : "first_idle");
}
BENCHMARK(BM_PoolBorrowAndGiveBack)->Arg(0)->Arg(1)->Unit(benchmark::kNanosecond);

}  // namespace
}  // namespace sf
