#include "game/floor/LocationMachine.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tween.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameConfig.h"
#include "game/core/GameData.h"
#include "game/services/SoundController.h"
#include "game/floor/ItemBase.h"
#include "game/floor/ItemController.h"
#include "game/ui/UILocation.h"

namespace sf {

REGISTER_COMPONENT(LocationMachine, FIELD(_locationType), FIELD(goCarpet), FIELD(listTransQueue), FIELD(materials),
                   FIELD(product), FIELD(machineAnim), FIELD(uiLocation), FIELD(posMachine), FIELD(keepMaterial),
                   FIELD(posProductCenter), FIELD(posMaterialCenter), FIELD(isCheckPushPop), FIELD(isUpdate),
                   FIELD(indexUpdate, Between(0, 1000)), FIELD(stackStart, Between(0, 1000)),
                   FIELD(stackBonusWithEveryTimeUpdate, Between(0, 1000)),
                   FIELD(timeMakingWithEveryTimeProductStart, Between(0.01, 3600)),
                   FIELD(timeBonusWithEveryTimeUpdate, Between(0, 3600)),
                   FIELD(timeBonusWithBooster, Between(0, 3600)), FIELD(objFxBooster));

namespace {

// Null means the product has no start sound, and MakeProduct then stays silent.
const char* StartSound(ItemType productType) {
  switch (productType) {
    case ItemType::THIT_HEO: return "sfx_pigStart";
    case ItemType::SUA: return "sfx_cowStart";
    case ItemType::TRUNG_GA: return "sfx_henStart";
    default: return nullptr;
  }
}

template <class T>
bool InRange(const std::vector<T>& list, int index) {
  return index >= 0 && static_cast<size_t>(index) < list.size();
}

}  // namespace

// ---- engine steps -----------------------------------------------------------------------

void LocationMachine::Start() {
  if (ItemController* controller = ItemController::Live()) controller->InitItemPool(product.itemType);
  for (ItemPosition& input : materials) input.Init();
  product.Init();
  if (uiLocation) uiLocation->LoadItem(materials);
}

void LocationMachine::OnEnable() {
  // Stats come first, since the capacities they set belong to the stacks that production fills.
  LoadStats();
  MakeProduct();
  if (isUpdate) {
    // Unlocking reloads the stats, and the listener then keeps them current after later upgrades.
    // OnDisable removes the listener under the same isUpdate condition, so isUpdate must not
    // change while the machine is enabled.
    UnlockMachineInData();
    EventDispatcher::Instance()->RegisterListener(EventID::UPDATE_MACHINE,
                                                  EventListener(this, &LocationMachine::LoadStats));
  }
  AddProcessOpenMap();
}

void LocationMachine::OnDisable() {
  ieWaitMakeProduct.Stop();
  if (isUpdate && !EventDispatcher::IsNull())
    EventDispatcher::Instance()->RemoveListener(EventID::UPDATE_MACHINE,
                                                EventListener(this, &LocationMachine::LoadStats));
}

void LocationMachine::Update() { CheckBonusSpeedBooter(); }

void LocationMachine::OnTriggerEnter(Collider& other) {
  LocationBase::OnTriggerEnter(other);
  if (!other.CompareTag(GameConfig::TAG_PLAYER) || !uiLocation) return;
  Transform* panel = uiLocation->transform();
  // The resting size is read once, at the first entry. Reading it again while the panel is still
  // shrinking would make it creep up: from a rest of 1, a re-entry at 1.2 would aim for 1.68
  // instead of 1.4.
  if (!isPanelScaleKnown) {
    panelRestScale = panel->localScale();
    isPanelScaleKnown = true;
  }
  // Ends a shrink still running from the last exit, so that two tweens do not pull at the scale
  // together.
  Tween::KillAll(panel->gameObject());
  Tween::Scale(panel, glm::vec3(panelRestScale.x * kPanelScaleUp, panelRestScale.y * kPanelScaleUp, panelRestScale.z),
               kCarpetSeconds);
}

void LocationMachine::OnTriggerExit(Collider& other) {
  LocationBase::OnTriggerExit(other);
  if (!other.CompareTag(GameConfig::TAG_PLAYER) || !uiLocation) return;
  Transform* panel = uiLocation->transform();
  if (!isPanelScaleKnown) return;  // never swollen
  Tween::KillAll(panel->gameObject());
  Tween::Scale(panel, panelRestScale, kCarpetSeconds);
}

// ---- levels -----------------------------------------------------------------------------

void LocationMachine::LoadStats() {
  // Level 0 values go in first, so a machine that is not upgradable, or a profile without an entry
  // for this map, still ends with usable numbers.
  timeMaking = timeMakingWithEveryTimeProductStart;
  timeMakingUpdate = timeMakingWithEveryTimeProductStart;
  product.curentMax = stackStart;
  for (ItemPosition& input : materials) input.curentMax = product.curentMax;
  if (!isUpdate) return;
  const int m = GameData::userData.mapCurrent;
  const auto& maps = GameData::userData.dataUpgradeMaps;
  if (!InRange(maps, m)) return;
  const MapDataUpgradeSave& levels = maps[static_cast<size_t>(m)];
  // A level list too short for this slot counts as level 0. With the default fields, stack level 3
  // gives 4 + 3 * 2 = 10 places and speed level 2 gives 5.0 - 0.5 * 2 = 4.0 seconds. Each input
  // gets the same capacity as the output.
  const int s = InRange(levels.levelStackMachines, indexUpdate) ? levels.levelStackMachines[size_t(indexUpdate)] : 0;
  const int v = InRange(levels.levelSpeedMachines, indexUpdate) ? levels.levelSpeedMachines[size_t(indexUpdate)] : 0;
  timeMakingUpdate = timeMakingWithEveryTimeProductStart - timeBonusWithEveryTimeUpdate * static_cast<float>(v);
  timeMaking = timeMakingUpdate;
  product.curentMax = stackStart + s * stackBonusWithEveryTimeUpdate;
  for (ItemPosition& input : materials) input.curentMax = product.curentMax;
}

void LocationMachine::UnlockMachineInData() {
  if (GameData* data = GameData::Live())
    data->UnlockUpdateMachine(GameData::userData.mapCurrent, indexUpdate);
  LoadStats();
}

void LocationMachine::CheckBonusSpeedBooter() {
  const bool isBoosted = isUpdate && GameData::userData.timeBonusSpeedMachine > 0;
  // Worked out from timeMakingUpdate each frame, not from timeMaking itself, so the bonus is taken
  // once and does not pile up: 4.0 seconds stay at 3.0 for the whole boost.
  if (isBoosted) timeMaking = timeMakingUpdate - timeBonusWithBooster;
  else if (isUpdate) timeMaking = timeMakingUpdate;
  if (GameObject* fx = objFxBooster.Get(); fx && fx->activeSelf() != isBoosted) fx->SetActive(isBoosted);
}

// ---- production -------------------------------------------------------------------------

bool LocationMachine::IsEveryInputReady() const {
  // With no inputs the loop finds nothing missing, so a field counts as ready.
  for (const ItemPosition& input : materials)
    if (!input.IsHaveItem()) return false;
  return true;
}

void LocationMachine::MakeProduct() {
  if (ieWaitMakeProduct.isRunning()) return;
  if (!gameObject()->activeInHierarchy()) return;  // a machine switched off makes nothing
  if (!materials.empty() && !product.IsFullStack() && IsEveryInputReady()) {
    if (const char* sound = StartSound(product.itemType))
      if (SoundController* sounds = SoundController::Live()) sounds->PlaySound3D(sound, transform()->position());
  }
  ieWaitMakeProduct.Start(this, ProduceRoutine());
}

Routine LocationMachine::ProduceRoutine() {
  // Waiting a frame lets the stack changes of the current frame finish before they are judged.
  co_await NextFrame();
  for (;;) {
    if (product.IsFullStack() || (!materials.empty() && !IsEveryInputReady())) co_return;
    co_await NextFrame();
    std::vector<Ref<ItemBase>> kept;
    for (ItemPosition& input : materials) {
      ItemBase* item = input.PopItem();
      ShowCount(input);
      // The readiness check is a frame old by now, so an empty result is tolerated and that input
      // is skipped.
      if (!item) continue;
      // Each consumed item is given back in one place only: on landing in the machine, or, with
      // keepMaterial, after the working time through this list.
      if (keepMaterial) kept.emplace_back(item);
      Ref<ItemBase> ref(item);
      const bool isGivenBack = !keepMaterial;
      item->MoveNormal(
          posMachine.Get(), item->transform()->position(), glm::vec3(0.0f), glm::vec3(0.0f), kMaterialInSeconds,
          [ref, isGivenBack] {
            if (ref && isGivenBack) ref->GiveBack();
          },
          Ease::InSine);
    }
    if (machineAnim) machineAnim->SetTrigger("work");
    makingStartedAt = Time::time;
    // Update may change timeMaking during the wait, so the length this product started with is
    // kept for MakingProgress.
    makingSeconds = timeMaking;
    co_await WaitSeconds(timeMaking);
    makingStartedAt = -1;
    if (machineAnim) machineAnim->SetTrigger("idle");
    for (Ref<ItemBase>& item : kept)
      if (item) item->GiveBack();
    kept.clear();
    MakeProductDone();
  }
}

float LocationMachine::MakingProgress() const {
  // OnDisable can stop the routine in mid-work and leave makingStartedAt set, so the routine must
  // also be running. Three seconds into a four second product gives 0.75, and a time of zero or
  // less counts as finished.
  if (makingStartedAt < 0 || !ieWaitMakeProduct.isRunning()) return 0.0f;
  if (makingSeconds <= 0) return 1.0f;
  return std::clamp(static_cast<float>((Time::time - makingStartedAt) / makingSeconds), 0.0f, 1.0f);
}

void LocationMachine::MakeProductDone() {
  ItemController* controller = ItemController::Live();
  if (!controller) return;
  ItemBase* item = controller->BorrowItem(product.itemType);
  if (!item) return;
  const int k = product.GetIndexEmpty();
  Transform* anchor = product.Anchor(k);
  if (!anchor) {
    // More capacity than anchors: a machine template fault, the product has nowhere to go.
    Log::Warning("{}: product slot {} has no anchor", name(), k);
    item->GiveBack();
    return;
  }
  product.PushItem(item, k);
  const glm::vec3 from = posMachine ? posMachine->position() : transform()->position();
  item->MoveNormal(anchor, from, glm::vec3(0.0f), glm::vec3(0.0f), kProductOutSeconds, nullptr, Ease::InSine);
}

void LocationMachine::ShowCount(const ItemPosition& stack) {
  if (uiLocation) uiLocation->SetNumber(stack.itemType, stack.CountItem(), stack.curentMax);
}

// ---- trading ----------------------------------------------------------------------------

ItemBase* LocationMachine::PopItem() {
  ItemBase* item = product.PopItem();
  // The item taken may have freed a place in a full output, which is what ended the routine, so
  // production is tried again.
  MakeProduct();
  return item;
}

void LocationMachine::PushItem(ItemBase* item) {
  if (!item || materials.empty()) return;
  auto input = std::find_if(materials.begin(), materials.end(),
                            [&](const ItemPosition& s) { return s.itemType == item->_itemType; });
  // An item no input takes is left untouched with the caller, so callers should offer only the
  // types GetNeedItems lists. An item of a known type that finds no free place goes back to the
  // pool instead.
  if (input == materials.end()) return;
  const int k = input->GetIndexEmpty();
  Transform* anchor = input->Anchor(k);
  if (k < 0 || !anchor) {
    item->GiveBack();
    return;
  }
  input->PushItem(item, k);
  ShowCount(*input);
  // The landing callback may run after the machine is destroyed, hence the Ref. Production is
  // tried on landing because only an item at rest counts as input.
  Ref<LocationMachine> self(this);
  item->MoveParabolGlobal(
      anchor, item->transform()->position(), kMaterialPushSeconds,
      [self] {
        if (self) self->MakeProduct();
      },
      Ease::InSine);
}

std::vector<ItemType> LocationMachine::GetNeedItems() {
  std::vector<ItemType> need;
  for (const ItemPosition& input : materials)
    if (!input.IsFullStack()) need.push_back(input.itemType);
  return need;
}

std::vector<ItemNeed> LocationMachine::GetNeedMaterials() {
  std::vector<ItemNeed> need;
  for (const ItemPosition& input : materials)
    if (input.IsHaveSlotBlank()) need.push_back({input.itemType, input.curentMax - input.CountItem()});
  return need;
}

std::vector<ItemBase*> LocationMachine::GetProductItems() {
  std::vector<ItemBase*> out;
  for (const Ref<ItemBase>& item : product.items)
    if (item && !item->isMoving) out.push_back(item.Get());
  return out;
}

std::vector<ItemType> LocationMachine::GetProductItemTypes() { return {product.itemType}; }

int LocationMachine::MaxProductCanMake() {
  // A field answers with the products lying ready. Other machines are bound by their scarcest
  // input, so stacks of 3 and 5 give 3; room in the output is not considered.
  if (materials.empty()) return product.IsHaveItem() ? product.CountItem() : 0;
  int least = materials.front().CountItem();
  for (const ItemPosition& input : materials) {
    least = std::min(least, input.CountItem());
    if (least == 0) break;
  }
  return least;
}

bool LocationMachine::IsProductHaveSlotBlank(int maxProduct) const {
  for (int k = 0; k < maxProduct; ++k) {
    // Slots past the end of the list do not count as blank, and a maxProduct of zero or less
    // answers false.
    if (static_cast<size_t>(k) >= product.items.size()) {
      Log::Debug("Bug machine maxproduct gget");
      continue;
    }
    if (!product.items[static_cast<size_t>(k)]) return true;
  }
  return false;
}

void LocationMachine::CapetScale(bool scaleUp) {
  LocationBase::CapetScale(scaleUp);
  if (uiLocation) uiLocation->UIScale(scaleUp);
}

}  // namespace sf
