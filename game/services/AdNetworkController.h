#pragma once
// AdNetworkController: the facade over the game's own ad network (AdNetwork, an engine
// system). It lives in the boot scene and survives every scene change.
//
// Interstitials load on request, one at a time; a rewarded video that is not available
// falls back to an interstitial under the placement "interstitial_backup_" + placement,
// whose close then reports Finished. The banner loads at every map start, one load at a
// time. In developer mode every request answers Finished at once and nothing shows.
// Every show is reported to analytics ("Monetize_*", the placement of a rewarded video)
// and every impression as "ad_impression_rocket".
//
// A show asked for while one of the game's ads covers the screen is refused with Failed
// at once, so every caller hears back exactly once.
//
// It also keeps the ad card (the full-screen ad the player sees, "UI/ad_card") and the
// banner strip ("UI/ad_banner") in step with the network. The network's settings are the
// defaults, then the settings entry "ad_network", then the command line's --ads; the
// network takes no application key and none is shipped.

#include <string>
#include <vector>

#include "engine/core/Hook.h"
#include "engine/core/Ref.h"
#include "game/services/MediationAds.h"

namespace sf {

class AdCard;
class AdNetwork;
struct AdImpression;

class AdNetworkController : public MediationAds {
public:
  SF_COMPONENT(AdNetworkController)

  static constexpr std::string_view kBackupPlacement = "interstitial_backup_";
  static constexpr std::string_view kAdPlatform = "shopfloor_ads";  // "ad_platform" of impressions
  static constexpr std::string_view kSettingsKey = "ad_network";     // settings entry of the network

  std::vector<std::string> creatives = {"card"};  // the ad cards the network draws from
  std::string cardTemplate = "UI/ad_card";
  std::string bannerTemplate = "UI/ad_banner";

  // ---- engine steps --------------------------------------------------------------------
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // ---- the five operations -------------------------------------------------------------
  void ShowInterstitialAd(std::string_view placement, AdCallback callback) override;
  void ShowRewardedVideoAd(std::string_view placement, AdCallback callback) override;
  void LoadBannerAd(AdCallback callback) override;
  void ShowBannerAd() override;
  void HideBannerAd() override;
  bool IsAdShowing() const override;

  void LoadInterstitial();
  bool IsRewardedVideoAvailable() const;

  // ---- the network's notifications -----------------------------------------------------
  void OnInterstitialLoaded(bool isLoaded);
  void OnInterstitialShowFailed();
  void OnInterstitialClosed();
  void OnRewardedVideoRewarded();
  void OnRewardedVideoClosed();
  void OnRewardedVideoShowFailed();
  void OnBannerLoaded(bool isLoaded);
  void OnImpression(const AdImpression& impression);

  // The network's settings: the defaults (and what the program set), then the stored
  // entry, then `commandLine`; a part that cannot be read is said and left out.
  static inline std::string commandLine;  // the program's --ads

  // Developer mode (GameData::isDeverloper): every request answers Finished, nothing shows.
  static bool IsDeveloper();

private:
  AdNetwork& Network() const;
  void KeepViews();
  HookConnection impressions;
  Ref<AdCard> card;
  Ref<GameObject> banner;
};

}  // namespace sf
