#pragma once
// PlayerBaseController: the base of every person on the floor (the player, customers,
// staff, the thief). It gives a character a carried stack of goods on a fixed set of
// slot anchors (filled from the bottom, closing up when an item leaves), the choice of
// its four body animations, the list of locations whose trigger it stands in, and its
// speed and carrying capacity.
//
// The items in `items` are pooled goods lent to the character while it carries them.

#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/HumanType.h"
#include "game/core/ItemType.h"

namespace sf {

class Animator;
class CharacterMover;
class ItemBase;
class LocationBase;
class Transform;

class PlayerBaseController : public Component {
public:
  SF_COMPONENT(PlayerBaseController)

  Ref<CharacterMover> charactor;   // moves the player with collisions; AI characters do not use it
  Ref<Animator> animator;          // gets the animation triggers and the playback rate
  float speed = 0;                 // world units per second, set by LoadStats
  float timeRequest = 0.5f;        // [Limit: 0.01..60] [Units: s] between two of the player's trades
  HumanType humanType = HumanType::NONE;
  std::vector<Ref<Transform>> positions;  // stack slot anchors; index 0 is the lowest
  std::vector<Ref<ItemBase>> items;       // one entry per anchor; empty = free slot
  int curentMax = 0;                      // capacity in items, set by LoadStats
  std::string animIdleTrigger = "idle";
  std::string animMoveTrigger = "move";
  std::string animIdleCarryTrigger = "idleCarry";
  std::string animMoveCarryTrigger = "moveCarry";
  bool isMoving = false;
  std::vector<Ref<LocationBase>> locations;  // triggers the character is inside, in order of entry
  float speedStart = 0;            // [Limit: 0..100] [Units: wu/s] before upgrades and boosters
  int stackStart = 0;              // [Limit: 0..1000] capacity before upgrades
  float speedBonusWithUpdate = 0;  // [Limit: 0..100] [Units: wu/s] added per staff speed level
  float speedBonusWithBooter = 0;  // [Limit: 0..100] [Units: wu/s] added while the booster runs
  Ref<GameObject> objFxBooster;    // shown while the booster applies; may be absent
  bool isInit = false;             // nothing per frame happens before Init
  std::string curAnim;             // the last animation trigger fired
  glm::vec3 tempVector3{0.0f};     // scratch for pinning the character to height 0
  float timeCount = 0;             // seconds to the player's next trade

  using Callback = std::function<void()>;

  // ---- life cycle ----------------------------------------------------------------------
  virtual void Init();                       // builds the slot list, sets isInit
  virtual void Active(glm::vec3 posStart);   // the base only runs LoadStats
  virtual void LoadStats();                  // speed = speedStart, curentMax = stackStart
  void Update() override {}
  void FixedUpdate() override {}
  virtual void Move() {}

  // ---- animation -----------------------------------------------------------------------
  // Fires the trigger unless it is the one fired last.
  virtual void PlayAnim(const std::string& anim);

  // ---- carried stack -------------------------------------------------------------------
  // Takes the item into the first free slot with a 0.2 s arc; the callback runs when it
  // has landed. Without a free slot the item goes back to its pool and the callback runs
  // at once (as it does for no item).
  virtual void PushItem(ItemBase* item, Callback callback);
  // The topmost item of the type that is not in flight, taken out; nullptr if none.
  virtual ItemBase* PopItem(ItemType iType);

  // ---- locations in contact ------------------------------------------------------------
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
  virtual void UpdateLocationAction() {}
  virtual void RemoveLocation(LocationBase* location);

  virtual void PlayAnimMove();  // "move", or "moveCarry" while carrying
  virtual void PlayAnimIdle();  // "idle", or "idleCarry" while carrying

  // ---- stack queries and plain changes -------------------------------------------------
  bool IsFullStack() const;  // occupied slots (flights included) >= curentMax
  bool IsEmpty() const;      // no slot occupied (flights included)
  int GetIndexEmpty() const;  // the first free slot, -1 if none
  void PushItem(ItemBase* item, int index);  // stores the item in the slot, nothing else
  ItemBase* PopItem();       // the topmost item not in flight, taken out; nullptr if none
  void SortItem();           // closes gaps: occupied slots form a run from index 0

  // Sets the animator's playback rate (the rate stays for later clips).
  void SetAnimSpeed(float rate);

protected:
  // The top item at rest, of the type (ItemType::ALL: any type), taken out of its slot.
  ItemBase* TakeTop(ItemType iType, bool anyType);
};

}  // namespace sf

// The fields every character's template may set, for the registration of each family
// (the registering file includes Animator.h and CharacterMover.h):
//   REGISTER_COMPONENT(PlayerMineController, SF_PLAYER_BASE_FIELDS, FIELD(transUIMax));
#define SF_PLAYER_BASE_FIELDS                                                                  \
  FIELD(charactor), FIELD(animator), FIELD(timeRequest, Between(0.01, 60)), FIELD(humanType),   \
      FIELD(positions), FIELD(animIdleTrigger), FIELD(animMoveTrigger), FIELD(animIdleCarryTrigger), \
      FIELD(animMoveCarryTrigger), FIELD(speedStart, Between(0, 100)), FIELD(stackStart, Between(0, 1000)), \
      FIELD(speedBonusWithUpdate, Between(0, 100)), FIELD(speedBonusWithBooter, Between(0, 100)),  \
      FIELD(objFxBooster)
