#include "game/services/PingManager.h"

#include <utility>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/net/WebRequests.h"
#include "game/core/GameData.h"
#include "game/core/ScreenHooks.h"

namespace sf {

REGISTER_COMPONENT(PingManager, FIELD(timeout, Between(1, 60)), FIELD(timeCheckNetwork, Between(0.1, 3600)),
                   FIELD(timeCheckNetworkFalse, Between(0.1, 3600)));

void PingManager::Awake() {
  if (!KeepFirst()) return;
  DontDestroyOnLoad(gameObject());
  defaultUrl = pingUrl;
}

void PingManager::Update() {
  // Checks also run before GameData exists.
  const GameData* data = GameData::Live();
  if (data && !data->isOpenCheckNetwork) {
    // Switched off while disconnected or checking: nothing may keep the shield up.
    if (isConnectFalse || isChecking()) ResetCheck();
    return;
  }
  if (defaultUrl.empty()) return;
  timeCountTemp += Time::deltaTime;
  timeCheck = isConnectFalse ? timeCheckNetworkFalse : timeCheckNetwork;
  if (timeCountTemp > timeCheck) {
    timeCountTemp = 0;
    CheckPing();
  }
}

void PingManager::CheckPing(std::function<void()> done) {
  routinePing.Stop();  // a check in flight is dropped without touching the state
  callback = std::move(done);
  routinePing.Start(this, RoutinePing(defaultUrl));
}

Routine PingManager::RoutinePing(std::string url) {
  Log::Debug("Ping: {}", url);
  WebRequest request = Engine::Current().System<WebRequests>().Get(
      url, {.timeoutSeconds = static_cast<double>(timeout), .maxBodyBytes = 1 << 20, .isBodyKept = false});
  co_await WaitUntil([&request] { return request.isDone(); });
  if (!request.response().isSuccess()) {
    if (!isConnectFalse) Log::Info("Connectivity check failed: {}", request.response().error);
    ScreenHooks::waitingShield(true);
    isConnectFalse = true;
  } else {
    if (callback) callback();
    // Only the shield this check put up goes: a waiting popup shown for something else
    // (an ad loading) stays.
    if (std::exchange(isConnectFalse, false)) ScreenHooks::waitingShield(false);
  }
  callback = nullptr;
}

void PingManager::ResetCheck() {
  routinePing.Stop();
  callback = nullptr;
  timeCountTemp = 0;
  timeCheck = timeCheckNetwork;
  if (std::exchange(isConnectFalse, false)) ScreenHooks::waitingShield(false);
}

}  // namespace sf
