#pragma once
// GamePlayController: the map's controller, one per map scene, reached through its
// class-wide instance. It starts the map (waits for the UI manager, the game state and
// the item controller, prepares the item pools, restores the map from its save file),
// schedules customers, vans and the thief, builds shopping lists, answers location
// look-ups, counts the goods sold, paces the timed interstitial and says when the map is
// saved (MapSaveFile reads, checks, applies and writes the file).
//
// The map is saved on pause, on quit, before a map change, after every build and every
// kSaveEverySeconds of play; whenever the profile is written the map is written first,
// so a cut between the two files never keeps money spent on builds the map lost.
//
// Index i names one location in _locations, _builds and _mapConfig.locations alike, and
// is the location's number in the save file. A built location has its object active and
// its build spot inactive.

#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Hook.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/TweenHandle.h"
#include "game/core/ItemConfig.h"
#include "game/core/ItemType.h"
#include "game/core/LocationType.h"
#include "game/core/MapConfig.h"
#include "game/core/ShowResultADS.h"
#include "game/core/Singleton.h"
#include "game/core/TaskShoping.h"
#include "game/floor/MapSaveFile.h"

namespace sf {

class Camera;
class CameraFollow;
class LocationBase;
class LocationBuild;
class LocationCar;
class LocationCashier;
class MapController;
class PlayerMineController;
class PlayerAIController;
class Transform;

class GamePlayController : public LiveInstance<GamePlayController> {
public:
  SF_COMPONENT(GamePlayController)

  // ---- set in the scene ----------------------------------------------------------------
  int idMap = 1;                         // [Limit: 0..98] the map's 0-based index (scene MapN has N - 1)
  Ref<CameraFollow> cameraFollow;
  Ref<Camera> cameraUI;                  // handed to the UI manager
  Ref<Transform> transItemMove;          // parent of items flying between stacks; at the origin
  Ref<MapController> _mapController;
  Ref<GameObject> aiThief;               // the map's thief, activated when sent
  Ref<PlayerMineController> playerMine;  // the player character
  std::vector<Ref<GameObject>> _playerShopings;  // the customers; never more than countCustomer active
  std::vector<Ref<LocationBase>> _locations;     // every location, built or not, in map order
  std::vector<Ref<LocationBuild>> _builds;       // the build spot of each location
  std::vector<Ref<LocationCar>> _cars;           // the van spots
  MapConfig _mapConfig;
  ItemConfig _itemConfig;
  Ref<Transform> transTemp;              // scratch transform for facing computations

  // ---- runtime -------------------------------------------------------------------------
  std::vector<ItemType> productItems;    // goods on sale on this map
  // Items sold per goods type, in the order the types were first added.
  std::vector<std::pair<ItemType, int>> dictItemSaled;
  float timeCountShow = 0;               // seconds to the next timed interstitial
  bool isInterShowing = false;           // an interstitial was asked for and has not answered
  int countCustomer = 0;                 // customers the built locations allow at once
  TweenHandle ltDescrCar;                // the pending timer of the next van
  TweenHandle ltDescrThief;              // the pending timer of the next thief
  bool allowSaveGame = false;            // false from the start of start-up until restored
  RoutineHandle ieStartUp;
  bool isFloorRefreshPending = false;    // the walking map is made again at the end of the frame
  Ref<LocationBuild> buildAdsUnlock;     // the spot waiting for its video's answer, if any

  static constexpr float kCustomerRefillSeconds = 0.5f;
  static constexpr float kCustomerSpacingSeconds = 0.02f;
  static constexpr float kRewardDelaySeconds = 0.2f;
  static constexpr float kZoomBackSeconds = 0.1f;
  static constexpr float kFarAway = 999999.0f;  // nothing farther counts as nearest

  // ---- engine steps --------------------------------------------------------------------
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
  void OnDestroy() override;

  // ---- start-up ------------------------------------------------------------------------
  void Init();
  void InitMap();

  // ---- characters ----------------------------------------------------------------------
  // Every AI character that has been enabled on this map, once each.
  std::vector<Ref<PlayerAIController>> _playerAIs;
  // Starts an AI character whose object was just enabled: Init, Active at its position.
  void AddAI(PlayerAIController* ai);
  // Credits the money at once and scatters 10 to 19 money items around trandrop, which
  // fly to the player TIME_MONEY_KEEP seconds later (the caught thief's loot).
  void CreateMoneyDrop(int money, Transform* trandrop);

  // ---- building (GamePlayUnlock.cpp) -------------------------------------------------
  // Builds the spot's location: activates it, puts its goods on sale, reveals the spots
  // it unlocks, brings its customers, moves the camera, times the first van and thief.
  void UnlockLocation(LocationBuild* build);
  // Asks for a rewarded video; the spot is built only when it is watched to the end.
  void BuildAdsUnlock(LocationBuild* build);
  // Makes the floor's walking map again at the end of the frame, so that characters walk
  // round what was built (once a frame however much was built).
  void RefreshFloorLater();

  // ---- customers and shopping lists ----------------------------------------------------
  void RequestActiveCustomer();
  std::pair<std::vector<TaskShoping>, int> GetAITaskWorks();
  void AddItemBuyed(ItemType itype);
  void AddProductItemStack(ItemType itemType);
  // Items of the type sold on this map (0 when none).
  int ItemsSold(ItemType itype) const;

  // ---- look-ups ------------------------------------------------------------------------
  std::vector<LocationBase*> GetLocationByType(LocationType t) const;
  LocationBase* GetLocationNearestByType(LocationType t, glm::vec3 pos) const;
  LocationCar* GetLocationCar() const;
  bool IsActiveMachine() const;

  // ---- vans and the thief --------------------------------------------------------------
  void NextCar(float time);
  void ActiveCar();
  void CarFinishTask();
  void NextThief(float time);
  void ActiveThief();
  // The end of a thief's run (escaped or caught): the next thief is timed as after a load.
  void ThiefFinishTask();
  // The first built cashier desk, in map order, holding THIEF_MONEY_MIN or more; nullptr
  // when none does.
  LocationCashier* CashierToRob() const;

  // ---- interstitial, sounds, maps, saving ----------------------------------------------
  void ResetCountTimeAdsInter();
  void ShowInterstitialUpgrade() {}
  void OnUpdateSuccess();
  void NextMap();
  // Writes the map save (nothing while the map is being restored).
  void SaveGame();
  // Writes the map save, then the profile (the map alone without the game state), off
  // the main thread: the saves taken while playing.
  void SaveProgress();

  static constexpr float kSaveEverySeconds = 30.0f;  // [Units: s] of play between saves
  float timeSinceSave = 0;                           // seconds of play since the last save

private:
  HookConnection mapSave;  // GameData::saveMapFirst writes this map while it lives
  MapSaveFile saveFile;

  // The map's write ahead of the profile's: true when written or nothing is to be written.
  bool SaveMapBeforeProfile(bool isLater, uint64_t& queued);
  HookConnection interReset;  // MediationAds::resetCountTimeAdsInter while it lives

  Routine StartUpRoutine();
  void ActivateCustomers();
  void OnInterstitialDone(ShowResultADS result);
  float TimeShowInter() const;
};

}  // namespace sf
