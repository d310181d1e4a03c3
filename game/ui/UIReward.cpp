#include "game/ui/UIReward.h"

#include <spdlog/fmt/fmt.h>

#include "engine/assets/ComponentRegistry.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/GameData.h"
#include "game/services/SoundCode.h"
#include "game/services/SoundController.h"

namespace sf {

REGISTER_COMPONENT(UIReward, FIELD(isPlaySfxClose), FIELD(mainView), FIELD(isLoadFromResources), FIELD(isBackable),
                   FIELD(isPoolingWhenClose), FIELD(isPlayAnimationClose), FIELD(controller), FIELD(btClose),
                   FIELD(txtMoney));

void UIReward::Awake() {
  if (btClose) btClose->AddListener([this] { Receive(); });
}

void UIReward::OnEnable() {
  // Init writes the same text field, so the reward stays on show only when Init runs after this.
  if (txtMoney) txtMoney->text = fmt::format("{}", GameData::userData.money);
}

void UIReward::Init(std::string_view sceneName, int reward) {
  mapName = std::string(sceneName);
  money = reward;
  if (txtMoney) txtMoney->text = std::to_string(reward);
}

void UIReward::Receive() {
  if (isReceived) return;  // a second press while it closes pays nothing more
  isReceived = true;
  GameData::Instance()->UpdateMoney(money);
  PlayerPrefs::SetInt(mapName, 1);
  if (SoundController* sound = SoundController::Live()) sound->PlaySound(SoundCode::UI_REWARDSFX);
  Close();
}

bool UIReward::IsPaid(std::string_view sceneName) { return PlayerPrefs::GetInt(sceneName, 0) != 0; }

}  // namespace sf
