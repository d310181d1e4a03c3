#include "game/services/MediationAds.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "game/core/GameData.h"

namespace sf {

REGISTER_COMPONENT(MediationAds);

void MediationAds::Awake() { DontDestroyOnLoad(gameObject()); }

ShowResultADS MediationAds::ResultWithoutNetwork() {
  GameData* data = GameData::Live();
  return data && data->isDeverloper ? ShowResultADS::Finished : ShowResultADS::Failed;
}

void MediationAds::ShowInterstitialAd(std::string_view /*placement*/, AdCallback callback) {
  if (callback) callback(ResultWithoutNetwork());
}

void MediationAds::ShowRewardedVideoAd(std::string_view /*placement*/, AdCallback callback) {
  if (callback) callback(ResultWithoutNetwork());
}

void MediationAds::LoadBannerAd(AdCallback callback) {
  if (callback) callback(ResultWithoutNetwork());
}

}  // namespace sf
