#include "game/services/FirebaseRemote.h"

#include <cmath>
#include <system_error>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/GameRecording.h"
#include "engine/storage/DataDir.h"
#include "engine/storage/TextFile.h"
#include "game/core/Extensions.h"
#include "game/core/GameConfig.h"
#include "game/core/GameData.h"

namespace sf {

REGISTER_COMPONENT(FirebaseRemote, FIELD(delayFirstFetch, Between(0, 600)));

namespace {

// The value as a whole number, when it is one (5 or 5.0; not 0.07, "5" or true).
bool ReadWhole(const nlohmann::json& value, float& out) {
  if (!value.is_number()) return false;
  const double d = value.get<double>();
  if (!std::isfinite(d) || std::trunc(d) != d || std::abs(d) > 1e9) return false;
  out = static_cast<float>(d);
  return true;
}

}  // namespace

std::filesystem::path FirebaseRemote::ValuesPath() {
  return valuesFile.empty() ? DataDir::Path() / kDefaultFileName : std::filesystem::path(valuesFile);
}

void FirebaseRemote::Awake() {
  if (!KeepFirst()) return;
  DontDestroyOnLoad(gameObject());
}

void FirebaseRemote::Start() {
  if (instance.Get() != this) return;
  ieDelay = Extensions::StartDelayAction(this, delayFirstFetch, [this] { SetFectch(); });
}

void FirebaseRemote::SetFectch() {
  Fetch([](bool isSuccess) {
    if (isSuccess) Log::Info("Fetch Success");
    else Log::Info("Fetch failed: the stored values stay");
  });
}

void FirebaseRemote::Fetch(std::function<void(bool)> done) {
  if (isFetching) return;
  callback = std::move(done);
  if (isFetched) {
    if (auto c = std::exchange(callback, nullptr)) c(true);
    return;
  }
  isFetching = true;
  defaults = {{GameConfig::keyTimeShowInter, 90}, {GameConfig::keyProcessShowAds, 0.07}, {GameConfig::keyOpenCheckNetwork, false}};
  ieFetch.Start(this, FetchFile());
}

namespace {

constexpr std::string_view kChannel = "remoteValues";

// The file's text, or why there is none (isMissing: there is no file): read from the
// file, or on a replay from the recording, which keeps what the recording run read.
std::optional<std::string> ReadValues(const std::filesystem::path& path, bool& isMissing, std::string& why) {
  GameRecording* recording = Engine::Current().FindSystem<GameRecording>();
  if (recording && recording->isReplaying()) {
    const std::optional<nlohmann::json> answer = recording->ReplayedAnswer(kChannel);
    if (!answer || !answer->is_object()) {
      why = "the recording holds no remote values read here";
      return std::nullopt;
    }
    const nlohmann::json& a = *answer;
    isMissing = a.contains("isMissing") && a["isMissing"].is_boolean() && a["isMissing"].get<bool>();
    why = a.contains("why") && a["why"].is_string() ? a["why"].get<std::string>() : "";
    return a.contains("text") ? GameRecording::BytesFromJson(a["text"]) : std::nullopt;
  }
  std::error_code error;
  std::optional<std::string> text = TextFile::Read(path, &error);
  isMissing = !text && error == std::errc::no_such_file_or_directory;
  why = text ? "" : error.message();
  if (recording) {
    recording->Answer(kChannel, text ? nlohmann::json{{"text", GameRecording::BytesToJson(*text)}}
                                     : nlohmann::json{{"isMissing", isMissing}, {"why", why}});
  }
  return text;
}

}  // namespace

Routine FirebaseRemote::FetchFile() {
  co_await NextFrame();  // the answer comes on a later frame, as a service's does
  const std::filesystem::path path = ValuesPath();
  bool isMissing = false;
  std::string why;
  const std::optional<std::string> text = ReadValues(path, isMissing, why);
  bool isSuccess = false;
  if (!text) {
    if (isMissing) Log::Debug("No remote values at {}", path.string());
    else Log::Warning("Remote values at {} cannot be read: {}", path.string(), why);
  } else {
    const nlohmann::json fetched = nlohmann::json::parse(*text, nullptr, false);
    if (!fetched.is_object()) Log::Warning("Remote values at {} are not a JSON object; the stored values stay", path.string());
    else isSuccess = Activate(fetched);
  }
  if (auto c = std::exchange(callback, nullptr)) c(isSuccess);
  isFetching = false;
}

bool FirebaseRemote::Activate(const nlohmann::json& fetched) {
  isFetched = true;
  // The active values: the defaults, then what the file holds.
  std::map<std::string, nlohmann::json> active = defaults;
  for (const auto& [key, value] : fetched.items()) active[key] = value;
  const bool hasTime = fetched.contains(GameConfig::keyTimeShowInter);
  const bool hasRate = fetched.contains(GameConfig::keyProcessShowAds);
  const bool hasOpen = fetched.contains(GameConfig::keyOpenCheckNetwork);

  float time = 0, rate = 0;
  const bool isTimeRead = ReadWhole(active[GameConfig::keyTimeShowInter], time);
  const bool isRateRead = ReadWhole(active[GameConfig::keyProcessShowAds], rate);
  const nlohmann::json& open = active[GameConfig::keyOpenCheckNetwork];
  const bool isOpenRead = open.is_boolean();
  if (isTimeRead) timeShow = time;
  if (isRateRead) rateShow = rate;
  if (isOpenRead) isOpen = open.get<bool>();
  if ((hasTime && !isTimeRead) || (hasRate && !isRateRead) || (hasOpen && !isOpenRead)) {
    Log::Warning("Remote values cannot be read (\"timeShowInter\" and \"processAbleToShowAds\" must be whole "
                 "numbers, \"isOpenCheckNetwork\" true or false): {}; none applied", fetched.dump());
    return true;
  }
  GameData* data = GameData::Live();
  if (!data) {
    Log::Warning("Remote values came with no game data to take them");
    return true;
  }
  // A key the file lacks keeps what the profile holds.
  if (hasRate) data->SetProcessAbleToShowAds(rateShow / 100.0f);
  if (hasTime) data->SetTimeShowInter(timeShow);
  if (hasOpen) data->SetOpenNetwork(isOpen);
  return true;
}

}  // namespace sf
