#pragma once
// LocationMachine: a production machine. Whenever its output has room and every input
// stack holds an item at rest, it takes one item from each input, works for timeMaking
// seconds and puts one product into its output. A field has no inputs and grows its
// product from nothing. Upgradable machines take their speed and stack levels from the
// player's profile and reload them whenever any machine is upgraded; the machine
// booster shortens the working time.

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/floor/ItemPosition.h"
#include "game/floor/LocationBase.h"

namespace sf {

class Animator;
class UILocation;

class LocationMachine : public LocationBase {
public:
  SF_COMPONENT(LocationMachine)

  std::vector<ItemPosition> materials;  // input stacks, one per material type; may be empty
  ItemPosition product;                 // the output stack; its itemType is the product
  Ref<Animator> machineAnim;            // optional; triggers "work" and "idle"
  Ref<UILocation> uiLocation;           // optional panel with the input counts
  Ref<Transform> posMachine;            // where inputs go in and products come out
  bool keepMaterial = false;            // consumed inputs stay visible until the product is made
  float timeMaking = 0;                 // seconds one product takes now
  Ref<Transform> posProductCenter;      // optional: the output side
  Ref<Transform> posMaterialCenter;     // optional: the input side
  bool isCheckPushPop = false;          // the player unloads only nearer the output side
  bool isUpdate = false;                // upgradable: has a slot in the map's machine upgrades
  int indexUpdate = 0;                  // that slot [Limit: 0..1000]
  int stackStart = 4;                   // output places at level 0 [Limit: 0..1000]
  int stackBonusWithEveryTimeUpdate = 2;  // places added per stack level [Limit: 0..1000]
  float timeMakingWithEveryTimeProductStart = 5.0f;  // seconds per product at level 0 [Limit: 0.01..3600]
  float timeBonusWithEveryTimeUpdate = 0.5f;         // seconds saved per speed level [Limit: 0..3600]
  float timeBonusWithBooster = 1.0f;                 // seconds saved while boosted [Limit: 0..3600]
  Ref<GameObject> objFxBooster;         // optional; shown while the booster speeds it
  float timeMakingUpdate = 0;           // seconds per product from the speed level
  RoutineHandle ieWaitMakeProduct;      // the running production routine

  static constexpr float kMaterialInSeconds = 0.15f;
  static constexpr float kProductOutSeconds = 0.25f;
  static constexpr float kMaterialPushSeconds = 0.25f;
  static constexpr float kPanelScaleUp = 1.4f;  // panel size while the player is here

  // ---- engine steps --------------------------------------------------------------------
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  // ---- trading -------------------------------------------------------------------------
  ItemBase* PopItem() override;
  void PushItem(ItemBase* item) override;
  std::vector<ItemType> GetNeedItems() override;
  std::vector<ItemNeed> GetNeedMaterials() override;
  std::vector<ItemBase*> GetProductItems() override;
  std::vector<ItemType> GetProductItemTypes() override;
  int MaxProductCanMake() override;
  void CapetScale(bool scaleUp) override;

  // ---- own operations ------------------------------------------------------------------
  bool IsHaveProduct() const { return product.IsHaveItem(); }
  // True when one of output slots 0 .. maxProduct - 1 is empty.
  bool IsProductHaveSlotBlank(int maxProduct) const;
  // Starts the production routine unless one runs; the routine decides what it can make.
  void MakeProduct();
  // Making time and capacities from the template and, when upgradable, the profile.
  void LoadStats();
  void UnlockMachineInData();
  virtual void CheckBonusSpeedBooter();
  // Share of the current product's making time that has passed (0..1); 0 while idle.
  float MakingProgress() const;

private:
  Routine ProduceRoutine();
  bool IsEveryInputReady() const;
  void MakeProductDone();
  void ShowCount(const ItemPosition& stack);
  double makingStartedAt = -1;  // game time the current product started, -1 when idle
  float makingSeconds = 0;      // its making time
  glm::vec3 panelRestScale{1.0f};
  bool isPanelScaleKnown = false;
};

}  // namespace sf
