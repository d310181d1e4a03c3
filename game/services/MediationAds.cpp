#include "game/services/MediationAds.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Engine.h"

namespace sf {

REGISTER_COMPONENT(MediationAds);

void MediationAds::Awake() { DontDestroyOnLoad(gameObject()); }

void MediationAds::ShowInterstitialAd(std::string_view /*placement*/, AdCallback callback) {
  if (callback) callback(ShowResultADS::Finished);
}

void MediationAds::ShowRewardedVideoAd(std::string_view /*placement*/, AdCallback callback) {
  if (callback) callback(ShowResultADS::Finished);
}

void MediationAds::LoadBannerAd(AdCallback callback) {
  if (callback) callback(ShowResultADS::Finished);
}

}  // namespace sf
