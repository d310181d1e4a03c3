/*
 * Moves goods down a chain of locations on a timed beat, at most one item per neighbouring pair.
 */
#include "game/presentation/FloorTrader.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "game/floor/ItemBase.h"
#include "game/floor/LocationBase.h"

namespace sf {

REGISTER_COMPONENT(FloorTrader, FIELD(route), FIELD(trash), FIELD(beatSeconds, Between(0.01, 60)));

namespace {
bool Wants(LocationBase& to, ItemType type) {
  const std::vector<ItemType> need = to.GetNeedItems();
  return std::find(need.begin(), need.end(), type) != need.end();
}
}  // namespace

// A pair hands over the first product type the receiver needs, even if PopItem then yields
// nothing.
void FloorTrader::Trade() {
  // Writing i + 1 < size keeps an empty route from wrapping the unsigned size.
  for (size_t i = 0; i + 1 < route.size(); ++i) {
    LocationBase* from = route[i].Get();
    LocationBase* to = route[i + 1].Get();
    if (!from || !to) continue;
    for (ItemType type : from->GetProductItemTypes()) {
      if (!Wants(*to, type)) continue;
      if (ItemBase* item = from->PopItem()) to->PushItem(item);
      break;
    }
  }
  if (route.empty() || !route.back() || !trash) return;
  LocationBase* last = route.back().Get();
  if (last->GetNeedItems().empty())
    if (ItemBase* item = last->PopItem()) trash->PushItem(item);
}

void FloorTrader::Update() {
  timeCount += Time::deltaTime;
  if (timeCount < beatSeconds) return;
  // Subtracting keeps the overshoot: 0.52 s against a 0.5 s beat carries 0.02 s forward.
  timeCount -= beatSeconds;
  Trade();
}

}  // namespace sf
