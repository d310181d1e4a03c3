#include "game/ui/ElementUpgradeSlot.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameConfig.h"
#include "game/core/GameData.h"
#include "game/services/MediationAds.h"
#include "game/ui/UIIcons.h"
#include "game/ui/UIManager.h"

namespace sf {

namespace {
void SetShown(const Ref<Button>& b, bool on) {
  if (b) b->gameObject()->SetActive(on);
}
void SetShown(const Ref<GameObject>& g, bool on) {
  if (g) g->SetActive(on);
}
void SetText(const Ref<Text>& t, std::string value) {
  if (t) t->text = std::move(value);
}
void Affordable(const Ref<Button>& money, int cost) {
  if (money) money->interactable = GameData::userData.money >= cost;
}
constexpr float kPulseScale = 1.35f;
constexpr float kPulseSeconds = 0.15f;  // up, and the same back
}  // namespace

void ElementUpgradeSlot::Pulse(const Ref<Text>& level) {
  Text* text = level.Get();
  if (!text) return;
  Transform* shown = text->transform();
  Tween::KillAll(text->gameObject());
  shown->SetLocalScale(glm::vec3(1.0f));
  Ref<Transform> back(shown);
  Tween::Scale(shown, glm::vec3(kPulseScale, kPulseScale, 1.0f), kPulseSeconds)
      .SetEase(Ease::OutQuad)
      .OnComplete([back] {
        if (back) Tween::Scale(back.Get(), glm::vec3(1.0f), kPulseSeconds).SetEase(Ease::InQuad);
      });
}

// Replaces the first "{0}" only: "Stack-Lvl.{0}" with 3 becomes "Stack-Lvl.3", and a format
// without the mark comes back unchanged.
std::string ElementUpgradeSlot::LevelText(const std::string& format, int shownLevel) {
  std::string out = format;
  if (size_t at = out.find("{0}"); at != std::string::npos) out.replace(at, 3, std::to_string(shownLevel));
  return out;
}

void ElementUpgradeSlot::HideRow(const Ref<Button>& video, const Ref<Button>& money, const Ref<GameObject>& max) {
  SetShown(video, false);
  SetShown(money, false);
  SetShown(max, false);
}

int ElementUpgradeSlot::LayoutRow(const std::vector<CostUpgrade>& costs, int level, const Ref<Button>& video,
                                  const Ref<Button>& money, const Ref<Text>& price, const Ref<GameObject>& max) {
  if (level < 0 || level >= static_cast<int>(costs.size())) {
    SetShown(max, true);
    return 0;
  }
  const CostUpgrade& cost = costs[static_cast<size_t>(level)];
  if (cost.typeCost == TypeCostUpgrade::ADS) {
    SetShown(video, true);
    return 0;
  }
  // Only a money level costs anything (as the game state charges it); a free one says so.
  const int quantity = cost.typeCost == TypeCostUpgrade::MONEY ? cost.quantity : 0;
  SetShown(money, true);
  SetText(price, quantity <= 0 ? std::string(kFreeText) : std::to_string(quantity));
  Affordable(money, quantity);
  return quantity;
}

void ElementUpgradeSlot::Awake() {
  if (btUpdateMoneyStack) btUpdateMoneyStack->AddListener([this] { ClickMoneyStack(); });
  if (btUpdateVideoStack) btUpdateVideoStack->AddListener([this] { ClickVideoStack(); });
  if (btUpdateMoneySpeed) btUpdateMoneySpeed->AddListener([this] { ClickMoneySpeed(); });
  if (btUpdateVideoSpeed) btUpdateVideoSpeed->AddListener([this] { ClickVideoSpeed(); });
  // The listener stays connected for the row's whole life, so the lock state is tested at each
  // press; an open row ignores it.
  if (btInfo) btInfo->AddListener([this] {
    if (isLocked) UIManager::Instance()->ShowTooltips(kLockedHint, "MiddleCenter");
  });
}

// Keeps a copy of the data, so InitOpen can later restore the real name and icon over the
// placeholders set here.
void ElementUpgradeSlot::InitLock(const UpgradeData& data, int index) {
  dataStatic = data;
  indexData = index;
  isLocked = true;
  levelStackMax = static_cast<int>(data.listUpdateStack.size());
  levelSpeedMax = static_cast<int>(data.listUpdateSpeed.size());
  UIIcons::Show(iconMachine.Get(), data.iconLock);
  SetText(txtNameMachine, "???");
  SetText(txtInfoStack, "???");
  SetText(txtInfoSpeed, "???");
  HideRow(btUpdateVideoStack, btUpdateMoneyStack, objBtMaxStack);
  HideRow(btUpdateVideoSpeed, btUpdateMoneySpeed, objBtMaxSpeed);
}

void ElementUpgradeSlot::InitOpen(int stackLevel, int speedLevel) {
  // A level just bought pulses (the screen lays its rows out again after each purchase).
  if (shownStackLevel >= 0 && stackLevel > shownStackLevel) Pulse(txtInfoStack);
  if (shownSpeedLevel >= 0 && speedLevel > shownSpeedLevel) Pulse(txtInfoSpeed);
  shownStackLevel = stackLevel;
  shownSpeedLevel = speedLevel;
  levelStackCurrent = stackLevel;
  levelSpeedCurrent = speedLevel;
  isLocked = false;
  HideRow(btUpdateVideoStack, btUpdateMoneyStack, objBtMaxStack);
  HideRow(btUpdateVideoSpeed, btUpdateMoneySpeed, objBtMaxSpeed);
  UIIcons::Show(iconMachine.Get(), dataStatic.icon);
  SetText(txtNameMachine, dataStatic.name);
  SetText(txtInfoStack, LevelText(stackLevelStr, stackLevel + 1));
  SetText(txtInfoSpeed, LevelText(speedLevelStr, speedLevel + 1));
  costUpgradeStack = LayoutRow(dataStatic.listUpdateStack, stackLevel, btUpdateVideoStack, btUpdateMoneyStack,
                               txtPriceStack, objBtMaxStack);
  costUpgradeSpeed = LayoutRow(dataStatic.listUpdateSpeed, speedLevel, btUpdateVideoSpeed, btUpdateMoneySpeed,
                               txtPriceSpeed, objBtMaxSpeed);
}

// Uses the costs from the last InitOpen. Video and maximum rows have cost 0, which any balance
// that is not negative covers, but their money button is hidden anyway.
void ElementUpgradeSlot::RefreshAffordable() {
  Affordable(btUpdateMoneyStack, costUpgradeStack);
  Affordable(btUpdateMoneySpeed, costUpgradeSpeed);
}

void ElementUpgradeSlot::ClickMoneyStack() {
  if (GameData::userData.money < costUpgradeStack) return;
  RequestStack(levelStackCurrent);
}

void ElementUpgradeSlot::ClickMoneySpeed() {
  if (GameData::userData.money < costUpgradeSpeed) return;
  RequestSpeed(levelSpeedCurrent);
}

void ElementUpgradeSlot::ClickVideoStack() { WithVideo(&ElementUpgradeSlot::RequestStack, levelStackCurrent); }

void ElementUpgradeSlot::ClickVideoSpeed() { WithVideo(&ElementUpgradeSlot::RequestSpeed, levelSpeedCurrent); }

// Shared by both video buttons. The member pointer names a virtual method, so the call reaches the
// subclass's override. The level is captured at the click, so a layout change during the video
// does not alter which upgrade is requested.
void ElementUpgradeSlot::WithVideo(void (ElementUpgradeSlot::*request)(int), int levelCurrent) {
  Ref<ElementUpgradeSlot> self(this);
  MediationAds::Instance()->ShowRewardedVideoAd(GameConfig::USER_UPGRADE, [self, request, levelCurrent](ShowResultADS r) {
    if (r == ShowResultADS::Finished) {
      // The slot may have been destroyed while the video played; the reward request is then
      // dropped.
      if (ElementUpgradeSlot* slot = self.Get()) (slot->*request)(levelCurrent);
      return;
    }
    UIManager::Instance()->ShowNotice(GameConfig::ERROR_VIDEO, PopupNoticeType::YesNo, true, "Notice", "Confirm",
                                      "Cancel");
  });
}

}  // namespace sf
