#pragma once
// What the hired workers (machine workers and shelf workers) share: the paced exchange
// beat, the look-ups of built locations, placing a worker at its start point, and the
// trip to the nearest trash that dumps whatever the worker could not put away.

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "game/characters/PlayerStateAbs.h"

namespace sf {

class LocationBase;
class PlayerAIController;

namespace staff {

// Adds the frame time to the count; true (and the count back to 0) once it reaches the
// interval: the moment of one exchange.
bool ExchangeDue(float& count, float interval);

// The location stands on the floor (built and switched on).
bool IsBuilt(const LocationBase* location);

// Puts the worker at the point on the floor (height 0), its agent with it.
void PlaceAt(PlayerAIController* worker, glm::vec3 point);

// The worker is at the point: within `distance` of it, or of the walkable spot its agent
// was sent to instead (a point just off the walkable floor is reached that way).
bool IsAt(const PlayerAIController* worker, glm::vec3 point, float distance);

// A walk's headway: a worker that has not got 0.3 nearer the end of its way for 3 s
// while walking is held up (by customers standing in a gap, or by other workers meeting
// it head-on between two shelves); shuffling to and fro in a crowd wins no ground. It
// steps aside for a second, to a walkable spot a little way off in a random direction,
// and then asks for its way again. Held up again on the same walk, it is boxed in (a
// crowd standing round it): it walks on through the others for 3 s.
struct WalkGuard {
  float left = 0.0f;        // the shortest way left to walk in this stretch, world units
  glm::vec3 to{0.0f};       // where the stretch walks to
  double since = -1;
  double lastCall = -1;
  double asideUntil = -1;   // stepping aside until then (game time); < 0 when not
  double passUntil = -1;    // walking through the others until then; < 0 when not
  int heldUps = 0;          // on this walk
};
// Called every frame of a walk to the location (nullptr: to the worker's posTarget); a
// held-up worker steps aside and walks again, to another of the location's queue points
// when it has more.
void KeepWalking(PlayerAIController* worker, WalkGuard& guard, LocationBase* target);

// While the staff booster runs the worker walks speedBonusWithBooter faster and shows
// its booster effect; otherwise it walks at its own speed.
void ApplyStaffBooster(PlayerAIController* worker);

}  // namespace staff

// Walking to the nearest trash and dumping the carried goods there, one every 0.5 s;
// with nothing left at rest the family's next state takes over.
class PlayerAIStaffTrashState : public PlayerStateAbs {
public:
  enum class StateTrash : int32_t { NONE = -1, MOVE_TO_Trash = 0, REMOVE_ITEM = 1 };

  PlayerAIController* playerController = nullptr;
  StateTrash stateCurrent = StateTrash::NONE;
  Ref<LocationBase> trashLocation;
  float timeRequestRemove = 0.5f;  // seconds between two dumps
  float timeCountRequest = 0;
  staff::WalkGuard walk;

  void Init(StateControllerFsm* stateController) override;
  void StartState() override;
  void UpdateState() override;
  void UpdateLocationTrash();

protected:
  // The state that follows once nothing is left to dump.
  virtual StateFsm* NextWhenEmpty() = 0;
};

}  // namespace sf
