#pragma once
// PlayerAIShopingController: a customer. It comes in at a shopping entrance with a list
// and a price already worked out, walks from shelf to shelf taking the listed goods one
// at a time, queues at the nearest cashier desk, hands its goods over to be packed into
// a box, pays, walks out with the box, switches itself off and asks the map for more
// customers. A speech bubble shows what it looks for, then the cashier sign, then a
// happy face.

#include <vector>

#include "game/characters/PlayerAIController.h"
#include "game/characters/PlayerAIStaffStates.h"
#include "game/characters/PlayerStateAbs.h"
#include "game/core/TaskShoping.h"

namespace sf {

class ItemBox;
class LocationCashier;
class LocationShelves;
class UIShopingTask;
class PlayerAIShopingController;
class PlayerAIShopingStateController;

// Walking from shelf to shelf and taking the goods of the list.
class PlayerAIShopingWithShelvesState : public PlayerStateAbs {
public:
  // WAIT_TURN: held up close to an empty shelf by the customers already standing at it,
  // it stands still until the shelf has goods again and then walks on.
  enum class StateShoping : int32_t { NONE = -1, MOVE_TO_SHELVES = 0, GET_PRODUCT = 1, IDLE = 2, WAIT_TURN = 3 };

  PlayerAIShopingController* playerController = nullptr;
  StateShoping stateCurrent = StateShoping::NONE;
  float timeRequestGet = 0.5f;   // seconds between two takes, > 0
  float timeCountRequest = 0;    // runs only while nothing flies into the stack
  Ref<LocationShelves> shelvesCurrent;
  ItemType itemCurrent = ItemType::ALL;
  int quantityRequest = 0;       // how many of itemCurrent are still to be taken
  bool isDoingGetItem = false;   // an item is flying into the customer's stack
  // Held up on the way to a shelf with goods (boxed in by customers standing at other
  // shelves), it steps aside and tries the shelf's far side, as staff do.
  staff::WalkGuard walkGuard;

  void Init(StateControllerFsm* stateController) override;
  void StartState() override;
  void UpdateState() override;

  // The first unfinished line of the list and the first shelf of its goods; with none,
  // off to the cashier.
  void GetShelvesTarget();
  void SetRunToShelves();
  void UpdateLocationShelves();

private:
  // Held up a while close to its shelf, which is empty: the ones at it are waiting too.
  bool IsWaitingTurn() const;
};

// Queueing at the nearest desk and waiting to be served.
class PlayerAIShopingWithCashierState : public PlayerStateAbs {
public:
  PlayerAIShopingController* playerController = nullptr;
  bool isMoving = false;        // walking to a queue spot
  glm::vec3 posTarget{0.0f};    // the queue spot
  // After reporting at the desk it still walks the last stretch onto its spot, so it
  // does not stop in the way of the customer ahead (seconds left of that walk).
  float closingUpSeconds = 0.0f;
  // A walk to the spot that stops coming closer (something stands on the spot or in the
  // way for good) is sent again once; held up still, the customer reports from where it
  // got, so the line never waits on a spot nobody can reach.
  float nearestSoFar = 0.0f;     // the nearest it came to the spot on this walk
  float heldUpSeconds = 0.0f;    // since it last came closer
  bool isWalkResent = false;

  void Init(StateControllerFsm* stateController) override;
  void StartState() override;
  void UpdateState() override;
  void CashierNext(Transform* tran);

private:
  void StartWalk(glm::vec3 spot);
  // Whether the walk to the spot is over: there, or held up for good.
  bool IsWalkOver();
};

// Walking out with the box (held up, it steps aside or walks through, as staff do).
class PlayerAIShopingEndState : public PlayerStateAbs {
public:
  PlayerAIShopingController* playerController = nullptr;
  bool isMoving = false;
  staff::WalkGuard walkGuard;

  void Init(StateControllerFsm* stateController) override;
  void StartState() override;
  void UpdateState() override;
};

class PlayerAIShopingStateController : public PlayerAIStateController {
public:
  std::unique_ptr<PlayerAIShopingEndState> endShopingState;
  std::unique_ptr<PlayerAIShopingWithShelvesState> getProductShelvesState;
  std::unique_ptr<PlayerAIShopingWithCashierState> pushProductCashierState;

  void Init(PlayerAIController* playerController) override;
  void StartAction() { TransitionToState(getProductShelvesState.get()); }
};

class PlayerAIShopingController : public PlayerAIController {
public:
  SF_COMPONENT(PlayerAIShopingController)

  std::vector<TaskShoping> taskWorks;           // the list: one line per goods type
  std::vector<Ref<LocationShelves>> listShelves;  // the map's shelves, in map order
  std::vector<Ref<LocationCashier>> cashierLocations;  // the map's desks, in map order
  std::vector<TaskShoping> taskWoksDoing;       // collected so far, line by line
  Ref<LocationCashier> locationCashier;         // the desk it queues at
  Ref<UIShopingTask> uiShopingTask;             // the speech bubble
  Ref<GameObject> objShelves;                   // the basket, shown while shopping
  Ref<Transform> transModel;                    // the body model
  int money = 0;                                // the price it pays
  bool isActiveShoping = false;                 // out shopping (counted by the map)

  PlayerAIShopingStateController* states() const;

  // ---- life cycle ----------------------------------------------------------------------
  void OnEnable() override;  // hands itself to the map; customers ignore staff upgrades
  void OnDisable() override;  // leaves the queue it stands in
  void Init() override;
  void Active(glm::vec3 pos) override;
  // Drops the state, switches the customer off and asks the map for more customers.
  void DeActive();

  // ---- called by the desk --------------------------------------------------------------
  void CashierNext(Transform* tran);
  // Takes the box, starts leaving, answers the price.
  int PaymentDone(ItemBox* box);

  // ---- progress and looks --------------------------------------------------------------
  void UpdateTaskWorks(ItemType idItem, int quantityRemain);
  void PlayAnimIdle() override;  // always laden: "idleCarry"
  void PlayAnimMove() override;  // always laden: "moveCarry"
  void CheckBonusSpeedBooter() override;
  // A shopping entrance of the map, chosen at random (its own position without one).
  glm::vec3 ShoppingEntrance() const;
};

}  // namespace sf
