#include "game/ui/UIShop.h"

#include <algorithm>

#include <spdlog/fmt/fmt.h>

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameConfig.h"
#include "game/core/GameData.h"
#include "game/services/MediationAds.h"
#include "game/ui/UIManager.h"

namespace sf {

REGISTER_COMPONENT(UIShop, FIELD(isPlaySfxClose), FIELD(mainView), FIELD(isLoadFromResources), FIELD(isBackable),
                   FIELD(isPoolingWhenClose), FIELD(isPlayAnimationClose), FIELD(controller), FIELD(btClose),
                   FIELD(txtMoney), FIELD(moneyFreeDailyOffer, AtLeast(0)), FIELD(moneyVideoDailyOffer, AtLeast(0)),
                   FIELD(txtQuantityVideo), FIELD(btFreeDailyOffer), FIELD(btVideoDailyOffer));

namespace {
constexpr int kVideoGiftMaxDefault = 5;  // GameData's own default
constexpr std::string_view kPlacement = "Daily Offer";
int VideoGiftMax() {
  GameData* data = GameData::Live();
  return data ? data->numberReceiveVideoDailyOfferMax : kVideoGiftMaxDefault;
}
void Hide(const Ref<Button>& button) {
  if (button) button->gameObject()->SetActive(false);
}
}  // namespace

int UIShop::VideoGiftsLeft() { return std::max(0, VideoGiftMax() - GameData::userData.numberReceiveVideoDailyGift); }

void UIShop::Start() {
  if (btClose) btClose->AddListener([this] {
    UIManager::Instance()->PlaySoundClick();
    Close();
  });
  if (btFreeDailyOffer) btFreeDailyOffer->AddListener([this] { ClickFreeDailyOffer(); });
  if (btVideoDailyOffer) btVideoDailyOffer->AddListener([this] { ClickVideoDailyOffer(); });
}

void UIShop::OnEnable() {
  UpdateUIMoney();
  EventDispatcher::Instance()->RegisterListener(EventID::UPDATE_MONEY, EventListener(this, &UIShop::UpdateUIMoney));
  if (txtQuantityVideo) txtQuantityVideo->text = std::to_string(VideoGiftsLeft());
  if (GameData::userData.isReceiveGiftFree) Hide(btFreeDailyOffer);
  if (VideoGiftsLeft() <= 0) Hide(btVideoDailyOffer);
}

void UIShop::OnDisable() {
  if (EventDispatcher::IsNull()) return;
  EventDispatcher::Instance()->RemoveListener(EventID::UPDATE_MONEY, EventListener(this, &UIShop::UpdateUIMoney));
}

void UIShop::UpdateUIMoney() {
  if (txtMoney) txtMoney->text = fmt::format("{}", GameData::userData.money);
}

void UIShop::ClickFreeDailyOffer() {
  if (GameData::userData.isReceiveGiftFree) return;  // a second press pays nothing more
  GameData::userData.isReceiveGiftFree = true;
  Hide(btFreeDailyOffer);
  GameData::Instance()->UpdateMoney(moneyFreeDailyOffer);
}

void UIShop::ClickVideoDailyOffer() {
  if (VideoGiftsLeft() <= 0) return;
  UIManager::Instance()->PlaySoundClick();
  Ref<UIShop> self(this);
  const int amount = moneyVideoDailyOffer;
  MediationAds::Instance()->ShowRewardedVideoAd(kPlacement, [self, amount](ShowResultADS result) {
    if (result != ShowResultADS::Finished) {
      if (UIManager* ui = UIManager::Live()) ui->ShowToastMessage(GameConfig::ERROR_VIDEO);
      return;
    }
    if (VideoGiftsLeft() <= 0) return;  // the day's gifts were all taken meanwhile
    ++GameData::userData.numberReceiveVideoDailyGift;
    GameData::Instance()->UpdateMoney(amount);
    if (!self) return;
    if (VideoGiftsLeft() <= 0) Hide(self->btVideoDailyOffer);
    else if (self->txtQuantityVideo) self->txtQuantityVideo->text = std::to_string(VideoGiftsLeft());
  });
}

}  // namespace sf
