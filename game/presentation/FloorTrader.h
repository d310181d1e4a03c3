#pragma once
// FloorTrader: a stand-in for the characters on a test floor. On a fixed beat it walks
// a chain of locations and hands each location's top product at rest to the next one
// that asks for it (a field's potatoes to the fryer, the fryer's fries to the shelf);
// when the last location of the chain is full, it empties one item of it into the
// trash, so goods keep moving. It trades through the same operations characters use.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sf {

class LocationBase;

class FloorTrader : public Component {
public:
  SF_COMPONENT(FloorTrader)

  std::vector<Ref<LocationBase>> route;  // products of route[i] go to route[i + 1]
  Ref<LocationBase> trash;               // takes what the last location cannot hold
  float beatSeconds = 0.5f;              // seconds between two trades [Limit: 0.01..60]
  float timeCount = 0;                   // seconds toward the next beat

  // One beat of trades along the route.
  void Trade();
  void Update() override;
};

}  // namespace sf
