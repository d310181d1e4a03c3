#pragma once
// RemoteConfigManager: the first configuration service. It asks a configuration server
// over HTTP for the three ad-pacing values once per run and hands them to GameData, on
// the main thread, which keeps them in the profile for the next start. It lives in the
// boot scene and survives scene changes.
//
// The server is the setting serverUrl (--remote-config): the game asks
//   GET <serverUrl>/<environment>.json?environmentId=<the environment's identifier>
// with the environment in lower case (android.json by default) and expects a JSON object
// such as {"timeShowInter": 60, "processAbleToShowAds": 0.05, "isOpenCheckNetwork": true}
// (the share as a fraction). An empty serverUrl, the default, switches the service off:
// no request is ever made and the stored values stay.
//
// What gets applied: a key the answer lacks, or whose value is of the wrong kind, keeps
// the stored value; a value outside its bounds is refused by GameData; the rest apply.
// An answer that does not come (no server, a timeout, a non-2xx status, a body over the
// cap, too many redirects) or is not a JSON object applies nothing; each says so in one
// log line.

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Routine.h"
#include "game/core/Singleton.h"
#include "game/services/RemoteEnvironment.h"

namespace sf {

// Where a completed fetch's values came from.
enum class RemoteConfigOrigin { Default, Remote };

struct RemoteConfigResponse {
  RemoteConfigOrigin origin = RemoteConfigOrigin::Default;
  nlohmann::json config;  // the delivered object (remote origin only)
};

class RemoteConfigManager : public Singleton<RemoteConfigManager> {
public:
  SF_COMPONENT(RemoteConfigManager)

  // ---- settings of the run (the command line sets them before the boot scene) ---------
  static inline std::string serverUrl;                  // http:// or https://; empty: off
  static inline std::string environmentName = "Android";  // Android, Ios or Developer

  RemoteEnvironment environment = RemoteEnvironment::Android;
  std::string environmentId;  // the identifier asked for
  std::string environmentDeveloper = "5a0f6c2e-8d4b-4e71-9b3a-1c7e2f9d6a40";
  std::string environmentAndroid = "b3e1d7a9-2c6f-4a85-8e0d-7f4b9c1a3e52";
  std::string environmentIos = "e8c4a2f1-6b9d-4f3e-a1c7-5d2b8e0f4c96";
  bool isFetching = false;    // a request is in flight
  bool isInitialized = false; // a fetch has completed, from any origin
  bool isFetched = false;     // a fetch has delivered remote values
  std::function<void(bool)> callback;  // told when the fetch completes
  nlohmann::json delivered;   // the configuration the server delivered

  float timeoutSeconds = 10;  // [Limit: 1..60] [Units: s] the whole request
  static constexpr size_t kMaxAnswerBytes = 64 * 1024;  // a longer answer is refused
  static constexpr int kMaxRedirects = 3;

  // The environment by its name (case ignored); false when there is no such one.
  static bool EnvironmentFromName(std::string_view name, RemoteEnvironment& environment);

  // ---- engine steps --------------------------------------------------------------------
  void Awake() override;
  void Start() override;

  // ---- fetching ------------------------------------------------------------------------
  // Does nothing while a fetch is in flight; answers true at once once remote values
  // came; otherwise asks the server (callback may be empty).
  void Fetch(std::function<void(bool)> callback = {});
  // Makes the service ready; false when it is off or its address cannot be used.
  bool InitializeRemoteConfigAsync();
  void OnFetchCompleted(const RemoteConfigResponse& response);

private:
  Routine ApplyWhenInitialized();
  Routine Request(std::string url);
  void ApplyValues(const nlohmann::json& config);
  RoutineHandle ieApply;
  RoutineHandle ieRequest;
};

}  // namespace sf
