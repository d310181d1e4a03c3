#include "game/ui/UIPhoneOrder.h"

#include <algorithm>

#include <spdlog/fmt/fmt.h>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameData.h"
#include "game/floor/GamePlayController.h"
#include "game/floor/LocationCar.h"
#include "game/ui/ElementPhoneOrder.h"

namespace sf {

REGISTER_COMPONENT(UIPhoneOrder, FIELD(isPlaySfxClose), FIELD(mainView), FIELD(isLoadFromResources), FIELD(isBackable),
                   FIELD(isPoolingWhenClose), FIELD(isPlayAnimationClose), FIELD(controller), FIELD(btClose),
                   FIELD(btClose2), FIELD(txtTimeCountDown), FIELD(prefabElement), FIELD(transParent),
                   FIELD(objBtDisable), FIELD(btCollect), FIELD(txtReceive));

void UIPhoneOrder::Awake() {
  if (btClose) btClose->AddListener([this] { Close(); });
  if (btClose2) btClose2->AddListener([this] { Close(); });
  if (btCollect) btCollect->AddListener([this] { Collect(); });
}

void UIPhoneOrder::Listen(bool isListening) {
  if (EventDispatcher::IsNull()) return;
  EventDispatcher* bus = EventDispatcher::Instance();
  if (isListening) {
    vanGone = EventListener(this, &UIPhoneOrder::OnVanGone);
    bus->RegisterListener(EventID::DISABLE_PHONE_CAR, vanGone);
  } else if (vanGone) {
    bus->RemoveListener(EventID::DISABLE_PHONE_CAR, vanGone);
    vanGone = EventListener();
  }
}

void UIPhoneOrder::OnEnable() {
  isClosing = false;
  Listen(true);
  ShowVan();
}

void UIPhoneOrder::OnDisable() { Listen(false); }

void UIPhoneOrder::ShowVan() {
  GamePlayController* map = GamePlayController::Live();
  LocationCar* van = map ? map->GetLocationCar() : nullptr;
  locationCar = van;
  for (Ref<ElementPhoneOrder>& line : listElementPhoneCar)
    if (line) Destroy(line->gameObject());
  listElementPhoneCar.clear();
  if (!van || van->IsLeaving()) {
    // Nothing waits any more (the van was collected or left): nothing to show or pay.
    isCountDown = false;
    Close();
    return;
  }
  float y = 0;
  for (const TaskShoping& task : van->taskWorks) {
    GameObject* copy = Instantiate(prefabElement, transParent ? transParent->gameObject() : nullptr);
    auto* line = copy ? copy->GetComponent<ElementPhoneOrder>() : nullptr;
    if (!line) {
      if (copy) Destroy(copy);
      continue;
    }
    copy->SetActive(true);
    if (auto* rect = copy->GetComponent<RectTransform>()) {
      rect->anchoredPosition.y = -y;
      y += rect->sizeDelta.y + kLineSpacing;
    }
    line->SetLayout(task, van->Loaded(task.idItem));
    listElementPhoneCar.emplace_back(line);
  }
  moneyCollect = van->money;
  if (txtReceive) txtReceive->text = std::to_string(moneyCollect);
  const bool isDone = std::all_of(listElementPhoneCar.begin(), listElementPhoneCar.end(),
                                  [](const Ref<ElementPhoneOrder>& l) { return !l || l->isDone; });
  isShownComplete = isDone;
  if (btCollect) btCollect->gameObject()->SetActive(isDone);
  if (objBtDisable) objBtDisable->SetActive(!isDone);
  timeRemain = van->timeRemain;
  timeCountTemp = 0;
  isCountDown = true;
  WriteTime();
}

void UIPhoneOrder::WriteTime() {
  if (!txtTimeCountDown) return;
  const int total = std::max(0, static_cast<int>(timeRemain));
  txtTimeCountDown->text = fmt::format(fmt::runtime(strTimeFormat), (total / 60) % 60, total % 60);
}

void UIPhoneOrder::Update() {
  // The van completed while the screen stood open (it asks for it once more): show the
  // Collect now.
  if (LocationCar* van = locationCar.Get(); van && !isClosing && !isShownComplete && van->IsComplete() &&
                                            !van->IsLeaving())
    ShowVan();
  if (!isCountDown) return;
  timeCountTemp += Time::deltaTime;
  if (timeCountTemp < 1.0f) return;
  timeCountTemp = 0;
  timeRemain -= 1;
  if (timeRemain <= 0) {
    isCountDown = false;
    Close();
    return;
  }
  WriteTime();
}

void UIPhoneOrder::Collect() {
  if (isClosing) return;
  LocationCar* van = locationCar.Get();
  // The van pays once: a press while it is already leaving finishes nothing.
  if (van && van->CarFinishTask()) GameData::Instance()->UpdateMoney(moneyCollect);
  Close();
}

void UIPhoneOrder::Close() {
  if (isClosing) return;
  isClosing = true;
  isCountDown = false;
  Listen(false);
  BaseUI::Close();
}

}  // namespace sf
