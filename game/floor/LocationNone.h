#pragma once
// LocationNone: a staff slot, the place where a hired worker is based. Building it hires
// its staff: the objects of goActives (the first is the hired character) switch on and
// the camera shows them. Its levels are written to the map save file and read back.

#include <vector>

#include "engine/core/Ref.h"
#include "game/floor/LocationBase.h"

namespace sf {

class LocationNone : public LocationBase {
public:
  SF_COMPONENT(LocationNone)

  std::vector<Ref<GameObject>> goActives;  // staff and props switched on; the first is the hired character
  bool isUpdate = false;  // a hiring place with a slot in the map's staff upgrades
  int idUpdate = 0;       // that slot [Limit: 0..1000]
  int stackLevel = 0;  // [Limit: 0..1000]
  int speedLevel = 0;  // [Limit: 0..1000]

  static constexpr float kZoomDelaySeconds = 2.0f;

  // Hires: lists the staff in the upgrade screen, switches goActives on, shows them,
  // and reports the location toward the map's progress.
  void OnEnable() override;
};

}  // namespace sf
