#pragma once
// PlayerMineController: the character the person playing steers. It walks relative to
// the main camera's heading by the joystick's two axes (the on-screen stick, WASD and
// the arrows, a gamepad's left stick) and, while it stands in a location's trigger,
// trades with it every timeRequest seconds: it loads machines and takes their products,
// fills shelves, delivers to a waiting van, dumps goods into the trash and collects the
// cashier's money. When the thief has robbed a desk it switches into a chase mode.

#include <string>
#include <vector>

#include "game/characters/PlayerBaseController.h"
#include "game/core/EventListener.h"

namespace sf {

class Input;

class PlayerMineController : public PlayerBaseController {
public:
  SF_COMPONENT(PlayerMineController)

  enum class StatePlayer : int32_t {
    IDLE = 0,         // stands still: no movement, no trading
    NORMAL = 1,       // walks and trades
    CATCH_THIEF = 2,  // walks, does not trade, carried goods hidden, chase model shown
  };

  Ref<GameObject> objModelCatchThief;  // chase model, shown only during the chase
  Ref<Transform> transPosCatchThief;   // where a caught thief is pulled to
  Ref<Transform> transUIMax;           // the stack-full indicator
  Ref<GameObject> objHandsFull;        // "Hands full" over the head, shown with the indicator
  Ref<Transform> transTrashArrow;      // at the feet, points to the nearest trash bin meanwhile
  std::string triggerAnimCatchThief = "chaseThief";
  Input* joystick = nullptr;           // the two movement axes, taken at Init
  StatePlayer stateCurrent = StatePlayer::NORMAL;
  float currentSpeed = 0;              // speed of the last movement step, world units per second

  // ---- life cycle ----------------------------------------------------------------------
  void Init() override;       // base Init, the joystick, LoadStats
  void LoadStats() override;  // speed = speedStart, curentMax = stackStart + the profile's levelStack
  void OnEnable() override;
  void OnDisable() override;
  // On a floor without a map controller (a viewer scene) the character starts itself.
  void Start() override;
  void Update() override;       // the trading beat
  void FixedUpdate() override;  // movement

  // ---- movement ------------------------------------------------------------------------
  void Move() override;
  // Walks by the axes turned by the camera's heading (not normalised: a half-deflected
  // stick walks at half speed), turns toward the walk, stays at height 0.
  void UpdateMove(float vertical, float horizontal);
  void PlayAnimMove() override;  // base choice, then the rate currentSpeed / 6

  // ---- trading -------------------------------------------------------------------------
  void UpdateStateNormal();
  void UpdateLocationAction() override;
  void UpdateLocationMachine(LocationBase* location);
  void PushItemIntoMachine(LocationBase* location);
  void PopItemFromMachine(LocationBase* location);
  void UpdateLocationShelves(LocationBase* location);
  void UpdateLocationCar(LocationBase* location);
  void UpdateLocationTrash(LocationBase* location);
  void UpdateLocationCashier(LocationBase* location);
  // Hands the location one carried item of each goods type it asks for (shelves, machines).
  bool GiveNeededItems(LocationBase* location);  // true when it gave at least one item
  // True when a carried item (at rest or flying) has one of the types.
  bool IsHaveItem(const std::vector<ItemType>& itemTypes) const;
  // Hides the stack-full indicator, then the base typed pop.
  ItemBase* PopItem(ItemType iType) override;
  using PlayerBaseController::PopItem;

  // ---- chase ---------------------------------------------------------------------------
  void StartStateCatchThief();
  void UpdateStateCatchThief() {}
  void MoveCatchThief();
  void EndStateCatchThief();
  void WaitEndStateThief();

private:
  void OnStackUpgraded();
  // A full stack blocks a take: the indicator, the "Hands full" sign and, when the floor
  // has a trash bin, the arrow toward it (turned every frame while shown).
  void ShowFullMarker();
  void HideFullMarker();
  void PointToTrash();
  void SetAnchorsScale(float scale);
  EventListener stackListener;
  double nextWhereLog = 0;  // game time of the next "player at" log line
};

}  // namespace sf
