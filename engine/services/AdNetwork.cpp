#include "engine/services/AdNetwork.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/GameRecording.h"
#include "engine/input/Input.h"

namespace sf {

namespace {

constexpr std::array<std::string_view, kAdUnitCount> kUnitNames = {"rewardedvideo", "interstitial", "banner",
                                                                    "appopen"};
constexpr std::array<std::string_view, 5> kPolicyNames = {"person", "finish", "skip", "fail", "none"};

// The ads' stream of the game's seeded generator: a generator of their own seeded from the
// game's seed, so that ads shown or not never change what the floor draws.
constexpr uint64_t kAdStream = 0xAD5AD5AD5AD5AD5Full;

// The recording's channels: every decision in the order it was made, and the closes.
constexpr std::string_view kDecisionChannel = "ads";
constexpr std::string_view kCloseChannel = "ads.close";

// The run's recording or replay, or nullptr.
GameRecording* RunRecording() {
  if (!Engine::HasCurrent()) return nullptr;
  GameRecording* recording = Engine::Current().FindSystem<GameRecording>();
  return recording && (recording->isRecording() || recording->isReplaying()) ? recording : nullptr;
}

std::optional<double> Number(std::string_view text) {
  double v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !(v == v)) return std::nullopt;
  return v;
}

std::string Short(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}

}  // namespace

std::string_view AdUnitName(AdUnit unit) { return kUnitNames[static_cast<size_t>(unit)]; }
std::string_view AdPolicyName(AdPolicy policy) { return kPolicyNames[static_cast<size_t>(policy)]; }

std::optional<std::string> AdSettings::Apply(std::string_view text) {
  AdSettings next = *this;
  size_t at = 0;
  while (at <= text.size()) {
    size_t comma = text.find(',', at);
    if (comma == std::string_view::npos) comma = text.size();
    const std::string_view part = text.substr(at, comma - at);
    at = comma + 1;
    if (part.empty()) {
      if (comma == text.size()) break;
      return std::string("an empty part between two commas");
    }
    if (part == "on" || part == "off") {
      next.isEnabled = part == "on";
      continue;
    }
    const size_t eq = part.find('=');
    if (eq == std::string_view::npos) return "\"" + std::string(part) + "\" is not key=value";
    const std::string_view key = part.substr(0, eq), value = part.substr(eq + 1);
    if (key == "policy") {
      bool isKnown = false;
      for (size_t i = 0; i < kPolicyNames.size(); ++i)
        if (value == kPolicyNames[i]) {
          next.policy = static_cast<AdPolicy>(i);
          isKnown = true;
        }
      if (!isKnown) return "policy: expected person, finish, skip, fail or none, not \"" + std::string(value) + "\"";
      continue;
    }
    struct Range {
      std::string_view key;
      double* field;
      double min, max;
    };
    const Range ranges[] = {{"fill", &next.fill, 0, 1},           {"fail", &next.fail, 0, 1},
                            {"delay", &next.loadSeconds, 0, 600}, {"video", &next.videoSeconds, 1, 600},
                            {"close", &next.closeSeconds, 0, 600}, {"skip", &next.skipSeconds, 0, 600},
                            {"retry", &next.retrySeconds, 0, 3600}};
    const std::optional<double> number = Number(value);
    bool isKnown = false;
    for (const Range& r : ranges) {
      if (key != r.key) continue;
      if (!number || *number < r.min || *number > r.max)
        return std::string(key) + ": expected a number from " + Short(r.min) + " to " + Short(r.max) + ", not \"" +
               std::string(value) + "\"";
      *r.field = *number;
      isKnown = true;
    }
    if (key == "revenue" || key.starts_with("revenue.")) {
      if (!number || *number < 0 || *number > 100)
        return std::string(key) + ": expected a number from 0 to 100, not \"" + std::string(value) + "\"";
      for (size_t i = 0; i < kAdUnitCount; ++i)
        if (key == "revenue" || key.substr(8) == kUnitNames[i] || (key == "revenue.rewarded" && i == 0)) {
          next.revenue[i] = *number;
          isKnown = true;
        }
    }
    if (!isKnown) return "unknown key \"" + std::string(key) + "\"";
  }
  *this = next;
  return std::nullopt;
}

// ---- loading ---------------------------------------------------------------------------

void AdNetwork::Load(AdUnit unit, LoadCallback callback) {
  UnitState& s = State(unit);
  if (s.isLoading) {
    if (callback) callback(false);
    return;
  }
  s.isLoading = true;
  s.isReady = false;
  s.retryLeft = -1;
  s.loadLeft = Decided(Around(settings.loadSeconds));
  s.callback = std::move(callback);
}

bool AdNetwork::IsLoading(AdUnit unit) const { return units[static_cast<size_t>(unit)].isLoading; }
bool AdNetwork::IsReady(AdUnit unit) const { return units[static_cast<size_t>(unit)].isReady; }

std::mt19937_64& AdNetwork::Generator() {
  if (!isSeeded) {
    isSeeded = true;
    generator.seed(Random::SeedValue() ^ kAdStream);
  }
  return generator;
}

bool AdNetwork::Chance(double p) {
  if (p >= 1) return true;
  if (p <= 0) return false;
  return std::uniform_real_distribution<double>(0.0, 1.0)(Generator()) < p;
}

double AdNetwork::Around(double value) {
  return value <= 0 ? 0 : value * std::uniform_real_distribution<double>(0.5, 1.5)(Generator());
}

double AdNetwork::Decided(double made) {
  GameRecording* recording = RunRecording();
  if (!recording) return made;
  if (recording->isReplaying()) {
    const std::optional<nlohmann::json> answer = recording->ReplayedAnswer(kDecisionChannel);
    if (answer && answer->is_number()) return answer->get<double>();
    if (!isReplayWarned) {
      isReplayWarned = true;
      Log::Warning("Ads: the replay holds no more of the network's recorded answers; it decides for itself from here");
    }
    return made;
  }
  recording->Answer(kDecisionChannel, made);
  return made;
}

void AdNetwork::FinishLoad(AdUnit unit) {
  UnitState& s = State(unit);
  s.isLoading = false;
  const bool isFound =
      Decided(settings.isEnabled && settings.policy != AdPolicy::None && Chance(settings.fill) ? 1 : 0) != 0;
  s.isReady = isFound;
  s.instance.clear();
  if (isFound && !creatives.empty()) {
    const double drawn =
        Decided(static_cast<double>(std::uniform_int_distribution<size_t>(0, creatives.size() - 1)(Generator())));
    s.instance = creatives[static_cast<size_t>(std::clamp(drawn, 0.0, static_cast<double>(creatives.size() - 1)))];
  }
  if (!isFound && unit == AdUnit::Rewarded) s.retryLeft = std::max(Decided(settings.retrySeconds), 0.0);
  LoadCallback callback = std::move(s.callback);
  s.callback = nullptr;
  if (callback) callback(isFound);
}

// ---- full-screen ads -------------------------------------------------------------------

bool AdNetwork::Show(AdUnit unit, std::string_view placement, ShowCallbacks callbacks) {
  UnitState& s = State(unit);
  if (unit == AdUnit::Banner || current || !s.isReady) return false;
  Showing show;
  show.unit = unit;
  show.placement = std::string(placement);
  show.instance = s.instance;
  show.isFailing = Decided(settings.policy == AdPolicy::Fail || Chance(settings.fail) ? 1 : 0) != 0;
  show.length = Decided(unit == AdUnit::Rewarded ? settings.videoSeconds : 0);
  show.closableAt = Decided(unit == AdUnit::Rewarded ? settings.skipSeconds : settings.closeSeconds);
  show.callbacks = std::move(callbacks);
  s.isReady = false;
  s.instance.clear();
  isCloseAsked = false;
  current = std::move(show);
  if (!current->isFailing) {
    // The ad covers the game: the game goes to the background under it.
    if (Input* input = Engine::Current().FindSystem<Input>()) {
      input->ReleaseAll();
      input->Block(true);
    }
    Engine::Current().SendApplicationPause(true);
    Impression(unit, current->instance);
  }
  return true;
}

bool AdNetwork::CanClose() const { return current && !current->isFailing && current->elapsed >= current->closableAt; }

void AdNetwork::Close() {
  if (CanClose()) isCloseAsked = true;
}

bool AdNetwork::IsClosing() {
  GameRecording* recording = RunRecording();
  if (recording && recording->isReplaying()) return recording->ReplayedAnswer(kCloseChannel).has_value();
  const bool isClosing = (isCloseAsked && CanClose()) || PolicyCloses();
  if (isClosing && recording) recording->Answer(kCloseChannel, std::string(AdUnitName(current->unit)));
  return isClosing;
}

void AdNetwork::GoDown(bool isClosed) {
  Showing done = std::move(*current);
  current.reset();
  isCloseAsked = false;
  if (done.unit == AdUnit::Rewarded) Load(AdUnit::Rewarded);
  if (!done.isFailing) {
    if (Input* input = Engine::Current().FindSystem<Input>()) input->Block(false);
    Engine::Current().SendApplicationPause(false);
  }
  if (isClosed) {
    if (done.callbacks.onClosed) done.callbacks.onClosed();
  } else if (done.callbacks.onFailed) {
    done.callbacks.onFailed();
  }
}

// ---- banner ----------------------------------------------------------------------------

bool AdNetwork::DisplayBanner() {
  UnitState& s = State(AdUnit::Banner);
  if (!s.isReady) return false;
  bannerCreative = s.instance;
  isBannerUp = true;
  Impression(AdUnit::Banner, bannerCreative);
  return true;
}

void AdNetwork::HideBanner() { isBannerUp = false; }

void AdNetwork::Impression(AdUnit unit, const std::string& instance) {
  AdImpression i;
  i.network = std::string(kNetworkName);
  i.unit = std::string(AdUnitName(unit));
  i.instance = instance;
  i.revenue = Decided(Around(settings.revenue[static_cast<size_t>(unit)]));
  onImpression(i);
}

// ---- the frame -------------------------------------------------------------------------

void AdNetwork::Step(float seconds) {
  if (!isStarted) {
    isStarted = true;
    Load(AdUnit::Rewarded);
  }
  for (size_t i = 0; i < kAdUnitCount; ++i) {
    UnitState& s = units[i];
    if (s.isLoading) {
      s.loadLeft -= seconds;
      if (s.loadLeft <= 0) FinishLoad(static_cast<AdUnit>(i));
    } else if (s.retryLeft >= 0) {
      s.retryLeft -= seconds;
      if (s.retryLeft < 0) Load(static_cast<AdUnit>(i));
    }
  }
  if (!current) return;
  if (current->isFailing) {
    GoDown(false);
    return;
  }
  current->elapsed += seconds;
  if (current->unit == AdUnit::Rewarded && !current->isRewardEarned && current->elapsed >= current->length) {
    current->isRewardEarned = true;
    if (current->callbacks.onRewarded) current->callbacks.onRewarded();
  }
  if (current && IsClosing()) GoDown(true);
}

bool AdNetwork::PolicyCloses() const {
  switch (settings.policy) {
    case AdPolicy::Person: return false;
    case AdPolicy::Skip:
      if (current->unit == AdUnit::Rewarded) return current->elapsed >= std::max(current->closableAt, current->length / 3);
      [[fallthrough]];
    default:
      return current->unit == AdUnit::Rewarded ? current->isRewardEarned : CanClose();
  }
}

}  // namespace sf
