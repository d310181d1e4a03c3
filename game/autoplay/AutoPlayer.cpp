#include "game/autoplay/AutoPlayer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/services/AdNetwork.h"
#include "engine/nav/NavAgent.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/characters/PlayerAIThiefController.h"
#include "game/characters/PlayerMineController.h"
#include "game/core/GameData.h"
#include "game/floor/GamePlayController.h"
#include "game/characters/PlayerAIShopingController.h"
#include "game/floor/ItemBase.h"
#include "game/floor/LocationBuild.h"
#include "game/floor/LocationCar.h"
#include "game/floor/LocationCashier.h"
#include "game/floor/LocationMachine.h"
#include "game/floor/LocationMoney.h"
#include "game/floor/LocationShelves.h"
#include "game/services/AdCard.h"
#include "game/ui/BaseUI.h"
#include "game/ui/ElementUpdatePlayer.h"
#include "game/ui/LayoutUpgradeSlots.h"
#include "game/ui/PopupNotice.h"
#include "game/ui/PopupWaiting.h"
#include "game/ui/UIHome.h"
#include "game/ui/UIKey.h"
#include "game/ui/UIRateApp.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIPhoneOrder.h"
#include "game/ui/UIReward.h"
#include "game/ui/UIUpgrade.h"
#include "game/ui/UIWelcomeBack.h"
#include "game/ui/ElementProcessWelcomeBack.h"

namespace sf {
namespace {

constexpr int kPointerId = 71;              // the pointer the player presses buttons with
constexpr double kDecideSeconds = 0.25;     // between two looks at what to do
constexpr double kMoneySampleSeconds = 10; // between two money rows of the timeline
constexpr double kShoppingEverySeconds = 8; // between two looks at the upgrade prices
constexpr double kShoppingLimitSeconds = 10;
constexpr double kPressGapSeconds = 0.3;    // between two presses on a screen
constexpr double kBackGapSeconds = 0.6;     // between two back presses
constexpr float kUpgradeShareOfGoal = 0.35f;  // an upgrade may cost this share of the next build
constexpr double kInfinity = std::numeric_limits<double>::infinity();
// [Units: game s] a full stack waits this long for room before it is thrown away.
constexpr double kFullWaitSeconds = 20;
// [Units: world units] the first in line this near the counter's spot is waited for.
constexpr float kCounterNear = 3.5f;
// No spot asking money for this long: the map offers nothing more to build.
constexpr double kNothingOfferedSeconds = 2.0;
// Videos: a short breath between two, a look at welcome back now and then, and a video
// spot whose video did not pay is tried again after a while.
constexpr double kVideoGapSeconds = 4;
constexpr double kWelcomeBackEverySeconds = 600;
constexpr double kWelcomeBackLimitSeconds = 40;
constexpr double kVideoSpotWaitSeconds = 20;
constexpr double kVideoSpotRetrySeconds = 60;
constexpr long kBuildsBeforeVideos = 3;  // locations built on the map before boosters and the ATM

double Money() { return GameData::userData.money; }
double Now() { return Time::time; }

// Built means active in the hierarchy, so a location switched off again counts as not built.
bool IsBuilt(const Ref<LocationBase>& l) { return l && l->gameObject()->activeInHierarchy(); }

// Where goods can go: the built locations, then a van waiting for its order.
std::vector<Ref<LocationBase>> GoodsTakers(GamePlayController* map) {
  std::vector<Ref<LocationBase>> out;
  for (const Ref<LocationBase>& l : map->_locations)
    if (IsBuilt(l)) out.push_back(l);
  for (const Ref<LocationCar>& van : map->_cars)
    if (van && van->gameObject()->activeInHierarchy() && !van->IsLeaving()) out.emplace_back(van.Get());
  return out;
}

// The price a cost entry asks in money: FREE is 0, a video is no money price at all (-1).
int MoneyPrice(const CostUpgrade& cost) {
  if (cost.typeCost == TypeCostUpgrade::FREE) return 0;
  // A negative quantity becomes 0, which keeps -1 free to mean "cannot be paid with money".
  if (cost.typeCost == TypeCostUpgrade::MONEY) return std::max(0, cost.quantity);
  return -1;
}

// "3_Fryer" for location 3 named "3_Fryer" (or "Fryer").
std::string BuildDetail(int index, const std::string& objectName) {
  if (LocationBase::IndexFromName(objectName) == index) return objectName;
  return fmt::format("{}_{}", index, objectName);
}

// Room left for goods of the type at the location: a shelf's free places, or a machine
// input's free places (0 for anything else).
int RoomFor(LocationBase* location, ItemType type) {
  if (auto* van = dynamic_cast<LocationCar*>(location)) {
    for (const TaskShoping& line : van->taskWorks)
      if (line.idItem == type && !van->IsLeaving()) return std::max(0, line.quantity - van->Loaded(type));
    return 0;
  }
  if (auto* shelf = dynamic_cast<LocationShelves*>(location))
    return shelf->product.itemType == type ? shelf->GetNumberSlotBlank() : 0;
  if (auto* machine = dynamic_cast<LocationMachine*>(location)) {
    int room = 0;
    for (const ItemPosition& input : machine->materials)
      if (input.itemType == type) room += std::max(0, input.curentMax - input.CountItem());
    return room;
  }
  return 0;
}

// Whether the location ever takes goods of the type.
bool Takes(LocationBase* location, ItemType type) {
  if (dynamic_cast<LocationCar*>(location)) return RoomFor(location, type) > 0;
  if (auto* shelf = dynamic_cast<LocationShelves*>(location)) return shelf->product.itemType == type;
  if (auto* machine = dynamic_cast<LocationMachine*>(location))
    return std::any_of(machine->materials.begin(), machine->materials.end(),
                       [type](const ItemPosition& p) { return p.itemType == type; });
  return false;
}

// A machine that can make a product now or soon: a field, or one with an input at hand.
bool CanProduce(LocationMachine* machine) {
  if (machine->IsHaveProduct() || machine->materials.empty()) return true;
  // Each input must hold something; a single empty one is enough to rule the machine out.
  return std::all_of(machine->materials.begin(), machine->materials.end(),
                     [](const ItemPosition& p) { return p.IsHaveItem(); });
}

// Somebody is served at the desk or waits at its counter for a server, or the first in
// its line is about to: a customer still on its way there is no reason to stand there.
bool IsWaitedAt(const LocationCashier* desk) {
  if (desk->customerPaying) return true;
  // With no first customer or no counter spot to measure between, a queue that isn't empty counts
  // as waiting.
  if (desk->customers.empty() || !desk->customers.front() || desk->tranLinedUps.empty() || !desk->tranLinedUps[0])
    return !desk->customers.empty();
  const glm::vec3 at = desk->customers.front()->transform()->position(), counter = desk->tranLinedUps[0]->position();
  // Distance on the floor, height left out. An offset of (2, 2) is 2.83 and counts as near; (3, 3)
  // is 4.24 and does not.
  return std::hypot(at.x - counter.x, at.z - counter.z) < kCounterNear;
}

// Where a queueing customer stands and what it waits for, for a stuck message or the log:
// "Customer6 (-5.3, -4.1), walking to (-5.3, -4.5) 0.4 away, agent walking".
std::string DescribeCustomer(PlayerAIShopingController* c) {
  const glm::vec3 at = c->transform()->position();
  std::string text = fmt::format("{} ({:.1f}, {:.1f})", c->gameObject()->name, at.x, at.z);
  PlayerAIShopingStateController* states = c->states();
  // The cashier state is read below only when it is the current one; in another state its target
  // would say nothing about where the customer is going now.
  if (!states || states->currentState != states->pushProductCashierState.get()) return text + ", not queueing";
  const PlayerAIShopingWithCashierState& q = *states->pushProductCashierState;
  text += fmt::format(", {} ({:.1f}, {:.1f}) {:.1f} away", q.isMoving ? "walking to" : "standing for", q.posTarget.x,
                      q.posTarget.z, c->FloorDistance(q.posTarget));
  if (const NavAgent* agent = c->navMeshAgent.Get())
    text += !agent->isOnNavMesh() ? ", off the floor"
            : agent->isStopped    ? ", agent stopped"
            : agent->hasPath()    ? fmt::format(", agent walking at {:.2f}", glm::length(agent->velocity()))
                                  : ", agent idle";
  return text;
}

// What the player carries and touches: "carrying 3 CAM, 1 NUOCEP_CAM (1 in flight); at 5_JuiceCooler".
std::string DescribePlayer(PlayerMineController* player) {
  // A sorted map, so the same load is described in the same order each time and log lines can be
  // compared.
  std::map<std::string_view, int> counts;
  int flying = 0;
  for (const Ref<ItemBase>& i : player->items)
    if (i) {
      ++counts[EnumName(i->_itemType)];
      flying += i->isMoving ? 1 : 0;
    }
  std::string text = "carrying";
  for (const auto& [name, n] : counts) text += fmt::format(" {} {},", n, name);
  if (counts.empty()) text += " nothing,";
  // Takes off the last comma. Both paths above end in one: "carrying 3 CAM," or "carrying
  // nothing,".
  text.pop_back();
  if (flying > 0) text += fmt::format(" ({} in flight)", flying);
  std::string at;
  for (const Ref<LocationBase>& l : player->locations)
    if (l) at += (at.empty() ? "; at " : ", ") + l->gameObject()->name;
  return text + at;
}

}  // namespace

AutoPlayer::AutoPlayer(Options o) : options(std::move(o)) {}

AutoPlayer::~AutoPlayer() {
  // input points into the engine's own Input system, so it may be used only while an engine is
  // still current.
  if (input && Engine::HasCurrent()) AutoplayWalker::Stop(*input);
}

// Game seconds since BeginMap. Timeline rows and the money samples are both measured on this
// clock.
double AutoPlayer::MapSeconds() const { return Now() - mapStartedAt; }

// ---- the frame's turn ------------------------------------------------------------------

void AutoPlayer::Tick() {
  if (!Engine::HasCurrent()) return;
  input = &Engine::Current().System<Input>();
  if (isPointerDown) {
    input->PointerUp(kPointerId, pointerAt);
    isPointerDown = false;
  }
  input->KeyUp(Key::Escape);
  if (isDone) {
    AutoplayWalker::Stop(*input);
    return;
  }
  GamePlayController* map = GamePlayController::Live();
  if (!map || !map->allowSaveGame) {
    AutoplayWalker::Stop(*input);
    activity = "waiting for a map to open";
    return;
  }
  if (map != currentMap.Get()) BeginMap(map);
  walker.Refresh();
  WatchProgress(map);
  WatchThief(map);
  WatchVans(map);
  // The connectivity check's waiting shield is up: nothing can be played until the
  // network is back, and waiting for it is not being stuck.
  if (UIManager* ui = UIManager::Live(); ui && ui->waiting && ui->waiting->gameObject()->activeInHierarchy()) {
    AutoplayWalker::Stop(*input);
    activity = "waiting for the connection to come back";
    lastProgressAt = Now();
    return;
  }
  CheckStuck(map);
  if (isDone) return;
  if (WatchAds()) {
    AutoplayWalker::Stop(*input);
    return;
  }

  PlayerMineController* player = map->playerMine.Get();
  if (player && player->isInit && player->stateCurrent == PlayerMineController::StatePlayer::CATCH_THIEF) {
    // The thief got the desk's money: run at it until the catch.
    GameObject* thief = map->aiThief.Get();
    if (thief && thief->activeInHierarchy()) {
      // Nobody walks under a screen: one that came up on the way is dealt with first.
      if (UIManager* ui = UIManager::Live(); ui && ui->IsFloorCovered() && HandleScreens(map)) {
        AutoplayWalker::Stop(*input);
        return;
      }
      activity = "chasing the thief";
      walker.WalkTo(player->transform(), thief->transform()->position(), *input);
      return;
    }
  }
  if (!player || !player->isInit || !player->gameObject()->activeInHierarchy() ||
      player->stateCurrent != PlayerMineController::StatePlayer::NORMAL) {
    AutoplayWalker::Stop(*input);
    return;
  }
  if (HandleScreens(map) || AskForVideos(map)) {
    AutoplayWalker::Stop(*input);
    return;
  }
  if (Now() >= nextDecision || IsGoalDone(map, player)) {
    nextDecision = Now() + kDecideSeconds;
    Decide(map, player);
  }
  if (goal.kind == GoalKind::None) {
    AutoplayWalker::Stop(*input);
    return;
  }
  goal.isThere = walker.WalkTo(player->transform(), goal.point, *input);
}

// ---- map watch -------------------------------------------------------------------------

void AutoPlayer::BeginMap(GamePlayController* map) {
  const std::string name = Engine::Current().activeSceneName();
  if (currentMap.Get() == nullptr && timeline.isOpen()) {
    // The map we came from: it was left for this one.
    timeline.Row(MapSeconds(), Money(), "map", name);
  }
  timeline.Close();
  currentMap = map;
  mapName = name;
  mapStartedAt = Now();
  nextMoneySample = kMoneySampleSeconds;
  if (!timeline.Open(options.dataDir, mapName, Money())) Log::Warning("autoplay: {}", timeline.error());
  built.clear();
  for (const Ref<LocationBase>& l : map->_locations) built.push_back(IsBuilt(l));
  vansLeaving.assign(map->_cars.size(), false);
  levels.clear();
  lastMoney = Money();
  lastProgressAt = Now();
  isLastBuildDone = false;
  noMoneySpotSince = -1;
  videoSpotsSkipped.clear();
  goal = Goal{};
  isShopping = false;
  nextShoppingCheck = Now() + 2.0;
  walker.Reset();
  walker.Refresh();
}

void AutoPlayer::WatchProgress(GamePlayController* map) {
  while (MapSeconds() >= nextMoneySample) {
    timeline.Row(nextMoneySample, Money(), "money");
    if (PlayerMineController* player = map->playerMine.Get()) {
      const glm::vec3 at = player->transform()->position();
      Log::Debug("autoplay {:.0f}s: money {} at ({:.1f}, {:.1f}) {}: {}", nextMoneySample, std::llround(Money()), at.x,
                 at.z, DescribePlayer(player), activity);
      for (const Ref<LocationBase>& l : map->_locations)
        if (auto* desk = dynamic_cast<LocationCashier*>(l.Get()); desk && IsBuilt(l) && !desk->customers.empty()) {
          std::string queue;
          for (const auto& c : desk->customers)
            if (c) queue += "; " + DescribeCustomer(c.Get());
          Log::Debug("  {} queue{}; serving {}, servers {}", desk->gameObject()->name, queue,
                     desk->customerPaying ? desk->customerPaying->gameObject()->name : "nobody", desk->cashiers.size());
        }
    }
    nextMoneySample += kMoneySampleSeconds;
  }
  if (Money() > lastMoney + 1e-9) lastProgressAt = Now();
  lastMoney = Money();

  // Builds.
  bool isEverythingBuilt = true;
  for (size_t i = 0; i < map->_locations.size(); ++i) {
    const Ref<LocationBase>& l = map->_locations[i];
    const bool now = IsBuilt(l);
    if (i >= built.size()) built.push_back(now);
    isEverythingBuilt = isEverythingBuilt && now;
    if (!now || built[i]) {
      built[i] = now;
      continue;
    }
    built[i] = true;
    ++buildCount;
    lastProgressAt = Now();
    timeline.Row(MapSeconds(), Money(), "build", BuildDetail(static_cast<int>(i), l->gameObject()->name));
    if (l->_locationType == LocationType::NEXTMAP) timeline.Row(MapSeconds(), Money(), "portal");
    isLastBuildDone = true;  // something was built on this map during this run
  }

  // Upgrades: the profile's levels of this map's slots and the player's stack.
  std::vector<int> now;
  const int idMap = map->idMap;
  const auto& maps = GameData::userData.dataUpgradeMaps;
  if (idMap >= 0 && static_cast<size_t>(idMap) < maps.size()) {
    const MapDataUpgradeSave& r = maps[static_cast<size_t>(idMap)];
    for (const auto* list : {&r.levelStackMachines, &r.levelSpeedMachines, &r.levelStackStaffs, &r.levelSpeedStaffs})
      now.insert(now.end(), list->begin(), list->end());
    if (levels.size() == now.size() + 1) {
      size_t k = 0;
      const char* kinds[] = {"machine{}.stack{}", "machine{}.speed{}", "staff{}.stack{}", "staff{}.speed{}"};
      int kind = 0;
      for (const auto* list : {&r.levelStackMachines, &r.levelSpeedMachines, &r.levelStackStaffs, &r.levelSpeedStaffs}) {
        for (size_t slot = 0; slot < list->size(); ++slot, ++k)
          if (now[k] > levels[k]) {
            ++upgradeCount;
            lastProgressAt = Now();
            timeline.Row(MapSeconds(), Money(), "upgrade", fmt::format(fmt::runtime(kinds[kind]), slot, now[k]));
          }
        ++kind;
      }
    }
  }
  now.push_back(GameData::userData.levelStack);
  if (levels.size() == now.size() && now.back() > levels.back()) {
    ++upgradeCount;
    lastProgressAt = Now();
    timeline.Row(MapSeconds(), Money(), "upgrade", fmt::format("player.{}", now.back()));
  }
  levels = std::move(now);

  // Video spots count as offered while the ads answer; without ads they are passed over.
  bool isMoneySpotOffered = false;
  const bool isVideoOn = IsVideoOn();  // video spots stay offered
  for (const Ref<LocationBuild>& b : map->_builds) {
    if (!b || !b->gameObject()->activeInHierarchy()) continue;
    if (!b->IsAdsSpot() || isVideoOn) {
      isMoneySpotOffered = true;
      continue;
    }
    const std::string& spot = b->gameObject()->name;
    if (std::find(videoSpotsSkipped.begin(), videoSpotsSkipped.end(), spot) == videoSpotsSkipped.end()) {
      videoSpotsSkipped.push_back(spot);
      Log::Notice("autoplay: {} offers {} for a video only; it is left unbuilt", mapName, spot);
    }
  }
  if (isMoneySpotOffered) {
    noMoneySpotSince = -1;
    return;
  }
  if (noMoneySpotSince < 0) noMoneySpotSince = Now();
  if (Now() - noMoneySpotSince < kNothingOfferedSeconds) return;  // a spot may be on its way

  // Nothing left to pay for: a portal not built by then is a dead end; the last map is
  // finished once something was built on it in this run.
  bool hasPortal = false, isPortalBuilt = false;
  for (const Ref<LocationBase>& l : map->_locations)
    if (l && l->_locationType == LocationType::NEXTMAP) {
      hasPortal = true;
      isPortalBuilt = isPortalBuilt || IsBuilt(l);
    }
  if (hasPortal && !isPortalBuilt) {
    Fail(fmt::format("no spot on {} asks money and its portal is not built: it is offered for a video only", mapName));
    return;
  }
  if (!hasPortal && isLastBuildDone && map->_mapConfig.nextMap <= 0 && !options.isKeepPlaying) {
    const std::string left = isEverythingBuilt ? std::string("everything built")
                                               : fmt::format("everything built but {} video spot{}", videoSpotsSkipped.size(),
                                                             videoSpotsSkipped.size() == 1 ? "" : "s");
    Finish(fmt::format("{} finished: {} in {:.1f} game minutes", mapName, left, MapSeconds() / 60));
  }
}

void AutoPlayer::WatchThief(GamePlayController* map) {
  GameObject* object = map->aiThief.Get();
  auto* thief = object ? object->GetComponent<PlayerAIThiefController>() : nullptr;
  const bool isOut = thief && object->activeInHierarchy();
  if (isOut) {
    thiefLoot = std::max(thiefLoot, thief->money);
    isThiefCaught = isThiefCaught || thief->IsCaught();
  } else if (isThiefOut) {
    timeline.Row(MapSeconds(), Money(), "thief", fmt::format("{} {}", isThiefCaught ? "caught" : "escaped", thiefLoot));
    thiefLoot = 0;
    isThiefCaught = false;
  }
  isThiefOut = isOut;
}

void AutoPlayer::WatchVans(GamePlayController* map) {
  vansLeaving.resize(map->_cars.size(), false);
  for (size_t k = 0; k < map->_cars.size(); ++k) {
    LocationCar* van = map->_cars[k].Get();
    const bool isLeaving = van && van->gameObject()->activeInHierarchy() && van->IsLeaving();
    if (isLeaving && !vansLeaving[k])
      timeline.Row(MapSeconds(), Money(), "van", van->timeRemain > 0 ? std::to_string(van->money) : "expired");
    vansLeaving[k] = isLeaving;
  }
}

void AutoPlayer::CheckStuck(GamePlayController* map) {
  if (Now() - lastProgressAt < options.stuckSeconds) return;
  // A queue nobody comes forward in is the usual dead end at a desk: say who stands where.
  std::string why = activity;
  for (const Ref<LocationBase>& l : map->_locations) {
    auto* desk = dynamic_cast<LocationCashier*>(l.Get());
    // A desk that is serving somebody is moving along, so only a queue with nobody at the till is
    // reported.
    if (!desk || !IsBuilt(l) || desk->customers.empty() || desk->customerPaying || desk->tranLinedUps.empty()) continue;
    PlayerAIShopingController* head = desk->customers.front().Get();
    if (!head || !desk->tranLinedUps[0]) continue;
    const glm::vec3 at = head->transform()->position(), spot = desk->tranLinedUps[0]->position();
    why += fmt::format("; the first of the {} customers queueing at {}, {}, stands {:.1f} from the counter's spot and "
                       "does not come forward ({})",
                       desk->customers.size(), desk->gameObject()->name, head->gameObject()->name,
                       std::hypot(at.x - spot.x, at.z - spot.z), DescribeCustomer(head));
  }
  if (PlayerMineController* player = map->playerMine.Get()) {
    const glm::vec3 at = player->transform()->position();
    why += fmt::format("; the player stands at ({:.1f}, {:.1f}), {}", at.x, at.z, DescribePlayer(player));
  }
  const double s = options.stuckSeconds;
  // Whole minutes read as minutes: 300 gives "5 game minutes", 90 gives "90.0 game seconds".
  const std::string span = std::fmod(s, 60.0) == 0 ? fmt::format("{:.0f} game minutes", s / 60)
                                                   : fmt::format("{:.1f} game seconds", s);
  Fail(fmt::format("no progress on {} for {} (no money gained, nothing built or bought; money {}): {}", mapName, span,
                   std::llround(Money()), why));
}

void AutoPlayer::Finish(const std::string& why) {
  // Ticks can still arrive between asking to quit and the engine stopping; this flag makes them do
  // nothing but release the input.
  isDone = true;
  activity = why;
  timeline.Close();
  if (input) AutoplayWalker::Stop(*input);
  Log::Notice("autoplay: {}", why);
  Engine::Current().RequestQuit();
}

void AutoPlayer::Fail(const std::string& why) {
  isDone = true;
  failureText = why;
  // The row has to be written before the timeline is closed, and it holds the same reason that the
  // quit message gives.
  timeline.Row(MapSeconds(), Money(), "stuck", why);
  timeline.Close();
  if (input) AutoplayWalker::Stop(*input);
  Engine::Current().QuitWithError("autoplay: " + why);
}

// ---- deciding --------------------------------------------------------------------------

void AutoPlayer::Choose(GoalKind kind, LocationBase* location, glm::vec3 point, ItemType item) {
  // The same goal chosen again keeps its `since` and isThere, and only the point is refreshed.
  // ChooseHaul relies on this: it picks the same full shelf over and over, and the wait of
  // kFullWaitSeconds would never run out if `since` started anew each time.
  const bool same = goal.kind == kind && goal.location.Get() == location && goal.item == item;
  if (!same) {
    goal = Goal{};
    goal.kind = kind;
    goal.location = location;
    goal.item = item;
    goal.since = Now();
  }
  goal.point = point;
  // Wait is chosen without a location when there is no desk to stand at.
  const std::string where = location ? location->gameObject()->name : std::string("the floor");
  switch (kind) {
    case GoalKind::Build: activity = "building " + where; break;
    case GoalKind::Portal: activity = "walking onto the portal " + where; break;
    case GoalKind::Serve: activity = "serving at " + where; break;
    case GoalKind::Collect: activity = "collecting the money at " + where; break;
    case GoalKind::Pickup: activity = "taking goods at " + where; break;
    case GoalKind::Deliver: activity = "bringing goods to " + where; break;
    case GoalKind::Trash: activity = "throwing goods away at " + where; break;
    case GoalKind::Money: activity = "picking up money at " + where; break;
    case GoalKind::Wait: activity = "waiting at " + where + " for something to do"; break;
    case GoalKind::None: activity = "nothing to do"; break;
  }
}

// The cheapest active spot that asks money, whether or not it can be paid now; infinity when there
// is none. It sets the upgrade budget and tells when a desk's money is worth fetching.
double AutoPlayer::NextBuildPrice(GamePlayController* map) const {
  double best = kInfinity;
  for (const Ref<LocationBuild>& b : map->_builds)
    if (b && b->gameObject()->activeInHierarchy() && !b->IsAdsSpot() && b->money > 0)
      best = std::min(best, static_cast<double>(b->money));
  return best;
}

LocationBuild* AutoPlayer::AffordableBuild(GamePlayController* map) const {
  // A video spot costs nothing but a video: it comes first while the ads answer.
  const bool isVideoSpotOn = IsVideoOn() && Now() >= videoSpotRetryAt;
  LocationBuild* best = nullptr;
  int bestPrice = 0;
  for (const Ref<LocationBuild>& b : map->_builds) {
    if (!b || !b->gameObject()->activeInHierarchy()) continue;
    const bool isVideo = b->IsAdsSpot();
    if (isVideo ? !isVideoSpotOn : (b->money <= 0 || Money() < b->money)) continue;
    const int price = isVideo ? 0 : b->money;
    if (!best || price < bestPrice) {
      best = b.Get();
      bestPrice = price;
    }
  }
  return best;
}

LocationCashier* AutoPlayer::DeskToServe(GamePlayController* map) const {
  const GameObject* me = map->playerMine ? map->playerMine->gameObject() : nullptr;
  LocationCashier* best = nullptr;
  for (const Ref<LocationBase>& l : map->_locations) {
    auto* desk = dynamic_cast<LocationCashier*>(l.Get());
    if (!desk || !IsBuilt(l)) continue;
    // The player can be in the desk's own list of servers, so it is left out; otherwise standing
    // at a desk would make that desk look manned by somebody else.
    const bool isManned = std::any_of(desk->cashiers.begin(), desk->cashiers.end(),
                                      [me](const Ref<GameObject>& g) { return g && g.Get() != me; });
    if (isManned || !IsWaitedAt(desk)) continue;
    // The longest queue goes first; a tie stays with the desk listed earlier.
    if (!best || desk->customers.size() > best->customers.size()) best = desk;
  }
  return best;
}

bool AutoPlayer::Carries(PlayerMineController* player, ItemType type) const {
  return std::any_of(player->items.begin(), player->items.end(),
                     [type](const Ref<ItemBase>& i) { return i && i->_itemType == type; });
}

int AutoPlayer::CarriedCount(PlayerMineController* player) const {
  return static_cast<int>(std::count_if(player->items.begin(), player->items.end(),
                                        [](const Ref<ItemBase>& i) { return static_cast<bool>(i); }));
}

int AutoPlayer::Demand(GamePlayController* map, ItemType type) const {
  int room = 0;
  for (const Ref<LocationBase>& l : GoodsTakers(map)) room += RoomFor(l.Get(), type);
  return room;
}

glm::vec3 AutoPlayer::PickupPoint(LocationMachine* machine) {
  // Goods come out at one place of a machine and go in at another, so this aims at the product's
  // centre and DeliverPoint at the material's. Without such a centre the location's general stand
  // point has to do.
  if (machine->posProductCenter) return walker.StandPoint(machine, machine->posProductCenter->position());
  return walker.StandPoint(machine);
}

glm::vec3 AutoPlayer::DeliverPoint(LocationBase* location) {
  if (auto* machine = dynamic_cast<LocationMachine*>(location); machine && machine->posMaterialCenter)
    return walker.StandPoint(machine, machine->posMaterialCenter->position());
  return walker.StandPoint(location);
}

bool AutoPlayer::IsGoalDone(GamePlayController* map, PlayerMineController* player) {
  LocationBase* at = goal.location.Get();
  switch (goal.kind) {
    case GoalKind::None: return true;
    case GoalKind::Build: {
      auto* spot = dynamic_cast<LocationBuild*>(at);
      if (spot && spot->gameObject()->activeInHierarchy() && spot->IsAdsSpot()) {
        // Its video plays once the player stands there; one that did not pay is left a while.
        if (!goal.isThere || Now() - goal.since < kVideoSpotWaitSeconds) return false;
        videoSpotRetryAt = Now() + kVideoSpotRetrySeconds;
        return true;
      }
      return !spot || !spot->gameObject()->activeInHierarchy() || Money() <= 0 ||
             (!goal.isThere && Money() < spot->money);
    }
    case GoalKind::Portal: return !IsBuilt(goal.location);
    case GoalKind::Serve: {
      auto* desk = dynamic_cast<LocationCashier*>(at);
      return !desk || (!IsWaitedAt(desk) && desk->curMoney <= 0);
    }
    case GoalKind::Collect: {
      auto* desk = dynamic_cast<LocationCashier*>(at);
      return !desk || desk->curMoney <= 0;
    }
    case GoalKind::Money: return !at || !at->gameObject()->activeInHierarchy();
    case GoalKind::Pickup: {
      auto* machine = dynamic_cast<LocationMachine*>(at);
      if (!machine || !IsBuilt(goal.location) || player->IsFullStack()) return true;
      const int carried = static_cast<int>(std::count_if(player->items.begin(), player->items.end(), [this](const Ref<ItemBase>& i) {
        return i && i->_itemType == goal.item;
      }));
      if (carried >= Demand(map, goal.item)) return true;
      if (!machine->IsHaveProduct() && carried > 0 && machine->MakingProgress() < 0.5f) return true;
      return !CanProduce(machine);
    }
    case GoalKind::Deliver: {
      if (!IsBuilt(goal.location)) return true;
      for (const Ref<ItemBase>& i : player->items)
        if (i && RoomFor(at, i->_itemType) > 0) return false;
      // Full or nothing it takes: wait there only when the stack is full of its goods,
      // and not for ever (the goods may not be bought before other goods come).
      if (!goal.isThere && Now() - goal.since < kFullWaitSeconds) {
        for (const Ref<ItemBase>& i : player->items)
          if (i && Takes(at, i->_itemType) && player->IsFullStack()) return false;
      }
      return true;
    }
    case GoalKind::Trash: return player->IsEmpty() || !IsBuilt(goal.location);
    case GoalKind::Wait: return Now() - goal.since > 1.0;
  }
  return true;
}

void AutoPlayer::Decide(GamePlayController* map, PlayerMineController* player) {
  const glm::vec3 me = player->transform()->position();
  const bool isDone = IsGoalDone(map, player);

  // The portal, once built, is the way on.
  for (const Ref<LocationBase>& l : map->_locations)
    if (IsBuilt(l) && l->_locationType == LocationType::NEXTMAP) {
      Choose(GoalKind::Portal, l.Get(), walker.StandPoint(l.Get()));
      return;
    }

  // A build spot it can pay comes first.
  if (goal.kind == GoalKind::Build && !isDone) return;
  if (LocationBuild* spot = AffordableBuild(map)) {
    Choose(GoalKind::Build, spot, walker.StandPoint(spot));
    return;
  }

  // Upgrades that pay off, bought on the upgrade screen.
  if (Now() >= nextShoppingCheck) {
    nextShoppingCheck = Now() + kShoppingEverySeconds;
    shoppingList = PurchasesWorthIt(map);
    if (!shoppingList.empty()) {
      isShopping = true;
      shoppingSince = Now();
      pagesTurned = 0;
      activity = "buying upgrades";
      return;
    }
  }

  // Customers waiting at a desk nobody serves.
  if (goal.kind == GoalKind::Serve && !isDone) return;
  if (LocationCashier* desk = DeskToServe(map)) {
    Choose(GoalKind::Serve, desk, walker.StandPoint(desk));
    return;
  }

  // Money lying on the floor.
  if (goal.kind == GoalKind::Money && !isDone) return;
  {
    LocationMoney* nearest = nullptr;
    float bestLength = 1e30f;
    for (LocationMoney* m : Engine::Current().ComponentsOfType<LocationMoney>()) {
      if (!m->isActiveAndEnabled() || m->gameObject()->isDestroying()) continue;
      const float length = walker.WalkLength(me, m->transform()->position());
      if (length >= 0 && length < bestLength) {
        bestLength = length;
        nearest = m;
      }
    }
    if (nearest) {
      Choose(GoalKind::Money, nearest, nearest->transform()->position());
      return;
    }
  }

  // The desk's money once it pays the next build, or fills half the desk: a hired
  // cashier keeps serving, and hauling never runs out, so it is fetched in good time.
  if (goal.kind == GoalKind::Collect && !isDone) return;
  for (const Ref<LocationBase>& l : map->_locations)
    if (auto* desk = dynamic_cast<LocationCashier*>(l.Get()); desk && IsBuilt(l) && desk->curMoney > 0 &&
        (Money() + desk->curMoney >= NextBuildPrice(map) || 2 * desk->curMoney >= desk->moneyMax)) {
      Choose(GoalKind::Collect, desk, walker.StandPoint(desk));
      return;
    }

  // Goods: keep at what is under way, else choose again.
  if ((goal.kind == GoalKind::Pickup || goal.kind == GoalKind::Deliver || goal.kind == GoalKind::Trash) && !isDone)
    return;
  if (ChooseHaul(map, player)) return;

  // The desk's money, when a cashier serves it.
  for (const Ref<LocationBase>& l : map->_locations)
    if (auto* desk = dynamic_cast<LocationCashier*>(l.Get()); desk && IsBuilt(l) && desk->curMoney > 0) {
      Choose(GoalKind::Collect, desk, walker.StandPoint(desk));
      return;
    }

  // Nothing to do: stand at the first desk (customers come there), else stay.
  if (goal.kind == GoalKind::Wait && !isDone) return;
  for (const Ref<LocationBase>& l : map->_locations)
    if (auto* desk = dynamic_cast<LocationCashier*>(l.Get()); desk && IsBuilt(l)) {
      Choose(GoalKind::Wait, desk, walker.StandPoint(desk));
      return;
    }
  Choose(GoalKind::Wait, nullptr, me);
}

bool AutoPlayer::ChooseHaul(GamePlayController* map, PlayerMineController* player) {
  const glm::vec3 me = player->transform()->position();

  // Deliver what is carried where it is taken, the nearest place with room first.
  LocationBase* bestTo = nullptr;
  float bestLength = 1e30f;
  LocationBase* fallbackTo = nullptr;  // takes the goods, only full for now
  for (const Ref<LocationBase>& l : GoodsTakers(map)) {
    bool hasRoom = false, takes = false;
    for (const Ref<ItemBase>& i : player->items) {
      if (!i) continue;
      hasRoom = hasRoom || RoomFor(l.Get(), i->_itemType) > 0;
      takes = takes || Takes(l.Get(), i->_itemType);
    }
    if (takes && !fallbackTo) fallbackTo = l.Get();
    if (!hasRoom) continue;
    float length = walker.WalkLength(me, l->transform()->position());
    if (length < 0) continue;
    // An empty shelf has customers waiting at it: it goes first.
    if (auto* shelf = dynamic_cast<LocationShelves*>(l.Get()); shelf && shelf->IsEmpty()) length *= 0.5f;
    // A van pays ten times the goods' price and leaves unpaid at its time: what it asks
    // goes to it before any shelf, even one across the store, as a player would bring it.
    if (dynamic_cast<LocationCar*>(l.Get())) length *= 0.05f;
    if (length < bestLength) {
      bestLength = length;
      bestTo = l.Get();
    }
  }
  if (bestTo) {
    Choose(GoalKind::Deliver, bestTo, DeliverPoint(bestTo));
    return true;
  }

  if (!player->IsFullStack()) {
    // Take goods that something built needs, from the machine that has most of them.
    LocationMachine* bestFrom = nullptr;
    float bestScore = -1e30f;
    for (const Ref<LocationBase>& l : map->_locations) {
      auto* machine = dynamic_cast<LocationMachine*>(l.Get());
      if (!machine || !IsBuilt(l) || !CanProduce(machine)) continue;
      const ItemType type = machine->product.itemType;
      int carried = 0;
      for (const Ref<ItemBase>& i : player->items) carried += (i && i->_itemType == type) ? 1 : 0;
      const int want = Demand(map, type) - carried;
      if (want <= 0) continue;
      const float length = walker.WalkLength(me, machine->transform()->position());
      if (length < 0) continue;
      const float ready = static_cast<float>(machine->product.CountItem()) + machine->MakingProgress();
      const float score = 4.0f * std::min<float>(ready, static_cast<float>(want)) + 0.5f * want - 0.2f * length;
      if (score > bestScore) {
        bestScore = score;
        bestFrom = machine;
      }
    }
    if (bestFrom) {
      Choose(GoalKind::Pickup, bestFrom, PickupPoint(bestFrom), bestFrom->product.itemType);
      return true;
    }
  }

  if (player->IsFullStack()) {
    // A full stack nothing has room for: wait where it is taken until room comes, but
    // once that wait ran out, throw the goods away so other goods can be fetched (the
    // shelf stays full while its customers wait for what the stack keeps out).
    const bool hasWaited = goal.kind == GoalKind::Deliver && goal.location.Get() == fallbackTo &&
                           Now() - goal.since >= kFullWaitSeconds;
    if (fallbackTo && !hasWaited) {
      Choose(GoalKind::Deliver, fallbackTo, DeliverPoint(fallbackTo));
      return true;
    }
    for (const Ref<LocationBase>& l : map->_locations)
      if (IsBuilt(l) && l->_locationType == LocationType::TRASH) {
        Choose(GoalKind::Trash, l.Get(), walker.StandPoint(l.Get()));
        return true;
      }
  }
  return false;
}

// ---- screens ---------------------------------------------------------------------------

std::vector<AutoPlayer::Purchase> AutoPlayer::PurchasesWorthIt(GamePlayController* map) const {
  std::vector<Purchase> out;
  const double goalPrice = NextBuildPrice(map);
  if (Money() >= goalPrice) return out;  // building comes first
  double budget = std::isinf(goalPrice) ? Money() : std::min(Money(), kUpgradeShareOfGoal * goalPrice);

  std::vector<Purchase> offers;
  const auto& tables = GameData::staticData;
  const int idMap = map->idMap;
  const auto& records = GameData::userData.dataUpgradeMaps;
  const bool isVideoOn = IsVideoOn() && !DeskToServe(map);  // customers waiting come first
  if (tables.mapUpgradeDataStatics && idMap >= 0 && static_cast<size_t>(idMap) < tables.mapUpgradeDataStatics->size() &&
      static_cast<size_t>(idMap) < records.size()) {
    const MapUpgradeData& table = (*tables.mapUpgradeDataStatics)[static_cast<size_t>(idMap)];
    const MapDataUpgradeSave& r = records[static_cast<size_t>(idMap)];
    auto offer = [&](Purchase::Row row, const std::vector<UpgradeData>& slots, const std::vector<bool>& open,
                     const std::vector<int>& stack, const std::vector<int>& speed, const char* name) {
      for (size_t i = 0; i < slots.size() && i < open.size(); ++i) {
        if (!open[i]) continue;
        for (bool isStack : {true, false}) {
          const auto& track = isStack ? slots[i].listUpdateStack : slots[i].listUpdateSpeed;
          const auto& lv = isStack ? stack : speed;
          const int level = i < lv.size() ? lv[i] : 0;
          if (level < 0 || static_cast<size_t>(level) >= track.size()) continue;
          const int price = MoneyPrice(track[static_cast<size_t>(level)]);
          if (price < 0 && !isVideoOn) continue;
          offers.push_back({row, static_cast<int>(i), isStack, std::max(price, 0),
                            fmt::format("{}{}.{}{}", name, i, isStack ? "stack" : "speed", level + 1), price < 0});
        }
      }
    };
    offer(Purchase::Row::Machine, table.dataUpgradeMachines, r.openMachines, r.levelStackMachines,
          r.levelSpeedMachines, "machine");
    offer(Purchase::Row::Staff, table.dataUpgradeWorks, r.openStaffs, r.levelStackStaffs, r.levelSpeedStaffs,
          "staff");
  }
  if (tables.playerDataStatics && !tables.playerDataStatics->empty()) {
    const auto& track = tables.playerDataStatics->front().listUpdateStack;
    const int level = GameData::userData.levelStack;
    if (level >= 0 && static_cast<size_t>(level) < track.size())
      if (const int price = MoneyPrice(track[static_cast<size_t>(level)]); price >= 0 || isVideoOn)
        offers.push_back({Purchase::Row::Player, 0, true, std::max(price, 0), fmt::format("player.{}", level + 1),
                          price < 0});
  }
  std::stable_sort(offers.begin(), offers.end(), [](const Purchase& a, const Purchase& b) { return a.cost < b.cost; });
  for (const Purchase& p : offers) {
    if (p.cost > budget) break;
    budget -= p.cost;
    out.push_back(p);
  }
  return out;
}

// Names the next step of the same slot and track as the profile stands now. The text has to be
// built exactly as in PurchasesWorthIt, since the two are compared as strings.
std::string AutoPlayer::OfferName(GamePlayController* map, const Purchase& p) {
  if (p.row == Purchase::Row::Player) return fmt::format("player.{}", GameData::userData.levelStack + 1);
  const int idMap = map->idMap;
  const auto& records = GameData::userData.dataUpgradeMaps;
  if (idMap < 0 || static_cast<size_t>(idMap) >= records.size()) return {};
  const MapDataUpgradeSave& r = records[static_cast<size_t>(idMap)];
  const bool isMachine = p.row == Purchase::Row::Machine;
  const auto& lv = isMachine ? (p.isStack ? r.levelStackMachines : r.levelSpeedMachines)
                             : (p.isStack ? r.levelStackStaffs : r.levelSpeedStaffs);
  const int level = static_cast<size_t>(p.slot) < lv.size() ? lv[static_cast<size_t>(p.slot)] : 0;
  return fmt::format("{}{}.{}{}", isMachine ? "machine" : "staff", p.slot, p.isStack ? "stack" : "speed", level + 1);
}

// Returns true only when the pointer really went down. On false the callers keep their state and
// try again in a later tick, which covers buttons that are still moving in.
bool AutoPlayer::Press(Button* button) {
  if (!button || !button->gameObject()->activeInHierarchy() || !button->isInteractable()) return false;
  // The gap is shared by all buttons, so a press on one also holds back the next press on another.
  if (Now() - lastScreenPress < kPressGapSeconds) return false;
  UiSystem& ui = Engine::Current().System<UiSystem>();
  ui.Raycast(glm::vec2(-1e6f));  // a stale layout is made again first
  auto* rect = button->gameObject()->GetComponent<RectTransform>();
  if (!rect) return false;
  const glm::vec2 at = rect->screenRect().center();
  Graphic* hit = ui.Raycast(at);
  // What lies topmost at the button's centre must belong to this very button; otherwise the press
  // would go to whatever covers it.
  if (!hit || hit->gameObject()->GetComponentInParent<Button>() != button) return false;  // covered, or moving in
  input->PointerDown(kPointerId, at);
  // Tells the next Tick to lift the pointer, at the position stored below.
  isPointerDown = true;
  pointerAt = at;
  lastScreenPress = Now();
  return true;
}

bool AutoPlayer::HandleScreens(GamePlayController* map) {
  UIManager* ui = UIManager::Live();
  if (!ui) return false;
  auto back = [this] {
    if (Now() - lastEscapeAt < kBackGapSeconds) return;
    input->KeyDown(Key::Escape);  // let go of next frame
    lastEscapeAt = Now();
  };
  if (ui->notice && ui->notice->gameObject()->activeInHierarchy()) {
    activity = "closing a notice";
    back();
    return true;
  }
  if (isShopping) return StepUpgradeScreen(map);
  BaseUI* top = nullptr;
  for (auto it = ui->activeUIs.rbegin(); it != ui->activeUIs.rend() && !top; ++it)
    if (*it && (*it)->gameObject()->activeInHierarchy()) top = it->Get();
  if (!top) return false;
  if (auto* reward = dynamic_cast<UIReward*>(top)) {
    activity = "taking the welcome gift";
    Press(reward->btClose.Get());
    return true;
  }
  if (auto* upgrade = dynamic_cast<UIUpgrade*>(top)) {
    Press(upgrade->btClose.Get());
    return true;
  }
  if (auto* phone = dynamic_cast<UIPhoneOrder*>(top)) {
    // A loaded van is paid through its Collect; an order still short is read and closed.
    const bool isPaying = phone->btCollect && phone->btCollect->gameObject()->activeInHierarchy();
    activity = isPaying ? "collecting a van's pay" : "closing the van's order";
    Press(isPaying ? phone->btCollect.Get() : phone->btClose.Get());
    return true;
  }
  if (auto* welcome = dynamic_cast<UIWelcomeBack*>(top)) {
    // Every reward on offer, each for its video (one and a half times the amount).
    if (IsVideoOn() && Now() - welcomeBackSince < kWelcomeBackLimitSeconds)
      for (const Ref<ElementProcessWelcomeBack>& row : welcome->listElementWelcomeBack)
        if (row && row->btVideo && row->btVideo->gameObject()->activeInHierarchy() && Now() >= nextVideoAt) {
          activity = "watching a video for the welcome-back reward";
          if (Press(row->btVideo.Get())) nextVideoAt = Now() + kVideoGapSeconds;
          return true;
        }
    activity = "closing welcome back";
    Press(welcome->btClose.Get());
    return true;
  }
  if (auto* rate = dynamic_cast<UIRateApp*>(top)) {
    RateTheGame(*rate);
    return true;
  }
  activity = "leaving the screen " + top->gameObject()->name;
  back();
  return true;
}

void AutoPlayer::RateTheGame(UIRateApp& rate) {
  // Four stars: a thank-you without the store page, which a bot has no business opening.
  activity = "rating the game";
  constexpr int kStars = 4;
  if (rate.rateCount != kStars) {
    if (size_t(kStars) <= rate.starButtons.size()) Press(rate.starButtons[kStars - 1].Get());
    return;
  }
  Press(rate.btOk.Get());
}

bool AutoPlayer::StepUpgradeScreen(GamePlayController* map) {
  UIManager* ui = UIManager::Live();
  auto* screen = dynamic_cast<UIUpgrade*>(ui ? ui->GetActiveUI(UIKey::UPGRADE) : nullptr);
  const bool isOpen = screen && screen->gameObject()->activeInHierarchy();
  if (Now() - shoppingSince > kShoppingLimitSeconds) shoppingList.clear();  // give up what is left
  if (!isOpen) {
    if (shoppingList.empty() || Now() - shoppingSince > kShoppingLimitSeconds) {
      isShopping = false;
      return false;
    }
    UIHome* home = UIHome::Live();
    if (home) Press(home->btUpgrade.Get());
    return true;
  }
  // Drop what was bought meanwhile or can no longer be paid.
  while (!shoppingList.empty()) {
    const Purchase& p = shoppingList.front();
    if (Money() >= p.cost && OfferName(map, p) == p.name) break;
    shoppingList.erase(shoppingList.begin());
  }
  if (shoppingList.empty()) {
    activity = "closing the upgrade screen";
    if (Press(screen->btClose.Get())) isShopping = false;
    return true;
  }
  const Purchase& p = shoppingList.front();
  activity = "buying " + p.name;
  Button* buy = nullptr;
  if (p.row == Purchase::Row::Player) {
    if (auto* row = screen->GetComponentInChildren<ElementUpdatePlayer>())
      buy = (p.isVideo ? row->btUpdateVideoStack : row->btUpdateMoneyStack).Get();
  } else {
    LayoutUpgradeSlots* layout = p.row == Purchase::Row::Machine
                                     ? static_cast<LayoutUpgradeSlots*>(screen->layoutMachine.Get())
                                     : static_cast<LayoutUpgradeSlots*>(screen->layoutWork.Get());
    Button* tab = p.row == Purchase::Row::Machine ? screen->btMachine.Get() : screen->btWork.Get();
    if (!layout) {
      shoppingList.erase(shoppingList.begin());
      return true;
    }
    if (!layout->gameObject()->activeInHierarchy()) {
      Press(tab);
      return true;
    }
    ElementUpgradeSlot* row = nullptr;
    for (ElementUpgradeSlot* e : layout->gameObject()->GetComponentsInChildren<ElementUpgradeSlot>(true))
      if (e->indexData == p.slot) row = e;
    if (!row) {
      shoppingList.erase(shoppingList.begin());
      return true;
    }
    if (!row->gameObject()->activeInHierarchy()) {
      // On another page: turn the pages round until it shows.
      if (pagesTurned > 20) {
        shoppingList.erase(shoppingList.begin());
        return true;
      }
      if (Press(layout->btNextPage.Get())) ++pagesTurned;
      return true;
    }
    buy = p.isVideo ? (p.isStack ? row->btUpdateVideoStack : row->btUpdateVideoSpeed).Get()
                    : (p.isStack ? row->btUpdateMoneyStack : row->btUpdateMoneySpeed).Get();
  }
  if (!buy || !buy->gameObject()->activeInHierarchy()) {
    shoppingList.erase(shoppingList.begin());
    return true;
  }
  if (Press(buy)) shoppingList.erase(shoppingList.begin());
  return true;
}

// ---- videos ----------------------------------------------------------------------------

bool AutoPlayer::IsVideoOn() {
  const AdNetwork* network = Engine::HasCurrent() ? Engine::Current().FindSystem<AdNetwork>() : nullptr;
  if (!network) return true;  // without the network the facade answers at once
  const AdSettings& s = network->settings;
  return s.isEnabled && s.policy != AdPolicy::None && s.policy != AdPolicy::Fail && s.fill > 0;
}

bool AutoPlayer::WatchAds() {
  AdNetwork* network = Engine::Current().FindSystem<AdNetwork>();
  const bool isUp = network && network->isShowing() && !network->showing()->isFailing;
  if (isUp && !isAdUp) {
    const AdNetwork::Showing& ad = *network->showing();
    isAdUp = true;
    adSince = Now();
    adEvent = ad.unit == AdUnit::Rewarded ? "video" : "ad";
    adDetail = ad.placement.empty() ? std::string(AdUnitName(ad.unit)) : ad.placement;
  }
  if (!isUp) {
    if (isAdUp) {
      isAdUp = false;
      if (adEvent == "video") ++videoCount;
      timeline.Row(MapSeconds(), Money(), adEvent, fmt::format("{} {:.1f}s", adDetail, Now() - adSince));
      nextVideoAt = std::max(nextVideoAt, Now() + kVideoGapSeconds);
    }
    return false;
  }
  activity = "watching " + adDetail;
  // Where a person must close it, the bot does once the video has paid.
  const AdNetwork::Showing& ad = *network->showing();
  if (network->settings.policy == AdPolicy::Person && network->CanClose() &&
      (ad.unit != AdUnit::Rewarded || ad.isRewardEarned))
    if (AdCard* card = FindObjectOfType<AdCard>()) Press(card->btClose.Get());
  return true;
}

bool AutoPlayer::AskForVideos(GamePlayController* map) {
  if (!IsVideoOn() || Now() < nextVideoAt) return false;
  UIHome* home = UIHome::Live();
  if (!home) return false;
  // A store that is only starting, a spot it can pay now or customers waiting at a desk
  // nobody serves come before any video.
  if (std::count(built.begin(), built.end(), true) < kBuildsBeforeVideos || AffordableBuild(map) ||
      DeskToServe(map))
    return false;
  auto offered = [](const Ref<Button>& b) { return b && b->gameObject()->activeInHierarchy(); };
  for (const Ref<Button>& booster : home->listBtBonus)
    if (offered(booster) && Press(booster.Get())) {
      activity = "starting a booster";
      nextVideoAt = Now() + kVideoGapSeconds;
      return true;
    }
  if (offered(home->btBonusMoney) && Press(home->btBonusMoney.Get())) {
    activity = "taking the ATM's money";
    nextVideoAt = Now() + kVideoGapSeconds;
    return true;
  }
  if (Now() >= nextWelcomeBackAt && Press(home->btWelcome.Get())) {
    activity = "opening welcome back";
    nextWelcomeBackAt = Now() + kWelcomeBackEverySeconds;
    welcomeBackSince = Now();
    return true;
  }
  return false;
}

}  // namespace sf
