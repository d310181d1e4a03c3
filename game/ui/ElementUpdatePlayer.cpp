#include "game/ui/ElementUpdatePlayer.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/GameConfig.h"
#include "game/core/GameData.h"
#include "game/services/MediationAds.h"
#include "game/ui/ElementUpgradeSlot.h"
#include "game/ui/UIManager.h"

namespace sf {

REGISTER_COMPONENT(ElementUpdatePlayer, FIELD(txtInfoStack), FIELD(objBtMaxStack), FIELD(btUpdateVideoStack),
                   FIELD(btUpdateMoneyStack), FIELD(txtPriceStack));

void ElementUpdatePlayer::Awake() {
  if (btUpdateMoneyStack) btUpdateMoneyStack->AddListener([this] { ClickMoneyStack(); });
  if (btUpdateVideoStack) btUpdateVideoStack->AddListener([this] { ClickVideoStack(); });
}

void ElementUpdatePlayer::OnEnable() {
  Setup();
  Layout();
}

// Runs once per component and copies only the first player record. Without one the cost list stays
// empty, and Layout then shows the maximum marker for any level.
void ElementUpdatePlayer::Setup() {
  if (isInit) return;
  isInit = true;
  const auto& players = GameData::staticData.playerDataStatics;
  if (players && !players->empty()) dataStatic = players->front();
  levelStackMax = static_cast<int>(dataStatic.listUpdateStack.size());
}

void ElementUpdatePlayer::Layout() {
  levelStackCurrent = GameData::userData.levelStack;
  // Everything is hidden first because LayoutRow only switches parts on; otherwise the previous
  // offer would remain beside the new one.
  ElementUpgradeSlot::HideRow(btUpdateVideoStack, btUpdateMoneyStack, objBtMaxStack);
  if (txtInfoStack) txtInfoStack->text = ElementUpgradeSlot::LevelText(stackLevelStr, levelStackCurrent + 1);
  costUpgradeStack = ElementUpgradeSlot::LayoutRow(dataStatic.listUpdateStack, levelStackCurrent, btUpdateVideoStack,
                                                   btUpdateMoneyStack, txtPriceStack, objBtMaxStack);
}

void ElementUpdatePlayer::RefreshAffordable() {
  if (btUpdateMoneyStack) btUpdateMoneyStack->interactable = GameData::userData.money >= costUpgradeStack;
}

void ElementUpdatePlayer::ClickMoneyStack() {
  // The balance is tested again here, since the button's enabled state dates from the last layout
  // or refresh.
  if (GameData::userData.money < costUpgradeStack) return;
  Request();
}

void ElementUpdatePlayer::ClickVideoStack() {
  Ref<ElementUpdatePlayer> self(this);
  MediationAds::Instance()->ShowRewardedVideoAd(GameConfig::USER_UPGRADE, [self](ShowResultADS result) {
    // The result can arrive after this row is gone, so the Ref is tested before the request; the
    // notice for other results does not need the row.
    if (result == ShowResultADS::Finished) {
      if (self) self->Request();
      return;
    }
    UIManager::Instance()->ShowNotice(GameConfig::ERROR_VIDEO, PopupNoticeType::YesNo, true, "Notice", "Confirm",
                                      "Cancel");
  });
}

void ElementUpdatePlayer::Request() {
  Ref<ElementUpdatePlayer> self(this);
  GameData::Instance()->RequestUpdatePlayerStack(levelStackCurrent, [self](bool isDone) {
    if (!isDone || !self) return;
    self->Layout();
    ElementUpgradeSlot::Pulse(self->txtInfoStack);
  });
}

}  // namespace sf
