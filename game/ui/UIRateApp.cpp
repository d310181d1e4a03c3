#include "game/ui/UIRateApp.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/platform/Url.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/GameConfig.h"
#include "game/ui/UIManager.h"

namespace sf {

REGISTER_COMPONENT(UIRateApp, FIELD(isPlaySfxClose), FIELD(mainView), FIELD(isLoadFromResources), FIELD(isBackable),
                   FIELD(isPoolingWhenClose), FIELD(isPlayAnimationClose), FIELD(controller), FIELD(btClose),
                   FIELD(btOk), FIELD(starButtons), FIELD(activeStars), FIELD(storeUrl), FIELD(packageName));

void UIRateApp::Awake() {
  if (btClose) btClose->AddListener([this] { Close(); });
  if (btOk) btOk->AddListener([this] { Rate(); });
  for (int i = 0; i < int(starButtons.size()); ++i)
    if (starButtons[size_t(i)]) starButtons[size_t(i)]->AddListener([this, i] { ClickStar(i); });
}

void UIRateApp::OnEnable() {
  rateCount = 0;
  for (const Ref<Image>& star : activeStars)
    if (star) star->gameObject()->SetActive(false);
}

void UIRateApp::ClickStar(int index) {
  if (index < 0 || size_t(index) >= activeStars.size()) return;
  rateCount = index + 1;
  for (size_t k = 0; k < activeStars.size(); ++k)
    if (activeStars[k]) activeStars[k]->gameObject()->SetActive(int(k) < rateCount);
}

std::string UIRateApp::StorePage() const {
  return Url::WithQuery(storeUrl + std::string(STORE_PATH), "id", packageName);
}

void UIRateApp::Rate() {
  if (rateCount == kMaxStars) Url::Open(StorePage());
  if (UIManager* ui = UIManager::Live()) ui->ShowToastMessage(GameConfig::MESSAGE_THANK_RATE);
  // At once, without the close animation, and handed back to the UI manager so that no
  // dead screen is left to take the back action.
  FinishClose();
}

}  // namespace sf
