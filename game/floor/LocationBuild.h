#pragma once
// LocationBuild: the build spot of a location, a floor marker with a price. The player
// standing on it pays the price in small steps (one coin flies from the player to the
// spot per step); the first coin that lands once the price is covered builds the
// location it stands for (goResult). A spot with a negative price is built by watching
// a video instead. Leaving the spot keeps what was paid.

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/floor/LocationBase.h"

namespace sf {

class Image;
class Text;

class LocationBuild : public LocationBase {
public:
  SF_COMPONENT(LocationBuild)

  Ref<GameObject> goResult;    // the location object it builds (set by the game play controller)
  Ref<GameObject> goMoney;     // the price display, shown for a spot paid with money
  Ref<Text> txtMoney;          // the price still to pay
  int money = 0;               // [Limit: -1000000000..1000000000] money the spot still asks; -1: built by video
  Ref<GameObject> goAds;       // the video mark, shown for a spot built by video
  Ref<Image> imgAdsProgress;   // radial fill of the wait on the spot
  RoutineHandle ieWaitTakeMoney;  // the paying routine, alive while the player stands here
  Ref<Transform> tranPlayer;   // the player standing on the spot, or none
  int moneyPer = 0;            // money taken per step, fixed for one visit

  static constexpr float kStepSeconds = 0.1f;     // between two paying steps
  static constexpr float kCoinSeconds = 0.15f;    // a coin's flight
  static constexpr float kPerShare = 0.06f;       // share of the rest taken per step
  static constexpr glm::vec3 kCoinFrom{0, 1, 0};  // above the player's feet
  static constexpr glm::vec3 kCoinTo{0, -1, 0};   // under the spot's marker

  // For m >= 0 a money spot asking m; for m < 0 a video spot.
  void SetMoney(int m);
  bool IsAdsSpot() const;
  // Money taken per step for a rest: the smallest integer not below rest x 0.06.
  static int MoneyPerFor(int rest);

  // One paying step; false once nothing is left to pay (the routine then ends).
  bool TakeMoney();
  // Builds the location (through the game play controller).
  void BuildNewPosition();

  // ---- engine steps --------------------------------------------------------------------
  void Awake() override;      // shows the price (or the video mark) the scene gives it
  void OnEnable() override;   // a spot never reports map progress
  void OnDisable() override;  // stops paying; empties the fill of a video spot
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

private:
  Routine WaitTakeMoney();
  void ShowMoney();
  void SetFill(float share);
};

}  // namespace sf
