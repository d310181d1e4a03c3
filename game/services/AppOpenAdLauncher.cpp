#include "game/services/AppOpenAdLauncher.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/services/AdNetwork.h"
#include "game/services/AdNetworkController.h"

namespace sf {

REGISTER_COMPONENT(AppOpenAdLauncher, FIELD(isAllowedShowAds));

namespace {
AdNetwork& Network() { return Engine::Current().System<AdNetwork>(); }
}  // namespace

void AppOpenAdLauncher::Awake() { DontDestroyOnLoad(gameObject()); }

// The network is ready as soon as the engine runs: the first ad loads at once.
void AppOpenAdLauncher::Start() { LoadAd(); }

void AppOpenAdLauncher::OnApplicationPause(bool paused) {
  if (paused) return;
  if (count == 0) {
    count = 1;
    return;
  }
  if (isResumeFromAds) {
    isResumeFromAds = false;
    Log::Debug("Resume from ads");
    return;
  }
  Log::Debug("open aoa resume game");
  if (ConfigResumeApp) ShowAdIfAvailable();
}

void AppOpenAdLauncher::LoadAd() {
  AdNetwork& network = Network();
  if (!network.IsLoading(AdUnit::AppOpen) && !network.IsReady(AdUnit::AppOpen)) network.Load(AdUnit::AppOpen);
}

bool AppOpenAdLauncher::IsAdAvailable() const { return Network().IsReady(AdUnit::AppOpen); }

void AppOpenAdLauncher::ShowAdIfAvailable() {
  AdNetwork& network = Network();
  if (!isAllowedShowAds || AdNetworkController::IsDeveloper() || network.isShowing() ||
      !network.IsReady(AdUnit::AppOpen))
    return;
  Ref<AppOpenAdLauncher> self(this);
  AdNetwork::ShowCallbacks on;
  on.onClosed = [self] { if (self) self->LoadAd(); };
  on.onFailed = [self] { if (self) self->LoadAd(); };
  isResumeFromAds = true;  // its own close is a return from the game's ad
  network.Show(AdUnit::AppOpen, "", std::move(on));
}

}  // namespace sf
