#pragma once
// LocationATM: every timeDistanceActive seconds it offers a money bonus for
// timeAutoHide seconds; a player who stands at it for timeWaitShowVideo seconds while
// the offer stands (or taps the home screen's bonus button) asks for a rewarded video,
// and only a video watched to its end pays the bonus. Without a video the player sees
// "Video are not available, Please check the connection again!".

#include "engine/core/Hook.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"
#include "game/core/ShowResultADS.h"
#include "game/floor/LocationBase.h"

namespace sf {

class Animator;
class Image;
class Text;

class LocationATM : public LocationBase {
public:
  SF_COMPONENT(LocationATM)

  Ref<GameObject> objNoticeAll;      // attention marker shown while the offer stands
  Ref<GameObject> objInfo;           // the offer's panel
  Ref<Text> txtMoney;                // the offered amount
  Ref<Image> imgProgress;            // radial fill of the stand-to-accept wait
  float timeDistanceActive = 180.0f; // [Limit: 0.1..100000] seconds between offers
  float timeAutoHide = 5.0f;         // [Limit: 0.1..3600] seconds an offer stands
  float timeWaitShowVideo = 1.5f;    // [Limit: 0.1..60] seconds of standing before the video
  float rateBonusMoney = 1.3f;       // [Limit: 0..1000] factor on the map's progress bonus
  int quantityMoneyBonus = 0;        // the offered amount
  int quantityMoneyBonusMin = 2;     // [Limit: 0..1000000] added to every offer
  float timeCountShowVideoTemp = 0;  // seconds the player has stood at an open offer
  bool isCountTime = false;          // counting toward the next offer
  float timeCountTemp = 0;           // seconds counted toward the next offer
  bool isAbleToVideo = false;        // an offer stands
  bool isRequestOpenVideo = false;   // the player stands at the ATM
  Ref<Animator> atmAnim;             // the machine's look, may be absent: "pay" when a bonus is paid
  TweenHandle ltAutoHide;            // closes the standing offer

  // The home screen shows an ATM's offer (and its amount) and withdraws it; it connects
  // these while it lives.
  static inline Hook<void(LocationATM* atm, int amount)> offerMoneyBonus;
  static inline Hook<void()> withdrawMoneyBonus;

  void OnEnable() override;   // counting starts from 0 (an ATM reports no map progress)
  void OnDisable() override;  // counting stops
  void Update() override;     // counting, then standing
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  void ActiveATM();
  void DeactivateATM();
  // Closes the offer and asks for the video; Finished pays quantityMoneyBonus.
  void RequestOpenVideo();

private:
  void SetFill(float amount);
};

}  // namespace sf
