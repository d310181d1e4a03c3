#pragma once
// LocationBase: the base of every interactive place on the floor (machines, shelves,
// the trash, the cashier desk, vans, build spots...). Its trigger collider is tagged
// "Location". Characters decide what moves and when: on their own beat they ask a
// location what it takes, push items into it one by one and pop items from it; the
// location only answers, picks slots and starts the flights.
//
// A location object named "12_Something" counts as location 12 of the map toward the
// map's progress when it is enabled (AddProcessOpenMap).

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/ItemType.h"
#include "game/core/LocationType.h"
#include "game/floor/ItemNeed.h"

namespace sf {

class ItemBase;
class Transform;

class LocationBase : public Component {
public:
  SF_COMPONENT(LocationBase)

  LocationType _locationType = LocationType::NONE;  // set on the template
  Ref<GameObject> goCarpet;                         // optional floor marker that swells
  std::vector<Ref<Transform>> listTransQueue;       // spots where characters wait
  glm::vec3 carpetRestScale{1.0f};                  // the carpet's own size, once known
  bool isCarpetScaleKnown = false;

  static constexpr float kCarpetSeconds = 0.2f;
  static constexpr glm::vec3 kCarpetUp{1.2f, 1.0f, 1.2f};

  // ---- engine steps --------------------------------------------------------------------
  void OnEnable() override;                 // AddProcessOpenMap()
  void OnTriggerEnter(Collider& other) override;  // the player swells the carpet
  void OnTriggerExit(Collider& other) override;

  // ---- trading (the base takes and gives nothing) --------------------------------------
  virtual ItemBase* PopItem() { return nullptr; }
  virtual void PushItem(ItemBase* /*item*/) {}
  // Absent answers are empty lists.
  virtual std::vector<ItemBase*> GetProductItems() { return {}; }
  virtual int MaxProductCanMake() { return 0; }
  virtual std::vector<ItemType> GetProductItemTypes() { return {}; }
  virtual std::vector<ItemType> GetNeedItems() { return {}; }
  virtual std::vector<ItemNeed> GetNeedMaterials() { return {}; }

  // ---- levels (no location keeps one; the profile holds machine and staff levels) ------
  virtual void SetStackLevel(int /*level*/) {}
  virtual void SetSpeedLevel(int /*level*/) {}
  virtual int GetStackLevel() { return 0; }
  virtual int GetSpeedLevel() { return 0; }

  // Carpet: cancels its tweens and scales it over 0.2 s up to (1.2, 1, 1.2) times its own
  // size or back to that size (a template sizes the carpet by its scale, so "one" is the
  // scale it was laid out with, taken before the first swell).
  virtual void CapetScale(bool scaleUp);

  // ---- map progress --------------------------------------------------------------------
  // Reports "N_..." as location N of the current map (build spots, trash, ATMs and vans
  // never report).
  void AddProcessOpenMap();
  // The location number of an object name ("3_Machine" -> 3), or -1 when there is none.
  static int IndexFromName(std::string_view objectName);

  // ---- queue and routines --------------------------------------------------------------
  // A random queue spot's world position (zero without spots) / the spot (nullptr).
  glm::vec3 GetPosQueue() const;
  Transform* GetTransQueue() const;
  // Stops the routine in the slot, if any, and empties it.
  static void StopIEnumerator(RoutineHandle& slot) { slot.Stop(); }
};

}  // namespace sf
