#pragma once
// AdNetwork: the game's own ad network, an engine system (engine.System<AdNetwork>()).
// It serves four units: rewarded videos, interstitials and app-open ads, which cover the
// whole window one at a time, and a banner strip. It knows nothing about what the ads
// pay for: the game asks it to load and show, and hears back through the callbacks it
// handed over.
//
// Loads take loadSeconds of game time (drawn from half to one and a half times that) and
// find an ad with the chance `fill`; a loaded ad fails when shown with the chance
// `fail`; each impression earns its unit's revenue (drawn from half to one and a half
// times it). Every draw comes from the ads' own stream of the game's seeded generator
// (seeded from --seed), so a run repeats, and whether ads are shown or not never changes
// what the rest of the game draws.
//
// A full-screen ad is up from Show until it closes or fails. While it is up the input is
// blocked (Input::Block) and the game hears it go to the background and come back
// (OnApplicationPause), as on a phone the ad covers the game. Who closes it is the
// policy's: a person in the window (Close, once CanClose), or the policy by itself for
// headless runs and the bot: finish (a video to its end, other ads as soon as they can
// be closed), skip (a video at a third of its length), fail (every show fails), none
// (no load ever finds an ad).
//
// A rewarded video loads itself at the start, after each show and, when none was found,
// again retrySeconds later; the other units load when asked. Main thread only.
//
// What the network decides is an outside answer to the game (GameRecording::Answer):
// a recorded run keeps each draw and setting it used (a load's time, whether it found an
// ad and which, a show's failure, a video's length and when it can be closed, an
// impression's revenue) under the channel "ads", and each close, the person's or the
// policy's, under "ads.close", in the frame it went down. A replay takes every one of
// them back from the recording in place of its own settings, draws and policy, so a
// recorded game with ads plays again the same, headless or in a window.

#include <array>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Hook.h"

namespace sf {

enum class AdUnit { Rewarded = 0, Interstitial = 1, Banner = 2, AppOpen = 3 };
inline constexpr size_t kAdUnitCount = 4;
std::string_view AdUnitName(AdUnit unit);  // "rewardedvideo", "interstitial", "banner", "appopen"

enum class AdPolicy { Person, Finish, Skip, Fail, None };
std::string_view AdPolicyName(AdPolicy policy);  // "person", "finish", "skip", "fail", "none"

struct AdSettings {
  bool isEnabled = true;      // off: no load ever finds an ad
  double fill = 0.95;         // [Limit: 0..1] chance a load finds an ad
  double loadSeconds = 1.5;   // [Limit: 0..600] [Units: game s] mean time a load takes
  double fail = 0.02;         // [Limit: 0..1] chance a loaded ad fails when shown
  double videoSeconds = 15;   // [Limit: 1..600] [Units: game s] length of a rewarded video
  double closeSeconds = 5;    // [Limit: 0..600] [Units: game s] an interstitial can be closed after
  double skipSeconds = 2;     // [Limit: 0..600] [Units: game s] a video can be closed (skipped) after
  double retrySeconds = 10;   // [Limit: 0..3600] [Units: game s] a video that found none loads again after
  std::array<double, kAdUnitCount> revenue = {0.012, 0.006, 0.0008, 0.004};  // [Limit: 0..100] USD, by unit
  AdPolicy policy = AdPolicy::Person;

  // Applies "key=value,key=value" over these settings. Keys: fill, fail, delay (load
  // seconds), video, close, skip, retry, policy (person, finish, skip, fail, none),
  // revenue (every unit), revenue.rewarded / .interstitial / .banner / .appopen, and
  // the words on and off. The reason when a part is not understood or out of its
  // range; nothing is changed then.
  std::optional<std::string> Apply(std::string_view text);
};

// One impression as the network records it.
struct AdImpression {
  std::string network;   // the network that served it
  std::string unit;      // AdUnitName
  std::string instance;  // the creative shown
  double revenue = 0;    // USD
};

class AdNetwork : public EngineSystem {
public:
  static constexpr SystemSlot kSlot = SystemSlot::Ads;
  static constexpr std::string_view kNetworkName = "shopfloor_house";

  using LoadCallback = std::function<void(bool isLoaded)>;
  struct ShowCallbacks {
    std::function<void()> onRewarded;  // a rewarded video played to its end
    std::function<void()> onClosed;    // the ad went down after showing
    std::function<void()> onFailed;    // the ad could not be shown
  };
  // The full-screen ad that is up.
  struct Showing {
    AdUnit unit = AdUnit::Interstitial;
    std::string placement;
    std::string instance;
    double elapsed = 0;      // game s since it went up
    double length = 0;       // a video's length; 0 for other ads
    double closableAt = 0;   // game s from which Close works
    bool isRewardEarned = false;
    bool isFailing = false;  // fails at the next step
    ShowCallbacks callbacks;
  };

  AdSettings settings;
  // Creatives the network draws from for each ad (the art the game shows for them).
  std::vector<std::string> creatives = {"card"};
  // Hears every impression (a full-screen ad going up, a banner displayed).
  Hook<void(const AdImpression&)> onImpression;

  // ---- loading -------------------------------------------------------------------------
  // Starts loading the unit; the callback (may be empty) hears whether an ad was found.
  // A load already running keeps its own callback and this one is told false at once.
  void Load(AdUnit unit, LoadCallback callback = {});
  bool IsLoading(AdUnit unit) const;
  bool IsReady(AdUnit unit) const;

  // ---- full-screen ads -----------------------------------------------------------------
  // Puts up the loaded ad of the unit (not the banner). False, calling nothing, when the
  // unit has no ad ready or another ad is up.
  bool Show(AdUnit unit, std::string_view placement, ShowCallbacks callbacks);
  const std::optional<Showing>& showing() const { return current; }
  bool isShowing() const { return current.has_value(); }
  bool CanClose() const;
  // The person's close button: the ad goes down (onClosed) at the network's next step.
  // Nothing before CanClose; nothing in a replay, where the recording closes it.
  void Close();

  // ---- banner --------------------------------------------------------------------------
  // Displays the loaded banner (an impression); false when none is loaded.
  bool DisplayBanner();
  void HideBanner();
  bool isBannerShown() const { return isBannerUp; }
  const std::string& bannerInstance() const { return bannerCreative; }

  // The unit's loaded creative ("" when none).
  const std::string& ReadyInstance(AdUnit unit) const { return units[static_cast<size_t>(unit)].instance; }

  void Step(float seconds) override;

private:
  struct UnitState {
    bool isLoading = false;
    bool isReady = false;
    double loadLeft = 0;
    double retryLeft = -1;  // a rewarded video's next load, when waiting
    std::string instance;
    LoadCallback callback;
  };
  UnitState& State(AdUnit unit) { return units[static_cast<size_t>(unit)]; }
  void FinishLoad(AdUnit unit);
  void GoDown(bool isClosed);
  void Impression(AdUnit unit, const std::string& instance);
  bool IsClosing();          // the ad that is up goes down at this step
  bool PolicyCloses() const;  // the policy (not a person) closes the ad that is up
  // A decision made here (`made`), or in a replay the recorded one; a recording keeps it.
  double Decided(double made);
  std::mt19937_64& Generator();
  bool Chance(double p);     // true with probability p
  double Around(double v);   // half to one and a half times v

  std::array<UnitState, kAdUnitCount> units;
  std::optional<Showing> current;
  bool isBannerUp = false;
  bool isStarted = false;
  bool isCloseAsked = false;     // the person pressed close; the ad goes down at the next step
  bool isReplayWarned = false;   // a replay that ran out of recorded decisions said so
  std::string bannerCreative;
  std::mt19937_64 generator;
  bool isSeeded = false;
};

}  // namespace sf
