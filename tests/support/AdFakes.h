#pragma once
// Ad facades for tests: NoAds answers every request Failed at once, as a network with
// nothing to show does.

#include "game/services/MediationAds.h"

namespace sf::test {

class NoAds : public MediationAds {
public:
  SF_COMPONENT(NoAds)
  void ShowInterstitialAd(std::string_view, AdCallback callback) override {
    if (callback) callback(ShowResultADS::Failed);
  }
  void ShowRewardedVideoAd(std::string_view, AdCallback callback) override {
    if (callback) callback(ShowResultADS::Failed);
  }
  void LoadBannerAd(AdCallback callback) override {
    if (callback) callback(ShowResultADS::Failed);
  }
};

}  // namespace sf::test
