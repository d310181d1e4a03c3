#include "game/services/MediationAds.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Engine.h"

namespace sf {

REGISTER_COMPONENT(MediationAds);

void MediationAds::Awake() { DontDestroyOnLoad(gameObject()); }

void MediationAds::ShowInterstitialAd(std::string_view /*placement*/, AdCallback callback) {
  if (callback) callback(ShowResultADS::Failed);
}

void MediationAds::ShowRewardedVideoAd(std::string_view /*placement*/, AdCallback callback) {
  if (callback) callback(ShowResultADS::Failed);
}

void MediationAds::LoadBannerAd(AdCallback callback) {
  if (callback) callback(ShowResultADS::Failed);
}

}  // namespace sf
