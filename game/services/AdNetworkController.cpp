#include "game/services/AdNetworkController.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/services/AdNetwork.h"
#include "engine/services/Analytics.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/core/GameData.h"
#include "game/services/AdCard.h"
#include "game/services/AppOpenAdLauncher.h"
#include "game/services/FirebaseAnalyticsHelper.h"

namespace sf {

REGISTER_COMPONENT(AdNetworkController, FIELD(creatives), FIELD(cardTemplate), FIELD(bannerTemplate));

namespace {
void Answer(const MediationAds::AdCallback& callback, ShowResultADS result) {
  if (callback) callback(result);
}
// Takes the held callback so that whatever it does next (another show) starts clean.
MediationAds::AdCallback Take(MediationAds::AdCallback& held) {
  MediationAds::AdCallback callback = std::move(held);
  held = nullptr;
  return callback;
}
}  // namespace

AdNetwork& AdNetworkController::Network() const { return Engine::Current().System<AdNetwork>(); }

bool AdNetworkController::IsDeveloper() {
  GameData* data = GameData::Live();
  return data && data->isDeverloper;
}

// ---- engine steps ----------------------------------------------------------------------

void AdNetworkController::Awake() { DontDestroyOnLoad(gameObject()); }

void AdNetworkController::Start() {
  AdNetwork& network = Network();
  AdSettings settings = network.settings;
  const std::string stored = PlayerPrefs::GetString(kSettingsKey);
  if (auto why = settings.Apply(stored))
    Log::Notice("the settings entry {} (\"{}\") is left out: {}", kSettingsKey, stored, *why);
  if (auto why = settings.Apply(commandLine)) Log::Notice("--ads is left out: {}", *why);
  network.settings = settings;
  if (!creatives.empty()) network.creatives = creatives;
  impressions = network.onImpression.Connect([this](const AdImpression& i) { OnImpression(i); });
  LoadInterstitial();
}

void AdNetworkController::OnDestroy() {
  impressions.Disconnect();
  if (card) Destroy(card->gameObject());
  if (banner) Destroy(banner.Get());
  if (instance.Get() == this) instance.Reset();
}

void AdNetworkController::Update() { KeepViews(); }

// The card is up while a full-screen ad is; the strip while the banner is displayed.
// Both are made the first time they are needed and kept for the run.
void AdNetworkController::KeepViews() {
  const AdNetwork& network = Network();
  auto make = [this](const std::string& path) -> GameObject* {
    std::string error;
    const TemplateRef made = Resources::Load(path, &error);
    GameObject* g = made ? Instantiate(made) : nullptr;
    if (!g) {
      Log::Error("{}: {}", path, error.empty() ? "cannot be made" : error);
      return nullptr;
    }
    DontDestroyOnLoad(g);
    return g;
  };
  const bool isCard = network.isShowing() && !network.showing()->isFailing;
  if (isCard && !card && !cardTemplate.empty()) {
    if (GameObject* g = make(cardTemplate)) card = g->GetComponent<AdCard>();
    if (!card) cardTemplate.clear();  // said once
  }
  if (card && card->gameObject()->activeSelf() != isCard) card->gameObject()->SetActive(isCard);
  const bool isBanner = network.isBannerShown();
  if (isBanner && !banner && !bannerTemplate.empty()) {
    banner = make(bannerTemplate);
    if (!banner) bannerTemplate.clear();
  }
  if (banner && banner->activeSelf() != isBanner) banner->SetActive(isBanner);
}

// ---- interstitial ----------------------------------------------------------------------

void AdNetworkController::LoadInterstitial() {
  if (isInterstitialLoading) return;
  isInterstitialLoading = true;
  Ref<AdNetworkController> self(this);
  Network().Load(AdUnit::Interstitial, [self](bool isLoaded) {
    if (self) self->OnInterstitialLoaded(isLoaded);
  });
}

void AdNetworkController::OnInterstitialLoaded(bool /*isLoaded*/) { isInterstitialLoading = false; }

void AdNetworkController::ShowInterstitialAd(std::string_view placement, AdCallback callback) {
  if (IsDeveloper()) return Answer(callback, ShowResultADS::Finished);
  if (IsAdShowing()) return Answer(callback, ShowResultADS::Failed);
  AdNetwork& network = Network();
  if (network.IsReady(AdUnit::Interstitial)) {
    interstitialAdCallback = std::move(callback);
    Ref<AdNetworkController> self(this);
    AdNetwork::ShowCallbacks on;
    on.onClosed = [self] { if (self) self->OnInterstitialClosed(); };
    on.onFailed = [self] { if (self) self->OnInterstitialShowFailed(); };
    network.Show(AdUnit::Interstitial, placement, std::move(on));
    AppOpenAdLauncher::isResumeFromAds = true;
    FirebaseAnalyticsHelper::LogEvent("Monetize_interstitial_success");
    return;
  }
  LoadInterstitial();
  Answer(callback, ShowResultADS::Failed);
  FirebaseAnalyticsHelper::LogEvent("Monetize_no_interstitial");
}

void AdNetworkController::OnInterstitialShowFailed() {
  Answer(Take(interstitialAdCallback), ShowResultADS::Failed);
  LoadInterstitial();
  FirebaseAnalyticsHelper::LogEvent("Monetize_interstitial_failed");
}

void AdNetworkController::OnInterstitialClosed() {
  Answer(Take(interstitialAdCallback), ShowResultADS::Finished);
  LoadInterstitial();
}

// ---- rewarded video --------------------------------------------------------------------

bool AdNetworkController::IsRewardedVideoAvailable() const { return Network().IsReady(AdUnit::Rewarded); }

void AdNetworkController::ShowRewardedVideoAd(std::string_view placement, AdCallback callback) {
  if (IsDeveloper()) return Answer(callback, ShowResultADS::Finished);
  if (IsAdShowing()) return Answer(callback, ShowResultADS::Failed);
  if (IsRewardedVideoAvailable()) {
    rewardAdCallback = std::move(callback);
    isRewaded = false;
    Ref<AdNetworkController> self(this);
    AdNetwork::ShowCallbacks on;
    on.onRewarded = [self] { if (self) self->OnRewardedVideoRewarded(); };
    on.onClosed = [self] { if (self) self->OnRewardedVideoClosed(); };
    on.onFailed = [self] { if (self) self->OnRewardedVideoShowFailed(); };
    Network().Show(AdUnit::Rewarded, placement, std::move(on));
    if (!placement.empty()) FirebaseAnalyticsHelper::LogEvent(placement);
    AppOpenAdLauncher::isResumeFromAds = true;
    resetCountTimeAdsInter();
    FirebaseAnalyticsHelper::LogEvent("Monetize_reward_success");
    return;
  }
  ShowInterstitialAd(std::string(kBackupPlacement) + std::string(placement), std::move(callback));
  FirebaseAnalyticsHelper::LogEvent("Monetize_no_reward");
}

void AdNetworkController::OnRewardedVideoRewarded() { isRewaded = true; }

void AdNetworkController::OnRewardedVideoClosed() {
  const ShowResultADS result = isRewaded ? ShowResultADS::Finished : ShowResultADS::Skipped;
  isRewaded = false;
  Answer(Take(rewardAdCallback), result);
}

void AdNetworkController::OnRewardedVideoShowFailed() {
  isRewaded = false;
  Answer(Take(rewardAdCallback), ShowResultADS::Failed);
  FirebaseAnalyticsHelper::LogEvent("Monetize_reward_failed");
}

// ---- banner ----------------------------------------------------------------------------

void AdNetworkController::ShowBannerAd() {
  if (IsDeveloper()) return;
  Ref<AdNetworkController> self(this);
  LoadBannerAd([self](ShowResultADS result) {
    if (self && result == ShowResultADS::Finished) self->Network().DisplayBanner();
  });
}

void AdNetworkController::LoadBannerAd(AdCallback callback) {
  if (isBannerAdLoading) return;
  bannerAdLoadCallback = std::move(callback);
  isBannerAdLoading = true;
  Ref<AdNetworkController> self(this);
  Network().Load(AdUnit::Banner, [self](bool isLoaded) {
    if (self) self->OnBannerLoaded(isLoaded);
  });
}

void AdNetworkController::OnBannerLoaded(bool isLoaded) {
  isBannerAdLoading = false;
  Answer(Take(bannerAdLoadCallback), isLoaded ? ShowResultADS::Finished : ShowResultADS::Failed);
}

void AdNetworkController::HideBannerAd() { Network().HideBanner(); }

bool AdNetworkController::IsAdShowing() const { return Network().isShowing(); }

// ---- revenue ---------------------------------------------------------------------------

void AdNetworkController::OnImpression(const AdImpression& i) {
  if (i.network.empty()) return;
  std::string error;
  if (!Analytics::LogEvent("ad_impression_rocket",
                           {{"ad_platform", std::string(kAdPlatform)},
                            {"ad_source", i.network},
                            {"ad_source2", i.unit},
                            {"ad_format", i.instance},
                            {"currency", std::string("USD")},
                            {"value", i.revenue}},
                           &error))
    Log::Warning("analytics: {}", error);
}

}  // namespace sf
