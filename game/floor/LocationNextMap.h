#pragma once
// LocationNextMap: the portal to the next mart, the last building of a map. Standing on
// it for timeProgress seconds fills its panel's ring, the vehicle drives off with the
// player and the next map loads. Stepping off before the ring is full empties it.

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/floor/LocationBase.h"

namespace sf {

class Animator;
class Image;

class LocationNextMap : public LocationBase {
public:
  SF_COMPONENT(LocationNextMap)

  Ref<GameObject> goUI;      // the portal's panel
  Ref<Image> imgProgress;    // radial fill of the wait
  Ref<Animator> animCar;     // the vehicle that drives off (trigger "move")
  float timeProgress = 3.0f; // [Limit: 0.01..600] [Units: s] standing time that drives to the next map
  RoutineHandle ieWaitProgress;
  bool isDriving = false;    // the ring filled: the player is on the way, leaving no longer counts

  static constexpr float kPanelSeconds = 0.5f;
  static constexpr glm::vec3 kPanelUp{1.1f, 1.1f, 1.1f};
  static constexpr float kDriveSeconds = 2.5f;
  static constexpr float kZoomDelaySeconds = 2.0f;

  void OnEnable() override;
  void OnDisable() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

private:
  Routine WaitProgress(Ref<GameObject> player);
  void Cancel();
};

}  // namespace sf
