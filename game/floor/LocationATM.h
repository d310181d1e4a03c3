#pragma once
// LocationATM: every timeDistanceActive seconds it offers a money bonus for
// timeAutoHide seconds; a player who stands at it for timeWaitShowVideo seconds while
// the offer stands (or taps the home screen's bonus button) asks for a rewarded video,
// and only a video watched to its end pays the bonus. Without a video the player sees
// "Video are not available, Please check the connection again!".

#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"
#include "game/core/ShowResultADS.h"
#include "game/floor/LocationBase.h"

namespace sf {

class Image;
class Text;

class LocationATM : public LocationBase {
public:
  SF_COMPONENT(LocationATM)

  Ref<GameObject> objNoticeAll;      // attention marker shown while the offer stands
  Ref<GameObject> objInfo;           // the offer's panel
  Ref<Text> txtMoney;                // the offered amount
  Ref<Image> imgProgress;            // radial fill of the stand-to-accept wait
  float timeDistanceActive = 180.0f; // seconds between offers, > 0
  float timeAutoHide = 5.0f;         // seconds an offer stands, > 0
  float timeWaitShowVideo = 1.5f;    // seconds of standing before the video, > 0
  float rateBonusMoney = 1.3f;       // factor on the map's progress bonus, >= 0
  int quantityMoneyBonus = 0;        // the offered amount
  int quantityMoneyBonusMin = 2;     // added to every offer, >= 0
  float timeCountShowVideoTemp = 0;  // seconds the player has stood at an open offer
  bool isCountTime = false;          // counting toward the next offer
  float timeCountTemp = 0;           // seconds counted toward the next offer
  bool isAbleToVideo = false;        // an offer stands
  bool isRequestOpenVideo = false;   // the player stands at the ATM
  TweenHandle ltAutoHide;            // closes the standing offer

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
