#pragma once
// UIShop: the shop ("ui_shop"), opened from the home screen's shop button. It offers a
// free daily gift and, up to GameData::numberReceiveVideoDailyOfferMax times a day, a
// gift per rewarded video ("Daily Offer"). The counts live in the profile and are reset
// each day when the profile is read.

#include "engine/core/Ref.h"
#include "game/ui/BaseUI.h"

namespace sf {

class Button;
class Text;

class UIShop : public BaseUI {
public:
  SF_COMPONENT(UIShop)

  Ref<Button> btClose;
  Ref<Text> txtMoney;
  int moneyFreeDailyOffer = 100;  // [Limit: >= 0] the free gift
  int moneyVideoDailyOffer = 25;  // [Limit: >= 0] one video gift
  Ref<Text> txtQuantityVideo;     // video gifts left today
  Ref<Button> btFreeDailyOffer;
  Ref<Button> btVideoDailyOffer;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  void UpdateUIMoney();
  void ClickFreeDailyOffer();
  void ClickVideoDailyOffer();
  // Video gifts left today: never below zero, whatever the profile holds.
  static int VideoGiftsLeft();
};

}  // namespace sf
