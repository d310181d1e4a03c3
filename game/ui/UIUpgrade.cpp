/*
 * Runs the two tabs of the upgrade screen and keeps its amount and pay buttons in step with the
 * player's money. OnEnable fills the screen once and then listens for UPDATE_MONEY, whose handler
 * UpdateUIMoney does the same work again until OnDisable. The tab state is not stored anywhere: it
 * is the active flag of the two layout objects, and MarkTab only colours the buttons to match.
 */
#include "game/ui/UIUpgrade.h"

#include <spdlog/fmt/fmt.h>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameData.h"
#include "game/ui/ElementUpdatePlayer.h"
#include "game/ui/LayoutUpgradeSlots.h"
#include "game/ui/UIManager.h"

namespace sf {

REGISTER_COMPONENT(UIUpgrade, FIELD(isPlaySfxClose), FIELD(mainView), FIELD(isLoadFromResources), FIELD(isBackable),
                   FIELD(isPoolingWhenClose), FIELD(isPlayAnimationClose), FIELD(controller), FIELD(btClose),
                   FIELD(txtMoney), FIELD(btMachine), FIELD(btWork), FIELD(layoutMachine), FIELD(layoutWork));

namespace {
const glm::vec4 kTabOn{0.95f, 0.66f, 0.23f, 1.0f};
const glm::vec4 kTabOff{0.78f, 0.72f, 0.64f, 1.0f};
}  // namespace

void UIUpgrade::Awake() {
  if (btClose) btClose->AddListener([this] {
    UIManager::Instance()->PlaySoundClick();
    Close();
  });
  if (btMachine) btMachine->AddListener([this] {
    UIManager::Instance()->PlaySoundClick();
    ShowMachineTab();
  });
  if (btWork) btWork->AddListener([this] {
    UIManager::Instance()->PlaySoundClick();
    ShowWorkTab();
  });
}

void UIUpgrade::OnEnable() {
  UpdateUIMoney();
  EventDispatcher::Instance()->RegisterListener(EventID::UPDATE_MONEY, EventListener(this, &UIUpgrade::UpdateUIMoney));
  // Takes the tab from the machine layout's own flag, so the marked button agrees with the list
  // that was left switched on. Without a machine layout the staff tab is marked.
  MarkTab(layoutMachine && layoutMachine->gameObject()->activeSelf());
}

void UIUpgrade::OnDisable() {
  // At shutdown the dispatcher can go before this screen, and then there is no list left to leave.
  if (EventDispatcher::IsNull()) return;
  // The listener is built again from the same object and method, which is what identifies the one
  // OnEnable registered.
  EventDispatcher::Instance()->RemoveListener(EventID::UPDATE_MONEY, EventListener(this, &UIUpgrade::UpdateUIMoney));
}

void UIUpgrade::ShowMachineTab() {
  if (layoutMachine) layoutMachine->gameObject()->SetActive(true);
  if (layoutWork) layoutWork->gameObject()->SetActive(false);
  MarkTab(true);
}

void UIUpgrade::ShowWorkTab() {
  if (layoutWork) layoutWork->gameObject()->SetActive(true);
  if (layoutMachine) layoutMachine->gameObject()->SetActive(false);
  MarkTab(false);
}

void UIUpgrade::MarkTab(bool isMachine) {
  // The names fit the machine tab only: on is the machine button's picture and off the staff
  // button's, in both cases.
  if (Image* on = btMachine ? btMachine->GetComponent<Image>() : nullptr) on->color = isMachine ? kTabOn : kTabOff;
  if (Image* off = btWork ? btWork->GetComponent<Image>() : nullptr) off->color = isMachine ? kTabOff : kTabOn;
}

void UIUpgrade::UpdateUIMoney() {
  if (txtMoney) txtMoney->text = fmt::format("{}", GameData::userData.money);
  // Money buttons follow what the player can pay for now.
  if (layoutMachine && layoutMachine->isActiveAndEnabled()) layoutMachine->RefreshAffordable();
  // A layout that is switched off is skipped, so a money change reaches only the list on show.
  if (layoutWork && layoutWork->isActiveAndEnabled()) layoutWork->RefreshAffordable();
  if (auto* player = GetComponentInChildren<ElementUpdatePlayer>()) player->RefreshAffordable();
}

}  // namespace sf
