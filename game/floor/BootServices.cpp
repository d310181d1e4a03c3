#include "game/floor/BootServices.h"

#include <string>
#include <string_view>

#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/core/GameData.h"
#include "game/core/PoolingController.h"
#include "game/services/AppOpenAdLauncher.h"
#include "game/services/FirebaseRemote.h"
#include "game/services/GraphicManager.h"
#include "game/services/MediationAds.h"
#include "game/services/PingManager.h"
#include "game/services/RemoteConfigManager.h"
#include "game/services/SoundController.h"
#include "game/services/TamselGameConfig.h"
#include "game/services/VibrationController.h"
#include "game/ui/UIManager.h"

namespace sf {

namespace {

struct BootService {
  std::string_view path;
  bool (*isThere)();
};
template <class T>
bool IsThere() {
  return Engine::Current().FindObjectOfType<T>() != nullptr;
}
constexpr BootService kBootServices[] = {
    {"templates/services/GameData", IsThere<GameData>},
    {"templates/services/SoundController", IsThere<SoundController>},
    {"templates/services/VibrationController", IsThere<VibrationController>},
    {"templates/services/TamselGameConfig", IsThere<TamselGameConfig>},
    {"templates/services/GraphicManager", IsThere<GraphicManager>},
    {"templates/services/PoolingController", IsThere<PoolingController>},
    {"templates/services/AdNetworkController", IsThere<MediationAds>},
    {"templates/services/AppOpenAdLauncher", IsThere<AppOpenAdLauncher>},
    {"templates/services/RemoteConfigManager", IsThere<RemoteConfigManager>},
    {"templates/services/FirebaseRemote", IsThere<FirebaseRemote>},
    {"templates/services/PingManager", IsThere<PingManager>},
    {"UI/UIManager", IsThere<UIManager>}};

}  // namespace

void BootServices::OpenMissing() {
  if (UIManager::Live()) return;
  Log::Info("{} was opened without the boot scene: it brings the game's services along",
            Engine::Current().activeSceneName());
  for (const BootService& service : kBootServices) {
    if (service.isThere()) continue;
    std::string error;
    const TemplateRef made = Resources::Load(service.path, &error);
    if (!made || !Instantiate(made))
      Log::Error("{}: {}", service.path, error.empty() ? "cannot be made" : error);
  }
}

}  // namespace sf
