#pragma once
// MediationAds: the one door to advertising. Screens and locations ask it for a rewarded
// video, an interstitial or the banner and hear back through a callback that takes a
// ShowResultADS; a reward is granted only on Finished.
//
// This facade has no ad network behind it: its requests answer Finished at once and the
// banner does nothing, so a game without the network's controller grants every offer.
// The game's own network is driven by AdNetworkController, which derives from it and
// overrides the five operations.

#include <functional>
#include <string_view>

#include "engine/core/Hook.h"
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

  // A rewarded video went up: the map's controller, when a map is playing, restarts its
  // countdown to the next timed interstitial (it fills this hook while it lives).
  static inline Hook<void()> resetCountTimeAdsInter;

  // ---- ads, in this order (the callback may be empty) ----------------------------------
  virtual void ShowInterstitialAd(std::string_view placement, AdCallback callback);
  virtual void ShowRewardedVideoAd(std::string_view placement, AdCallback callback);
  virtual void LoadBannerAd(AdCallback callback);
  virtual void ShowBannerAd() {}
  virtual void HideBannerAd() {}

  // True while one of the game's full-screen ads covers the game.
  virtual bool IsAdShowing() const { return false; }

  void Awake() override;
};

}  // namespace sf
