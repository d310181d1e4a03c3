#include "game/floor/LocationATM.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameConfig.h"
#include "game/core/GameData.h"
#include "game/core/ScreenHooks.h"
#include "game/floor/GamePlayController.h"
#include "game/services/MediationAds.h"

namespace sf {

REGISTER_COMPONENT(LocationATM, FIELD(_locationType), FIELD(goCarpet), FIELD(listTransQueue), FIELD(objNoticeAll),
                   FIELD(objInfo), FIELD(txtMoney), FIELD(imgProgress),
                   FIELD(timeDistanceActive, Between(0.1, 100000)), FIELD(timeAutoHide, Between(0.1, 3600)),
                   FIELD(timeWaitShowVideo, Between(0.1, 60)), FIELD(rateBonusMoney, Between(0, 1000)),
                   FIELD(quantityMoneyBonusMin, Between(0, 1000000)), FIELD(atmAnim));

void LocationATM::OnEnable() {
  isCountTime = true;
  timeCountTemp = 0;
}

void LocationATM::OnDisable() {
  isCountTime = false;
  // The delayed close captures this, so it must not outlive the enabled ATM.
  ltAutoHide.Kill();
}

void LocationATM::SetFill(float amount) {
  if (Image* fill = imgProgress.Get()) fill->fillAmount = amount;
}

void LocationATM::Update() {
  if (isCountTime) {
    timeCountTemp += Time::deltaTime;
    if (timeCountTemp > timeDistanceActive) ActiveATM();
  }
  // Needs both an open offer and a standing player. The trigger flag lasts between offers, so a
  // player already there need not step out and back in.
  if (isAbleToVideo && isRequestOpenVideo) {
    timeCountShowVideoTemp += Time::deltaTime;
    if (timeCountShowVideoTemp <= timeWaitShowVideo) {
      // Share of the wait: 0.75 s of 1.5 s fills half the ring.
      SetFill(timeCountShowVideoTemp / timeWaitShowVideo);
    } else {
      SetFill(1);
      timeCountShowVideoTemp = 0;
      RequestOpenVideo();
    }
  }
}

void LocationATM::ActiveATM() {
  isCountTime = false;
  timeCountTemp = 0;
  if (objNoticeAll) objNoticeAll->SetActive(true);
  if (objInfo) objInfo->SetActive(true);
  isAbleToVideo = true;
  SetFill(0);
  const GamePlayController* map = GamePlayController::Live();
  const int bonus = GameData::Instance()->GetMoneyBonusProcess(map ? map->idMap : GameData::userData.mapCurrent);
  quantityMoneyBonus = quantityMoneyBonusMin + static_cast<int>(rateBonusMoney * static_cast<float>(bonus));
  if (Text* t = txtMoney.Get()) t->text = std::to_string(quantityMoneyBonus);
  ltAutoHide.Kill();
  ltAutoHide = Tween::DelayedCall(gameObject(), timeAutoHide, [this] { DeactivateATM(); });
  offerMoneyBonus(this, quantityMoneyBonus);
}

void LocationATM::DeactivateATM() {
  ltAutoHide.Kill();
  isCountTime = true;
  if (objNoticeAll) objNoticeAll->SetActive(false);
  if (objInfo) objInfo->SetActive(false);
  isAbleToVideo = false;
  withdrawMoneyBonus();
}

void LocationATM::RequestOpenVideo() {
  DeactivateATM();
  const int amount = quantityMoneyBonus;
  Ref<Animator> look = atmAnim;
  MediationAds::Instance()->ShowRewardedVideoAd(GameConfig::USE_ATM, [amount, look](ShowResultADS result) {
    if (result == ShowResultADS::Finished) {
      GameData::Instance()->UpdateMoney(amount);
      if (Animator* a = look.Get()) a->SetTrigger("pay");  // the bills slide out
      return;
    }
    ScreenHooks::toast(GameConfig::ERROR_VIDEO);
  });
}

void LocationATM::OnTriggerEnter(Collider& other) {
  LocationBase::OnTriggerEnter(other);
  if (!other.CompareTag(GameConfig::TAG_PLAYER)) return;
  SetFill(0);
  isRequestOpenVideo = true;
  timeCountShowVideoTemp = 0;
}

void LocationATM::OnTriggerExit(Collider& other) {
  LocationBase::OnTriggerExit(other);
  if (!other.CompareTag(GameConfig::TAG_PLAYER)) return;
  isRequestOpenVideo = false;
  SetFill(0);
  timeCountShowVideoTemp = 0;
}

}  // namespace sf
