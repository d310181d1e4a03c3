#pragma once
// NavSystem: the engine's navigation system. After every Update it walks the crowd of
// each started, enabled NavSurface by the frame's game time (agents were given their
// destinations in Update), so every NavAgent stands where its crowd put it before the
// routines and tweens of the frame run.

#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"

namespace sf {

class NavSurface;

class NavSystem : public EngineSystem {
public:
  static constexpr SystemSlot kSlot = SystemSlot::Navigation;

  void Step(float seconds) override;
  // The surface takes part from its Start on; it leaves when it is destroyed.
  void Add(NavSurface* surface);

private:
  std::vector<Ref<NavSurface>> surfaces;  // in the order they started
};

}  // namespace sf
