#pragma once
// PlayerAIMachineController: a hired machine worker (a farmer or a chef). It keeps the
// machines that make its goods supplied: it picks a built machine of its goods that
// lacks products, works out which material that machine is short of, fetches it from the
// machines that make it (the latest one in map order that has some ready), carries it
// back and loads it in one every 0.5 s. What it cannot load within 5.5 s goes to the
// nearest trash. With nothing to do it walks home and waits, looking for work every
// 0.5 s. Speed and capacity follow its staff slot's levels; the staff booster speeds it.

#include <cstdint>
#include <memory>
#include <vector>

#include "game/characters/PlayerAIController.h"
#include "game/characters/PlayerAIShelvesController.h"
#include "game/characters/PlayerAIStaffStates.h"
#include "game/characters/PlayerStateAbs.h"

namespace sf {

class LocationMachine;
class PlayerAIMachineController;

// Waiting; every 0.5 s it looks for a machine to supply.
class PlayerAIMachineIdleState : public PlayerStateAbs {
public:
  PlayerAIMachineController* playerController = nullptr;
  float timeRecheck = 0.5f;
  float timeCount = 0;

  void Init(StateControllerFsm* stateController) override;
  void StartState() override;
  void UpdateState() override;
};

// Walking home; home is reached within 0.5, where the worker halts.
class PlayerAIMachineMoveToPosIdleState : public PlayerAIShelvesMoveToPosIdleState {
public:
  void StartState() override;
  void CheckEndState() override;
};

// Fetching the missing material from the machines that make it.
class PlayerAIMachineGetMaterialState : public PlayerStateAbs {
public:
  enum class StateGetMaterial : int32_t { NONE = -1, MOVE_TO_MACHINE = 0, GET_Material = 1 };

  PlayerAIMachineController* playerController = nullptr;
  StateGetMaterial stateCurrent = StateGetMaterial::NONE;
  float timeRequestGet = 0.5f;
  float timeCountRequest = 0;
  int quantityIdItemNeed = 0;  // how many more material items the served machine can take
  std::vector<Ref<LocationMachine>> listMachineContainMeterial;  // machines making the material
  Ref<LocationMachine> machineMaterialCurrent;                   // the one it takes from
  staff::WalkGuard walk;

  void Init(StateControllerFsm* stateController) override;
  void StartState() override;
  void UpdateState() override;
  void UpdateLocationMachine();
  // After a take (or an empty try): stay, move on to another producer, or go and load.
  void CheckNextMachine();
};

// Loading the carried material into the served machine.
class PlayerAIMachinePushMaterialState : public PlayerStateAbs {
public:
  enum class StateMachinePush : int32_t { NONE = -1, MOVE_TO_MACHINE = 0, PUSH_MATERIAL = 1 };

  float timeRequestPush = 0.5f;
  float timeCountRequest = 0;
  float timeWait = 5.0f;  // seconds at a full material stack before the load goes to the trash
  float timeWaitCount = 0;
  PlayerAIMachineController* playerController = nullptr;
  StateMachinePush stateCurrent = StateMachinePush::NONE;
  staff::WalkGuard walk;

  void Init(StateControllerFsm* stateController) override;
  void StartState() override;
  void UpdateState() override;
  void UpdateLocationMachine();
};

class PlayerAIMachineWithTrashState : public PlayerAIStaffTrashState {
protected:
  StateFsm* NextWhenEmpty() override;
};

class PlayerAIMachineStateController : public PlayerAIStateController {
public:
  std::unique_ptr<PlayerAIMachineIdleState> idleState;
  std::unique_ptr<PlayerAIMachineMoveToPosIdleState> moveToIdleState;
  std::unique_ptr<PlayerAIMachineGetMaterialState> GetMaterial;
  std::unique_ptr<PlayerAIMachineWithTrashState> moveToTrash;
  std::unique_ptr<PlayerAIMachinePushMaterialState> pushMaterial;

  void Init(PlayerAIController* playerController) override;
  void StartAction() { TransitionToState(moveToIdleState.get()); }
};

class PlayerAIMachineController : public PlayerAIController {
public:
  SF_COMPONENT(PlayerAIMachineController)

  std::vector<ItemType> taskWords;                              // the goods types it produces
  std::vector<Ref<LocationMachine>> listLocationMachinePruduct;  // the machines it serves
  std::vector<Ref<LocationMachine>> listAllMachine;              // every machine of the map
  Ref<LocationMachine> machineProductCurrent;                    // the served machine now
  ItemType itemTypeCurrent = ItemType::NONE;                     // the material it handles now
  std::vector<ItemType> listMaterial;

  PlayerAIMachineStateController* states() const;

  void Init() override;
  // Collects the machines, stands at its start point and walks home.
  void Active(glm::vec3 pos) override;
  void CheckBonusSpeedBooter() override;

  // A built served machine without products at rest, else one with room among the first
  // slots it could fill in one trip; only a machine it can fetch a material for counts.
  LocationMachine* GetMachineBlank();
  // The material machineProductCurrent is short of (the first stack with nothing at rest,
  // else the first with room): sets itemTypeCurrent and `quantity`, or leaves NONE.
  void GetProductNeed(int& quantity);
  // The machines making itemTypeCurrent, in map order, into `list`; answers the last one
  // that has a product at rest, or nullptr.
  LocationMachine* GetMachineHaveProduct(std::vector<Ref<LocationMachine>>& list) const;

private:
  // The material the machine is short of and how many it takes (NONE when none).
  static ItemType MaterialNeed(const LocationMachine& machine, int& quantity);
  // The last built machine making the goods type that has a product at rest; every
  // machine making it goes into `list` when one is given.
  LocationMachine* ProducerOf(ItemType material, std::vector<Ref<LocationMachine>>* list) const;
};

}  // namespace sf
