#include "game/services/RemoteConfigManager.h"

#include <cctype>
#include <cmath>
#include <limits>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/net/WebRequests.h"
#include "game/core/GameConfig.h"
#include "game/core/GameData.h"

namespace sf {

REGISTER_COMPONENT(RemoteConfigManager, FIELD(timeoutSeconds, Between(1, 60)));

namespace {

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// A JSON number as a float; one too large for a float becomes an infinity (refused).
float ToFloat(double value) {
  constexpr float kInfinity = std::numeric_limits<float>::infinity();
  if (std::abs(value) > std::numeric_limits<float>::max()) return value > 0 ? kInfinity : -kInfinity;
  return static_cast<float>(value);
}

}  // namespace

bool RemoteConfigManager::EnvironmentFromName(std::string_view name, RemoteEnvironment& environment) {
  const std::string lower = Lower(name);
  if (lower == "android") environment = RemoteEnvironment::Android;
  else if (lower == "ios") environment = RemoteEnvironment::Ios;
  else if (lower == "developer") environment = RemoteEnvironment::Developer;
  else return false;
  return true;
}

void RemoteConfigManager::Awake() {
  if (!KeepFirst()) return;
  DontDestroyOnLoad(gameObject());
  ieApply.Start(this, ApplyWhenInitialized());
}

void RemoteConfigManager::Start() {
  // A service that cannot start skips the rest: the values stay as stored, for good.
  if (!InitializeRemoteConfigAsync()) return;
  Fetch();
}

bool RemoteConfigManager::InitializeRemoteConfigAsync() {
  if (serverUrl.empty()) {
    Log::Debug("Remote configuration is off (no server set)");
    return false;
  }
  if (!serverUrl.starts_with("http://") && !serverUrl.starts_with("https://")) {
    Log::Warning("Remote configuration is off: \"{}\" is not an http:// or https:// address", serverUrl);
    return false;
  }
  if (!EnvironmentFromName(environmentName, environment)) {
    Log::Warning("Remote configuration is off: no environment \"{}\" (Android, Ios or Developer)", environmentName);
    return false;
  }
  return true;
}

void RemoteConfigManager::Fetch(std::function<void(bool)> done) {
  if (isFetching) return;
  if (isFetched) {
    if (done) done(true);
    return;
  }
  callback = std::move(done);
  isFetching = true;
  switch (environment) {
    case RemoteEnvironment::Android: environmentId = environmentAndroid; break;
    case RemoteEnvironment::Ios: environmentId = environmentIos; break;
    case RemoteEnvironment::Developer: environmentId = environmentDeveloper; break;
  }
  std::string base = serverUrl;
  while (!base.empty() && base.back() == '/') base.pop_back();
  ieRequest.Start(this, Request(base + "/" + Lower(environmentName) + ".json?environmentId=" + environmentId));
}

Routine RemoteConfigManager::Request(std::string url) {
  WebRequest request = Engine::Current().System<WebRequests>().Get(
      url, {.timeoutSeconds = timeoutSeconds, .maxBodyBytes = kMaxAnswerBytes, .maxRedirects = kMaxRedirects});
  co_await WaitUntil([&request] { return request.isDone(); });
  RemoteConfigResponse response;
  const WebResponse& answer = request.response();
  if (!answer.isSuccess()) {
    Log::Warning("Remote configuration from {}: {}; the stored values stay", url, answer.error);
  } else {
    nlohmann::json config = nlohmann::json::parse(answer.body, nullptr, false);
    if (!config.is_object()) {
      Log::Warning("Remote configuration from {} is not a JSON object; the stored values stay", url);
    } else {
      response.origin = RemoteConfigOrigin::Remote;
      response.config = std::move(config);
    }
  }
  OnFetchCompleted(response);
}

void RemoteConfigManager::OnFetchCompleted(const RemoteConfigResponse& response) {
  isFetching = false;
  isInitialized = true;
  const bool isRemote = response.origin == RemoteConfigOrigin::Remote;
  if (isRemote) {
    isFetched = true;
    delivered = response.config;
    Log::Info("New settings loaded this session; update values accordingly.");
  }
  if (auto done = std::exchange(callback, nullptr)) done(isRemote);
}

Routine RemoteConfigManager::ApplyWhenInitialized() {
  co_await WaitUntil([this] { return isInitialized; });
  if (isFetched) ApplyValues(delivered);
}

void RemoteConfigManager::ApplyValues(const nlohmann::json& config) {
  GameData* data = GameData::Live();
  if (!data) {
    Log::Warning("Remote configuration came with no game data to take it");
    return;
  }
  // Each value is read only when the answer holds it with the right kind of value.
  auto find = [&config](const std::string& key, bool (nlohmann::json::*isKind)() const noexcept,
                        const char* kind) -> const nlohmann::json* {
    auto it = config.find(key);
    if (it == config.end()) {
      Log::Info("Remote configuration has no \"{}\"; the stored value stays", key);
      return nullptr;
    }
    if (!((*it).*isKind)()) {
      Log::Warning("Remote configuration's \"{}\" is {}, not {}; the stored value stays", key, it->dump(), kind);
      return nullptr;
    }
    return &*it;
  };
  const nlohmann::json* time = find(GameConfig::keyTimeShowInter, &nlohmann::json::is_number, "a number");
  if (time && time->is_number_float() && std::trunc(time->get<double>()) != time->get<double>()) {
    Log::Warning("Remote configuration's \"{}\" is {}, not a whole number; the stored value stays",
                 GameConfig::keyTimeShowInter, time->dump());
    time = nullptr;
  }
  const nlohmann::json* rate = find(GameConfig::keyProcessShowAds, &nlohmann::json::is_number, "a number");
  const nlohmann::json* isOpen = find(GameConfig::keyOpenCheckNetwork, &nlohmann::json::is_boolean, "true or false");
  if (rate) data->SetProcessAbleToShowAds(ToFloat(rate->get<double>()));
  if (time) data->SetTimeShowInter(ToFloat(time->get<double>()));
  if (isOpen) data->SetOpenNetwork(isOpen->get<bool>());
}

}  // namespace sf
