#pragma once
// MediationAds: the one door to advertising. Screens and locations ask it for a rewarded
// video, an interstitial or the banner and hear back through a callback that takes a
// ShowResultADS; a reward is granted only on Finished.
//
// This facade has no ad network behind it: with none to show, every request answers
// Failed at once (so no offer is ever granted for nothing), except in developer mode,
// where every request answers Finished without showing anything. The network's own
// controller derives from it and overrides the five operations.

#include <functional>
#include <string_view>

#include "game/core/ShowResultADS.h"
#include "game/core/Singleton.h"

namespace sf {

class MediationAds : public Singleton<MediationAds> {
public:
  SF_COMPONENT(MediationAds)

  using AdCallback = std::function<void(ShowResultADS)>;

  bool isInterstitialLoading = false;  // an interstitial load request is outstanding
  AdCallback interstitialAdCallback;   // the interstitial being shown, or empty
  bool isRewaded = false;              // the rewarded video being shown has granted its reward
  AdCallback rewardAdCallback;         // the rewarded video being shown, or empty
  bool isBannerAdLoading = false;      // a banner load request is outstanding
  AdCallback bannerAdLoadCallback;     // the banner load request's callback

  // ---- ads (the callback may be empty) -------------------------------------------------
  virtual void ShowInterstitialAd(std::string_view placement, AdCallback callback);
  virtual void ShowRewardedVideoAd(std::string_view placement, AdCallback callback);
  virtual void LoadBannerAd(AdCallback callback);
  virtual void ShowBannerAd() {}
  virtual void HideBannerAd() {}
  // App-open ads: allowed from a map's start on; none is ever loaded without a network.
  virtual void AllowAppOpenAds() { isAppOpenAllowed = true; }
  virtual bool IsAppOpenAdLoaded() const { return false; }
  virtual void ShowAppOpenAd() {}

  bool isAppOpenAllowed = false;

  void Awake() override;

protected:
  // What a request answers without a network: Finished in developer mode, else Failed.
  static ShowResultADS ResultWithoutNetwork();
};

}  // namespace sf
