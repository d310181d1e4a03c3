#pragma once
// MediationAds: the one door to advertising. Every request is answered through its
// callback with a ShowResultADS; rewards are granted only on Finished. This facade has
// no ad network behind it, so it shows nothing and answers every video and interstitial
// with Failed: nothing is ever granted for an ad nobody saw. A networked controller
// derives from it and overrides the five operations.

#include <functional>
#include <string_view>

#include "game/core/ShowResultADS.h"
#include "game/core/Singleton.h"

namespace sf {

class MediationAds : public Singleton<MediationAds> {
public:
  SF_COMPONENT(MediationAds)

  using AdCallback = std::function<void(ShowResultADS)>;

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
};

}  // namespace sf
