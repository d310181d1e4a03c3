#pragma once
// AutoPlayer: a player that plays the game by itself (shopfloor --autoplay). It plays
// through the inputs a person has: it walks the player with the movement stick and
// presses screen buttons with a pointer on the button's place on the screen, which the
// UI's hit testing routes as any click. It reads the game's state to decide (where the
// locations and build spots are, what the stacks hold, the money, what a screen shows)
// and never changes it by itself.
//
// It plays as a focused player would: it builds the offered spot it can pay, keeps the
// machines fed and the shelves stocked, serves the desk and collects its money while no
// cashier does, picks up the money lying on the floor, buys the upgrades that pay off
// (through the upgrade screen's buy buttons), takes a map's welcome gift, and walks onto
// the portal once it is built. Walks are planned on the engine's navigation mesh. It
// watches videos where a player would: the home screen's boosters and the ATM's money
// when offered (once three locations stand and no spot can be paid), video build spots, video upgrade levels and the welcome-back rewards
// (looked at every ten game minutes); while a full-screen ad is up it waits. Without ads
// that answer (--ads off, policy none or fail) it passes video offers over.
//
// The runtime ticks it once a frame, before the game reads its input. It writes one
// timeline per map (AutoplayTimeline) and ends the run: normally (quit) once no spot on
// the last map asks money any more, unless told to keep playing; with an error (the
// engine's quit error, a one-line reason) when nothing progressed for stuckSeconds of
// game time (no money gained, nothing built and nothing bought), or when a map with a
// portal offers nothing more to pay for and its portal is not built.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "game/autoplay/AutoplayTimeline.h"
#include "game/autoplay/AutoplayWalker.h"
#include "game/core/ItemType.h"

namespace sf {

class Button;
class GamePlayController;
class Input;
class LocationBase;
class LocationBuild;
class LocationCashier;
class LocationMachine;
class PlayerMineController;
class UIRateApp;
class UiSystem;

class AutoPlayer {
public:
  struct Options {
    std::filesystem::path dataDir;  // timelines go to dataDir/autoplay
    bool isKeepPlaying = false;     // go on after the last map's last build (until the frames run out)
    double stuckSeconds = 300;      // [Limit: > 0] [Units: game s] without progress ends the run
  };

  explicit AutoPlayer(Options options);
  ~AutoPlayer();
  AutoPlayer(const AutoPlayer&) = delete;
  AutoPlayer& operator=(const AutoPlayer&) = delete;

  // One frame's turn: sets the stick and the pointer for the frame about to run.
  void Tick();

  // ---- what it is doing (for a look, a test or a message) ------------------------------
  const std::string& doing() const { return activity; }
  const std::string& failure() const { return failureText; }
  bool isFinished() const { return isDone; }
  int buildsDone() const { return buildCount; }
  int upgradesDone() const { return upgradeCount; }
  int videosWatched() const { return videoCount; }
  const std::filesystem::path& timelinePath() const { return timeline.path(); }

private:
  enum class GoalKind { None, Build, Portal, Serve, Collect, Pickup, Deliver, Trash, Money, Wait };
  struct Goal {
    GoalKind kind = GoalKind::None;
    Ref<LocationBase> location;
    glm::vec3 point{0.0f};
    ItemType item = ItemType::NONE;  // Pickup: the goods wanted
    double since = 0;                // game time it was chosen
    bool isThere = false;
  };
  // One purchase the upgrade screen offers: which row and which of its buttons.
  struct Purchase {
    enum class Row { Machine, Staff, Player } row = Row::Player;
    int slot = 0;
    bool isStack = true;
    int cost = 0;
    std::string name;  // the timeline's detail once bought
    bool isVideo = false;  // bought with a video, not money
  };

  // ---- map watch -----------------------------------------------------------------------
  void BeginMap(GamePlayController* map);
  void WatchProgress(GamePlayController* map);
  void CheckStuck(GamePlayController* map);
  // Writes a thief's run to the timeline when it ends: caught (its loot paid back) or
  // escaped (the loot lost).
  void WatchThief(GamePlayController* map);
  // Writes each van's end to the timeline once, as it drives off: its pay when it was
  // collected, "expired" when its time ran out first.
  void WatchVans(GamePlayController* map);
  void Finish(const std::string& why);
  void Fail(const std::string& why);
  double MapSeconds() const;

  // ---- deciding ------------------------------------------------------------------------
  void Decide(GamePlayController* map, PlayerMineController* player);
  bool IsGoalDone(GamePlayController* map, PlayerMineController* player);
  void Choose(GoalKind kind, LocationBase* location, glm::vec3 point, ItemType item = ItemType::NONE);
  LocationBuild* AffordableBuild(GamePlayController* map) const;
  LocationCashier* DeskToServe(GamePlayController* map) const;
  bool ChooseHaul(GamePlayController* map, PlayerMineController* player);
  glm::vec3 PickupPoint(LocationMachine* machine);
  glm::vec3 DeliverPoint(LocationBase* location);
  int Demand(GamePlayController* map, ItemType type) const;
  bool Carries(PlayerMineController* player, ItemType type) const;
  int CarriedCount(PlayerMineController* player) const;
  double NextBuildPrice(GamePlayController* map) const;

  // ---- screens -------------------------------------------------------------------------
  // True while a screen has the player's attention this frame (the stick is let go).
  bool HandleScreens(GamePlayController* map);
  std::vector<Purchase> PurchasesWorthIt(GamePlayController* map) const;
  bool StepUpgradeScreen(GamePlayController* map);
  // The rating screen: four stars, then OK.
  void RateTheGame(UIRateApp& rate);
  // The name the purchase's row offers now ("machine3.stack2"): another one once bought.
  static std::string OfferName(GamePlayController* map, const Purchase& p);
  // Puts the pointer down on the button when it is shown, enabled and on top at its
  // place; it is released over the same place next frame (a click).
  bool Press(Button* button);

  // ---- videos --------------------------------------------------------------------------
  // True while the ads can answer a video (the network is on and its policy pays).
  static bool IsVideoOn();
  // True while a full-screen ad is up: its start and length go to the timeline.
  bool WatchAds();
  // Presses a video offer of the home screen (a booster, the ATM) or opens welcome back.
  bool AskForVideos(GamePlayController* map);

  Options options;
  AutoplayTimeline timeline;
  AutoplayWalker walker;
  Input* input = nullptr;

  Ref<GamePlayController> currentMap;
  std::string mapName;
  double mapStartedAt = 0;
  double nextMoneySample = 0;
  std::vector<bool> built;           // per location, as last seen
  std::vector<int> levels;           // upgrade levels as last seen (machine, staff, player)
  double lastMoney = 0;
  double lastProgressAt = 0;
  int buildCount = 0;
  int upgradeCount = 0;
  bool isLastBuildDone = false;
  double noMoneySpotSince = -1;              // since when no spot on the map asks money
  std::vector<std::string> videoSpotsSkipped;  // spots offered for a video only, said once
  bool isDone = false;
  std::string failureText;
  std::string activity = "starting";

  Goal goal;
  double nextDecision = 0;
  // Pointer press in progress: released next frame.
  bool isPointerDown = false;
  glm::vec2 pointerAt{0.0f};
  // Upgrade screen session.
  bool isShopping = false;
  double shoppingSince = 0;
  double nextShoppingCheck = 0;
  double lastScreenPress = 0;
  std::vector<Purchase> shoppingList;
  int pagesTurned = 0;
  double lastEscapeAt = -1e9;
  // The thief's run as last seen.
  bool isThiefOut = false;
  bool isThiefCaught = false;
  int thiefLoot = 0;
  // Videos.
  bool isAdUp = false;
  double adSince = 0;
  std::string adEvent, adDetail;
  int videoCount = 0;
  double nextVideoAt = 0;
  double nextWelcomeBackAt = 30;  // game s
  double welcomeBackSince = 0;
  double videoSpotRetryAt = 0;
  std::vector<bool> vansLeaving;  // per van bay of the map: leaving at the last look
};

}  // namespace sf
