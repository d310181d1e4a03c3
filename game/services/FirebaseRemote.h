#pragma once
// FirebaseRemote: the second configuration service. Five seconds into the run it reads
// the three ad-pacing values from a local key-value file, over the service's defaults,
// and hands them to GameData once, on the main thread. It lives in the boot scene and
// survives scene changes; a second one removes its object.
//
// The file is the setting valuesFile (--remote-values), by default remote_values.json in
// the data directory: a JSON object such as
//   {"timeShowInter": 60, "processAbleToShowAds": 5, "isOpenCheckNetwork": true}
// with the share in whole percent (5 is 0.05). No file is a fetch that failed (nothing
// applied; a later Fetch tries again). A file that is not a JSON object is the same, said
// in one log line. A key the file lacks keeps the stored value; a value that is not of
// its kind (a percent that is not whole) applies none of the three, with one log line;
// a value outside its bounds is refused by GameData and the rest apply.

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Routine.h"
#include "game/core/Singleton.h"

namespace sf {

class FirebaseRemote : public LiveInstance<FirebaseRemote> {
public:
  SF_COMPONENT(FirebaseRemote)

  // ---- settings of the run (the command line sets it before the boot scene) -----------
  static inline std::string valuesFile;  // empty: remote_values.json in the data directory
  static constexpr std::string_view kDefaultFileName = "remote_values.json";

  bool isFetched = false;
  bool isFetching = false;
  std::function<void(bool)> callback;
  float timeShow = 0;   // seconds, as last read
  float rateShow = 0;   // whole percent, as last read
  bool isOpen = false;  // as last read

  float delayFirstFetch = 5;  // [Limit: 0..600] [Units: s] from the start to the fetch

  // The file the values are read from.
  static std::filesystem::path ValuesPath();

  // ---- engine steps --------------------------------------------------------------------
  void Awake() override;
  void Start() override;

  // ---- fetching ------------------------------------------------------------------------
  // Does nothing while a fetch runs (the callback is dropped); answers true at once once
  // the values were fetched; otherwise reads the file on the next frame.
  void Fetch(std::function<void(bool)> callback = {});
  // The start's fetch, whose callback only says how it went.
  void SetFectch();

private:
  Routine FetchFile();
  bool Activate(const nlohmann::json& fetched);
  std::map<std::string, nlohmann::json> defaults;
  RoutineHandle ieFetch;
  RoutineHandle ieDelay;
};

}  // namespace sf
