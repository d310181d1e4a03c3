#include "game/floor/LocationCar.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tween.h"
#include "game/characters/CameraFollow.h"
#include "game/characters/PlayerMineController.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameConfig.h"
#include "game/core/ScreenHooks.h"
#include "game/floor/GamePlayController.h"
#include "game/floor/ItemBase.h"
#include "game/floor/ItemController.h"
#include "game/services/SoundController.h"
#include "game/services/VibrationController.h"
#include "game/ui/UILocation.h"

namespace sf {

REGISTER_COMPONENT(LocationCar, FIELD(_locationType), FIELD(goCarpet), FIELD(listTransQueue), FIELD(locationAnim),
                   FIELD(carAnim), FIELD(boxColider), FIELD(positions), FIELD(yRange, Between(0, 10)),
                   FIELD(uiLocation), FIELD(goTarget));

namespace {

void Fire(Animator* animator, std::string_view trigger) {
  if (animator && animator->gameObject()->activeInHierarchy()) animator->SetTrigger(trigger);
}

}  // namespace

// ---- the order ---------------------------------------------------------------------------

void LocationCar::InitLocationCar(const std::vector<TaskSave>& tasks, int price, int second, bool zoom) {
  current = 0;
  money = price;
  timeRemain = static_cast<float>(second);
  taskWorks.clear();
  taskWoksDoing.clear();
  items.clear();
  isLeaving = false;
  leaveStep.Kill();
  for (const TaskSave& t : tasks) {
    const auto type = static_cast<ItemType>(t.idItem);
    taskWorks.push_back(TaskShoping{type, t.max});
    taskWoksDoing[type] = 0;
  }
  if (uiLocation) {
    uiLocation->LoadItem(taskWorks);
    // A line that orders nothing is complete from the start and shows no row.
    for (const TaskShoping& line : taskWorks)
      if (line.quantity <= 0) uiLocation->HideItem(line.idItem);
  }
  ItemController* pools = ItemController::Live();
  for (const TaskSave& t : tasks)
    for (int k = 0; k < t.current && pools; ++k) {
      ItemBase* item = pools->BorrowItem(static_cast<ItemType>(t.idItem));
      if (!item) break;
      item->transform()->SetPosition(transform()->position());
      PushItem(item);
    }
  if (zoom) {
    GamePlayController* map = GamePlayController::Live();
    CameraFollow* camera = map ? map->cameraFollow.Get() : nullptr;
    if (camera && goTarget) camera->ZoomInToTarget({goTarget->transform()}, kZoomDelaySeconds);
    else Log::Debug("Bug zoom in");
  }
  EventDispatcher::Instance()->PostEvent(EventID::ACTIVE_PHONE_CAR, this);
}

const TaskShoping* LocationCar::Line(ItemType type) const {
  for (const TaskShoping& line : taskWorks)
    if (line.idItem == type) return &line;
  return nullptr;
}

int LocationCar::Loaded(ItemType type) const {
  const auto found = taskWoksDoing.find(type);
  return found == taskWoksDoing.end() ? 0 : found->second;
}

bool LocationCar::IsComplete() const {
  return std::all_of(taskWorks.begin(), taskWorks.end(),
                     [this](const TaskShoping& line) { return Loaded(line.idItem) >= line.quantity; });
}

void LocationCar::PushItem(ItemBase* item) {
  if (!item || isLeaving) return;
  const TaskShoping* line = Line(item->_itemType);
  if (!line) return;  // not ordered: the van takes nothing it did not ask for
  items.emplace_back(item);
  const int loaded = ++taskWoksDoing[line->idItem];
  if (uiLocation) {
    if (loaded < line->quantity) {
      uiLocation->SetNumber(line->idItem, loaded, line->quantity);
    } else {
      uiLocation->HideItem(line->idItem);
      if (uiLocation->goItemContent && !uiLocation->goItemContent->activeSelf()) OpenPhoneOrder();
    }
  } else if (IsComplete()) {
    OpenPhoneOrder();
  }
  if (!positions.empty()) {
    const int places = static_cast<int>(positions.size());
    const int k = current % places;
    const int layer = current / places;
    item->MoveParabol(positions[size_t(k)].Get(), item->transform()->position(),
                      glm::vec3(0.0f, yRange * static_cast<float>(layer), 0.0f), glm::vec3(0.0f), kCargoSeconds, {},
                      Ease::InSine);
  }
  ++current;
}

std::vector<ItemType> LocationCar::GetNeedItems() {
  std::vector<ItemType> need;
  if (isLeaving) return need;
  for (const TaskShoping& line : taskWorks)
    if (Loaded(line.idItem) < line.quantity) need.push_back(line.idItem);
  return need;
}

std::vector<TaskSave> LocationCar::GetTaskSave() const {
  std::vector<TaskSave> out;
  for (const TaskShoping& line : taskWorks)
    out.push_back(TaskSave{static_cast<int>(line.idItem), line.quantity, Loaded(line.idItem)});
  return out;
}

bool LocationCar::IsOrderValid(const std::vector<TaskSave>& tasks, std::string& why) {
  std::vector<int> seen;
  for (const TaskSave& t : tasks) {
    const auto type = static_cast<ItemType>(t.idItem);
    if (EnumName(type).empty() || t.idItem < static_cast<int>(ItemType::KHOAI_TAY)) {
      why = "goods " + std::to_string(t.idItem) + " are not goods a van orders";
      return false;
    }
    if (t.max < 0 || t.max > kMaxLineQuantity) {
      why = EnumToString(type) + " is ordered " + std::to_string(t.max) + " times (0 to " +
            std::to_string(kMaxLineQuantity) + " can be)";
      return false;
    }
    if (t.current < 0 || t.current > t.max) {
      why = EnumToString(type) + " has " + std::to_string(t.current) + " loaded of " + std::to_string(t.max);
      return false;
    }
    if (std::find(seen.begin(), seen.end(), t.idItem) != seen.end()) {
      why = EnumToString(type) + " is ordered twice";
      return false;
    }
    seen.push_back(t.idItem);
  }
  return true;
}

bool LocationCar::CarFinishTask() {
  if (isLeaving || !gameObject()->activeInHierarchy()) return false;
  Fire(carAnim.Get(), "close");
  if (SoundController* sounds = SoundController::Live()) sounds->PlaySound("sfx_cashIn");
  if (VibrationController* v = VibrationController::Live()) v->VibrateOne();
  Leave();
  return true;
}

void LocationCar::Leave() {
  isLeaving = true;
  if (boxColider) boxColider->SetEnabled(false);
  if (GamePlayController* map = GamePlayController::Live())
    if (PlayerMineController* player = map->playerMine.Get()) player->RemoveLocation(this);
  leaveStep = Tween::DelayedCall(gameObject(), kLeaveSeconds, [this] {
    Fire(locationAnim.Get(), "end");
    for (Ref<ItemBase>& item : items)
      if (item && item->isUsing) item->GiveBack();
    items.clear();
    if (GamePlayController* map = GamePlayController::Live()) map->CarFinishTask();
    leaveStep = Tween::DelayedCall(gameObject(), kLeaveSeconds, [this] { gameObject()->SetActive(false); });
  });
}

void LocationCar::OpenPhoneOrder() { ScreenHooks::open(kPhoneOrderKey); }

// ---- engine steps ------------------------------------------------------------------------

void LocationCar::OnEnable() {
  if (boxColider) boxColider->SetEnabled(true);
}

void LocationCar::OnDisable() {
  if (uiLocation) Tween::KillAll(uiLocation->gameObject());
  leaveStep.Kill();
  Tween::KillAll(gameObject());
  if (!EventDispatcher::IsNull()) EventDispatcher::Instance()->PostEvent(EventID::DISABLE_PHONE_CAR, this);
}

void LocationCar::Update() {
  timeRemain -= Time::deltaTime;
  if (timeRemain > 0 || isLeaving) return;
  // Out of time and not collected: the van drives off unpaid, taking what was loaded,
  // and the next one is timed as after a collection.
  Log::Info("{}: the van's time ran out before its order was collected; it leaves unpaid", name());
  Fire(carAnim.Get(), "close");
  Leave();
}

void LocationCar::OnTriggerEnter(Collider& other) {
  LocationBase::OnTriggerEnter(other);
  if (!other.CompareTag(GameConfig::TAG_PLAYER) || isLeaving) return;
  if (uiLocation) {
    Transform* panel = uiLocation->transform();
    if (!isPanelScaleKnown) {
      panelRestScale = panel->localScale();
      isPanelScaleKnown = true;
    }
    Tween::KillAll(panel->gameObject());
    Tween::Scale(panel, panelRestScale * kPanelUp, kPanelSeconds);
  }
  Fire(carAnim.Get(), "open");
  const std::vector<ItemType> need = GetNeedItems();
  auto* player = other.gameObject()->GetComponentInParent<PlayerMineController>();
  if (!player || !player->IsHaveItem(need)) OpenPhoneOrder();
}

void LocationCar::OnTriggerExit(Collider& other) {
  LocationBase::OnTriggerExit(other);
  if (!other.CompareTag(GameConfig::TAG_PLAYER)) return;
  if (uiLocation && isPanelScaleKnown) {
    Tween::KillAll(uiLocation->gameObject());
    uiLocation->transform()->SetLocalScale(panelRestScale);
  }
  Fire(carAnim.Get(), "close");
  ScreenHooks::close(kPhoneOrderKey);
}

}  // namespace sf
