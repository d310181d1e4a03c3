#pragma once
// PlayerAIShelvesController: a hired shelf worker. It keeps the shelves of its goods
// types stocked: it picks a shelf that is empty (first, the one it stocked longest ago)
// or has room, a built machine
// that has that product ready, takes as many products as the shelf has room for (and it
// can carry), walks to the shelf and puts them away one every 0.5 s. Goods it cannot put
// away within 5.5 s go to the nearest trash. With nothing to do it walks home and waits,
// looking for work again every 0.5 s. Speed and capacity follow its staff slot's levels,
// and the staff booster speeds it up.
//
// Its walk-home state is also the base of the machine worker's.

#include <cstdint>
#include <memory>
#include <vector>

#include "game/characters/PlayerAIController.h"
#include "game/characters/PlayerAIStaffStates.h"
#include "game/characters/PlayerStateAbs.h"

namespace sf {

class LocationMachine;
class LocationShelves;
class PlayerAIShelvesController;

// Waiting with nothing to do; every 0.5 s it looks for work.
class PlayerAIShelvesIdleState : public PlayerStateAbs {
public:
  PlayerAIShelvesController* playerController = nullptr;
  float timeRecheck = 0.5f;
  float timeCount = 0;
  std::vector<Ref<LocationShelves>> listShelvesTarget;  // candidate shelves of the last check

  void Init(StateControllerFsm* stateController) override;
  void StartState() override;
  void UpdateState() override;

  // Picks a shelf with a source machine and sets off for the machine, or goes home.
  void CheckGetToProduct();
  // Stays idle within 0.5 of home, otherwise walks home.
  void MoveToPosIdle();
};

// Walking home; home is reached within 0.1.
class PlayerAIShelvesMoveToPosIdleState : public PlayerStateAbs {
public:
  void Init(StateControllerFsm* stateController) override;
  void StartState() override;
  void UpdateState() override;
  virtual void CheckEndState();

protected:
  PlayerAIController* worker = nullptr;
  staff::WalkGuard walk;
};

// Taking products from a machine for the chosen shelf.
class PlayerAIShelvesWithMachineState : public PlayerStateAbs {
public:
  enum class StateShelves : int32_t { NONE = -1, MOVE_TO_MACHINE = 0, GET_PRODUCT = 1 };

  PlayerAIShelvesController* playerController = nullptr;
  StateShelves stateCurrent = StateShelves::NONE;
  float timeRequestGet = 0.5f;
  float timeCountRequest = 0;
  int numberProductNeed = 0;       // how many more items the shelf has room for
  int numberProductInMachine = 0;
  staff::WalkGuard walk;

  void Init(StateControllerFsm* stateController) override;
  void StartState() override;
  void UpdateState() override;
  void UpdateLocationMachine();
  // After an item has landed: stay, move on to another machine, or go to the shelf.
  void CheckNextMachine();
};

// Putting the carried products on the chosen shelf.
class PlayerAIShelvesWithShelvesState : public PlayerStateAbs {
public:
  enum class StateShelves : int32_t { NONE = -1, MOVE_TO_SHELVES = 0, PUSH_PRODUCT = 1 };

  PlayerAIShelvesController* playerController = nullptr;
  StateShelves stateCurrent = StateShelves::NONE;
  float timeRequestPush = 0.5f;
  float timeCountRequest = 0;
  float timeWait = 5.0f;      // seconds at a full shelf before the load goes to the trash
  float timeWaitCount = 0;
  staff::WalkGuard walk;

  void Init(StateControllerFsm* stateController) override;
  void StartState() override;
  void UpdateState() override;
  void UpdateLocationShelves();
};

class PlayerAIShelvesWithTrashState : public PlayerAIStaffTrashState {
protected:
  StateFsm* NextWhenEmpty() override;
};

class PlayerAIShelvesStateController : public PlayerAIStateController {
public:
  std::unique_ptr<PlayerAIShelvesIdleState> idleState;
  std::unique_ptr<PlayerAIShelvesMoveToPosIdleState> moveToIdleState;
  std::unique_ptr<PlayerAIShelvesWithMachineState> moveToMachine;
  std::unique_ptr<PlayerAIShelvesWithShelvesState> moveToShelves;
  std::unique_ptr<PlayerAIShelvesWithTrashState> moveToTrash;

  void Init(PlayerAIController* playerController) override;
  void StartAction() { TransitionToState(moveToIdleState.get()); }
};

class PlayerAIShelvesController : public PlayerAIController {
public:
  SF_COMPONENT(PlayerAIShelvesController)

  std::vector<ItemType> taskWords;                       // the goods types it stocks
  std::vector<Ref<LocationShelves>> listLocationSheves;  // the map's shelves of those types
  std::vector<Ref<LocationMachine>> listLocationMachine;  // the map's machines making them
  Ref<LocationShelves> shelvesCurrent;
  Ref<LocationMachine> machineCurrent;
  // Per listLocationSheves entry: the game time it last put goods there (-1: never).
  std::vector<double> timeStocked;

  PlayerAIShelvesStateController* states() const;

  void Init() override;
  // Collects its shelves and machines, stands at its start point and walks home.
  void Active(glm::vec3 pos) override;
  void CheckBonusSpeedBooter() override;

  // Appends the built shelves that are empty, then the built ones with room (an empty
  // shelf is listed in both groups). The empty ones come in the order the worker last
  // stocked them, the longest ago first (never before ever, then map order), so that
  // with more customers than it can keep up with every shelf gets its turn; the ones
  // with room come in map order.
  void GetShelvesBlank(std::vector<Ref<LocationShelves>>& listShelves) const;
  // The last built machine making the goods type that has a product at rest.
  LocationMachine* GetMachineHaveProduct(ItemType idItem) const;
  // Notes that it has just put goods on the shelf.
  void NoteStocked(const LocationShelves* shelf);
};

}  // namespace sf
