#include "game/floor/GamePlayController.h"

#include <algorithm>
#include <exception>
#include <string_view>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/tween/Tween.h"
#include "game/characters/CameraFollow.h"
#include "game/characters/PlayerAIShopingController.h"
#include "game/characters/PlayerAIThiefController.h"
#include "game/characters/PlayerMineController.h"
#include "game/core/EventDispatcher.h"
#include "game/core/Extensions.h"
#include "game/core/GameConfig.h"
#include "game/core/GameData.h"
#include "game/core/TutorialHooks.h"
#include "game/core/Helper.h"
#include "game/core/ScreenHooks.h"
#include "game/floor/BootServices.h"
#include "game/floor/Corlan.h"
#include "game/floor/ItemBase.h"
#include "game/floor/ItemController.h"
#include "game/floor/LocationBase.h"
#include "game/floor/LocationBuild.h"
#include "game/floor/LocationCar.h"
#include "game/floor/LocationCashier.h"
#include "game/floor/LocationMachine.h"
#include "game/floor/MapController.h"
#include "game/floor/MapSaveFile.h"
#include "game/floor/SaveGame.h"
#include "game/services/AppOpenAdLauncher.h"
#include "game/services/MediationAds.h"
#include "game/services/SoundController.h"
#include "game/services/VibrationController.h"
#include "game/ui/UIManager.h"

namespace sf {

REGISTER_COMPONENT(GamePlayController, FIELD(idMap, Between(0, 98)), FIELD(cameraFollow), FIELD(cameraUI),
                   FIELD(transItemMove), FIELD(_mapController), FIELD(aiThief), FIELD(playerMine),
                   FIELD(_playerShopings), FIELD(_locations), FIELD(_builds), FIELD(_cars), FIELD(_mapConfig),
                   FIELD(_itemConfig), FIELD(transTemp));

namespace {

bool IsActive(const GameObject* g) { return g && g->activeSelf(); }

}  // namespace

// ---- engine steps -----------------------------------------------------------------------

void GamePlayController::Awake() { instance = this; }

void GamePlayController::Start() {
  timeCountShow = TimeShowInter();
  EventDispatcher* bus = EventDispatcher::Instance();
  for (EventID id : {EventID::UPDATE_STACK_PLAYER, EventID::UPDATE_MACHINE, EventID::UPDATE_STAFF})
    bus->RegisterListener(id, EventListener(this, &GamePlayController::OnUpdateSuccess));
  mapSave = GameData::saveMapFirst.Connect(
      [this](bool isLater, uint64_t& queued) { return SaveMapBeforeProfile(isLater, queued); });
  interReset = MediationAds::resetCountTimeAdsInter.Connect([this] { ResetCountTimeAdsInter(); });
  ieStartUp.Start(this, StartUpRoutine());
}

void GamePlayController::OnDestroy() {
  if (!EventDispatcher::IsNull()) {
    EventDispatcher* bus = EventDispatcher::Instance();
    for (EventID id : {EventID::UPDATE_STACK_PLAYER, EventID::UPDATE_MACHINE, EventID::UPDATE_STAFF})
      bus->RemoveListener(id, EventListener(this, &GamePlayController::OnUpdateSuccess));
  }
  mapSave.Disconnect();
  interReset.Disconnect();
  if (instance.Get() == this) instance.Reset();
}

void GamePlayController::OnApplicationPause(bool paused) {
  if (paused) SaveGame();
}

void GamePlayController::OnApplicationQuit() { SaveGame(); }

float GamePlayController::TimeShowInter() const {
  const GameData* data = GameData::Live();
  return data ? data->timeShowInter : GameData::userData.timeShowInter;
}

// ---- start-up ---------------------------------------------------------------------------

Routine GamePlayController::StartUpRoutine() {
  allowSaveGame = false;
  co_await EndOfFrame();
  BootServices::OpenMissing();
  co_await WaitUntil([] { return UIManager::Live() != nullptr; });
  UIManager::Live()->cameraUI = cameraUI;
  co_await WaitUntil([] { return GameData::Live() != nullptr; });
  GameData* data = GameData::Live();
  data->isCountDownSpeedBonus = true;
  GameData::userData.mapCurrent = idMap;
  data->OpenMap(idMap);
  co_await WaitUntil([] { return ItemController::Live() != nullptr; });
  std::vector<ItemType> products;
  for (const MapLocation& l : _mapConfig.locations)
    if (l.productUnlock != ItemType::NONE && l.productUnlock != ItemType::ALL) products.push_back(l.productUnlock);
  ItemController::Live()->InitItemPool(products);
  TutorialHooks::mapStarted();  // the tutorial's first step: the drag hint
  AppOpenAdLauncher* appOpen = AppOpenAdLauncher::Instance();
  appOpen->isAllowedShowAds = true;
  appOpen->ShowAdIfAvailable();
  MediationAds::Instance()->ShowBannerAd();
  if (SoundController* sounds = SoundController::Live()) sounds->SettingSound();
  co_await EndOfFrame();
  Init();
  InitMap();
  allowSaveGame = true;
}

void GamePlayController::Init() {
  if (UIManager* ui = UIManager::Live()) ui->PlayMusicInGame();
  if (playerMine) playerMine->Init();
  Extensions::StartDelayAction(this, kRewardDelaySeconds, [this] {
    const std::string scene = Engine::Current().activeSceneName();
    if (_mapConfig.reward <= 0 || PlayerPrefs::GetInt(scene, 0) != 0) return;
    ScreenHooks::openReward(scene, _mapConfig.reward);
  });
}

void GamePlayController::InitMap() {
  if (cameraFollow) cameraFollow->allowZoom = false;
  countCustomer = 0;
  const auto& design = _mapConfig.locations;
  auto designPrice = [&](size_t i) { return i < design.size() ? design[i].priceUnlock : 0; };
  for (size_t i = 0; i < _builds.size(); ++i) {
    LocationBuild* build = _builds[i].Get();
    if (!build) continue;
    build->SetMoney(designPrice(i));
    build->goResult = i < _locations.size() && _locations[i] ? _locations[i]->gameObject() : nullptr;
  }

  const MapSaveFile::Restored restored = saveFile.Restore(*this);
  if (restored.isAnyBuilt) RefreshFloorLater();  // the floor was mapped before the built locations stood on it
  const int lastBuilt = restored.lastBuilt;
  const bool isCarRestored = restored.isCarRestored;

  Extensions::StartDelayAction(this, kCustomerRefillSeconds, [this] { ActivateCustomers(); });
  if (lastBuilt >= _mapConfig.indexCarActive && !isCarRestored) NextCar(GameConfig::CAR_TIME_ACTIVE);
  if (lastBuilt >= _mapConfig.indexThiefActive) NextThief(GameConfig::THIEF_TIME_ACTIVE);
  Extensions::StartDelayAction(this, kZoomBackSeconds, [this] {
    if (cameraFollow) cameraFollow->allowZoom = true;
  });
}

void GamePlayController::ActivateCustomers() {
  // The first customer appears at once and the others follow at even steps: with a spacing of 2 s
  // the third comes after 4 s. The number of customer objects in the scene caps the count.
  for (int i = 0; i < countCustomer && size_t(i) < _playerShopings.size(); ++i) {
    Ref<GameObject> customer = _playerShopings[size_t(i)];
    if (i == 0) {
      if (customer) customer->SetActive(true);
      continue;
    }
    Extensions::StartDelayAction(this, kCustomerSpacingSeconds * static_cast<float>(i), [customer] {
      if (customer) customer->SetActive(true);
    });
  }
}

// ---- customers and shopping lists -------------------------------------------------------

void GamePlayController::RequestActiveCustomer() {
  Extensions::StartDelayAction(this, kCustomerRefillSeconds, [this] {
    // A customer counts as busy while it is out on the floor and shopping.
    int busy = 0;
    for (const Ref<GameObject>& c : _playerShopings) {
      if (!IsActive(c.Get())) continue;
      auto* shopper = c->GetComponent<PlayerAIShopingController>();
      // An active customer that has finished shopping does not count, so another can be sent out
      // while it is still active. One without the shopping component counts as busy.
      if (!shopper || shopper->isActiveShoping) ++busy;
    }
    if (busy >= countCustomer) return;
    // With 5 wanted and 3 busy this wakes two, or fewer when idle ones run out. Each search starts
    // from the front again: the customer just activated no longer matches, so the next idle one is
    // found.
    for (int n = countCustomer - busy; n > 0; --n) {
      auto idle = std::find_if(_playerShopings.begin(), _playerShopings.end(),
                               [](const Ref<GameObject>& c) { return c && !c->activeSelf(); });
      if (idle == _playerShopings.end()) break;
      (*idle)->SetActive(true);
    }
  });
}

void GamePlayController::AddAI(PlayerAIController* ai) {
  if (!ai) return;
  ai->Init();
  ai->Active(ai->transform()->position());
  // An AI handed in again is initialised again but stays listed once.
  const bool isKnown = std::any_of(_playerAIs.begin(), _playerAIs.end(),
                                   [ai](const Ref<PlayerAIController>& a) { return a.Get() == ai; });
  if (!isKnown) _playerAIs.push_back(ai);
}

void GamePlayController::CreateMoneyDrop(int money, Transform* trandrop) {
  if (GameData* data = GameData::Live()) data->UpdateMoney(money);
  if (!trandrop) return;
  ItemController* pools = ItemController::Live();
  if (!pools) return;
  const glm::vec3 at = trandrop->position();
  const int n = Random::Range(10, 20);
  std::vector<Ref<ItemBase>> dropped;
  for (int i = 0; i < n; ++i) {
    ItemBase* item = pools->BorrowItem(ItemType::MONEY);
    if (!item) continue;
    const glm::vec3 to = at + glm::vec3(Random::Range(-3.0f, 3.0f), 0.0f, Random::Range(-3.0f, 3.0f));
    const glm::vec3 turn{0.0f, static_cast<float>(Random::Range(0, 360)), 0.0f};
    item->MoveParabolGlobal(at + glm::vec3(0, 1.5f, 0), to, turn, 0.2f, {}, Ease::InSine);
    dropped.push_back(item);
  }
  Ref<PlayerMineController> player = playerMine;
  Extensions::StartDelayAction(this, GameConfig::TIME_MONEY_KEEP, [dropped, player] {
    if (SoundController* sounds = SoundController::Live()) sounds->PlaySound("sfx_dolarFly");
    if (VibrationController* v = VibrationController::Live()) v->VibrateOne();
    const glm::vec3 to = (player ? player->transform()->position() : glm::vec3(0.0f)) + glm::vec3(0, 1.5f, 0);
    for (const Ref<ItemBase>& item : dropped) {
      if (!item || !item->isUsing) continue;
      Ref<ItemBase> self = item;
      item->MoveParabolGlobal(item->transform()->position(), to, glm::vec3(0.0f), 0.15f,
                              [self] {
                                if (self) self->GiveBack();
                              },
                              Ease::InSine);
    }
  });
}

int GamePlayController::ItemsSold(ItemType itype) const {
  for (const auto& [type, count] : dictItemSaled)
    if (type == itype) return count;
  return 0;
}

std::pair<std::vector<TaskShoping>, int> GamePlayController::GetAITaskWorks() {
  const int count = _itemConfig.GetItemCountBuy(static_cast<int>(productItems.size()));
  // Shuffling and then taking from the front picks at random without repeats, as
  // AddProductItemStack keeps the list free of duplicates. The new order stays in productItems. A
  // count above the number of products just gives a shorter list.
  productItems = Helper::Shuffle(productItems);
  std::vector<TaskShoping> tasks;
  int total = 0;
  for (int k = 0; k < count && size_t(k) < productItems.size(); ++k) {
    const ItemType t = productItems[size_t(k)];
    const int bound = _itemConfig.GetItemMaxCanBuy(ItemsSold(t));
    // A bound of 1 or less still asks for one item. The total sums price times quantity: 3 at 10
    // and 1 at 20 make 50.
    const int q = bound <= 1 ? 1 : Random::Range(1, bound);
    tasks.push_back(TaskShoping{t, q});
    total += _itemConfig.GetItemPrice(t) * q;
  }
  return {std::move(tasks), total};
}

void GamePlayController::AddItemBuyed(ItemType itype) {
  for (auto& [type, count] : dictItemSaled)
    if (type == itype) {
      if (count < ItemSaledSave::kMostSold) ++count;
      return;
    }
  dictItemSaled.emplace_back(itype, 1);
}

void GamePlayController::AddProductItemStack(ItemType itemType) {
  // Relies on the order of ItemType: values up to and including BOX do not enter the shopping
  // lists, so a new product has to be placed after it.
  if (static_cast<int>(itemType) <= static_cast<int>(ItemType::BOX)) return;
  if (std::find(productItems.begin(), productItems.end(), itemType) == productItems.end())
    productItems.push_back(itemType);
}

// ---- look-ups ---------------------------------------------------------------------------

std::vector<LocationBase*> GamePlayController::GetLocationByType(LocationType t) const {
  std::vector<LocationBase*> out;
  // Inactive locations, among them those still to be unlocked, are left out, so
  // GetLocationNearestByType does not return them either.
  for (const Ref<LocationBase>& l : _locations)
    if (l && l->_locationType == t && l->gameObject()->activeSelf()) out.push_back(l.Get());
  return out;
}

LocationBase* GamePlayController::GetLocationNearestByType(LocationType t, glm::vec3 pos) const {
  LocationBase* best = nullptr;
  // Also acts as a range limit: a location at this distance or beyond is not chosen, and the
  // result is null as when none is active. At equal distances the earlier one in _locations wins.
  float bestDistance = kFarAway;
  for (LocationBase* l : GetLocationByType(t)) {
    const float d = glm::distance(l->transform()->position(), pos);
    if (d < bestDistance) {
      bestDistance = d;
      best = l;
    }
  }
  return best;
}

LocationCar* GamePlayController::GetLocationCar() const {
  // The first active van in list order, the same one that SaveGameText stores.
  for (const Ref<LocationCar>& car : _cars)
    if (car && car->gameObject()->activeSelf()) return car.Get();
  return nullptr;
}

bool GamePlayController::IsActiveMachine() const {
  for (const Ref<LocationBase>& l : _locations) {
    auto* machine = dynamic_cast<LocationMachine*>(l.Get());
    if (machine && machine->_locationType == LocationType::MACHINE && machine->isActiveAndEnabled() &&
        machine->isUpdate)
      return true;
  }
  return false;
}

// ---- vans and the thief -----------------------------------------------------------------

void GamePlayController::NextCar(float time) {
  // A pending timer is replaced, so at most one van is on its way however often this is called.
  if (ltDescrCar.isActive()) ltDescrCar.Kill();
  ltDescrCar = Tween::DelayedCall(gameObject(), time, [this] { ActiveCar(); });
}

void GamePlayController::ActiveCar() {
  ltDescrCar.Reset();
  if (_cars.empty()) {
    Log::Warning("{}: a van is due but the map has no van spot", name());
    return;
  }
  LocationCar* car = _cars[size_t(Random::Range(0, static_cast<int>(_cars.size())))].Get();
  if (!car) return;
  car->gameObject()->SetActive(true);
  auto [list, total] = GetAITaskWorks();
  std::vector<TaskSave> tasks;
  for (const TaskShoping& line : list) tasks.push_back(TaskSave{static_cast<int>(line.idItem), line.quantity, 0});
  const int price = static_cast<int>(static_cast<float>(total) * GameConfig::CAR_PRICE_BONUS);
  car->InitLocationCar(tasks, price, GameConfig::CAR_TIME_WAIT, true);
  if (SoundController* sounds = SoundController::Live()) sounds->PlaySound("sfx_orderCarAlert");
}

void GamePlayController::CarFinishTask() { NextCar(GameConfig::CAR_TIME_ACTIVE); }

void GamePlayController::NextThief(float time) {
  if (ltDescrThief.isActive()) ltDescrThief.Kill();
  ltDescrThief = Tween::DelayedCall(gameObject(), time, [this] { ActiveThief(); });
}

void GamePlayController::ActiveThief() {
  ltDescrThief.Reset();
  // The thief robs the first cashier desk holding at least THIEF_MONEY_MIN; until one
  // does, the next try comes a little later.
  LocationCashier* desk = CashierToRob();
  auto* thief = aiThief ? aiThief->GetComponent<PlayerAIThiefController>() : nullptr;
  if (!desk || !thief) {
    NextThief(GameConfig::THIEF_TIME_ACTIVE_NEXT);
    return;
  }
  if (aiThief->activeSelf()) return;  // one thief at a time: its run ends by timing the next
  thief->SetCashierTarget(desk);
  aiThief->SetActive(true);
}

LocationCashier* GamePlayController::CashierToRob() const {
  for (const Ref<LocationBase>& l : _locations) {
    auto* desk = dynamic_cast<LocationCashier*>(l.Get());
    if (desk && desk->gameObject()->activeSelf() && desk->curMoney >= GameConfig::THIEF_MONEY_MIN) return desk;
  }
  return nullptr;
}

void GamePlayController::ThiefFinishTask() { NextThief(GameConfig::THIEF_TIME_ACTIVE); }

// ---- interstitial, sounds, maps ---------------------------------------------------------

void GamePlayController::Update() {
  if (allowSaveGame) {
    timeSinceSave += Time::deltaTime;
    if (timeSinceSave >= kSaveEverySeconds) SaveProgress();
  }
  const GameData* data = GameData::Live();
  if (!data || !data->isAbleToShowInterAds || isInterShowing) return;
  timeCountShow -= Time::deltaTime;
  if (timeCountShow > 0) return;
  // Due while the player is in a screen (the shop, an upgrade, welcome back): it waits
  // for the floor, so it never comes up under the pointer and takes the click that was
  // meant for the screen's button.
  if (ScreenHooks::isAnyOpen()) return;
  isInterShowing = true;
  timeCountShow = data->timeShowInter;
  Ref<GamePlayController> self(this);
  MediationAds::Instance()->ShowInterstitialAd(GameConfig::ADS_INTER_AUTO_IN_GAME, [self](ShowResultADS result) {
    if (self) self->OnInterstitialDone(result);
  });
}

void GamePlayController::OnInterstitialDone(ShowResultADS result) {
  // A failed ad is tried again after a tenth of the usual wait, so 60 s becomes 6 s. Other results
  // keep the full wait that Update has set.
  if (result == ShowResultADS::Failed) timeCountShow = TimeShowInter() / 10.0f;
  isInterShowing = false;
}

// Sets the countdown to half the usual wait whatever was left: with 60 s, both 5 s and 50 s become
// 30 s.
void GamePlayController::ResetCountTimeAdsInter() { timeCountShow = TimeShowInter() * 0.5f; }

void GamePlayController::OnUpdateSuccess() {
  if (SoundController* sounds = SoundController::Live()) sounds->PlaySound("sfx_upgrade");
}

void GamePlayController::NextMap() {
  // Corlan::LoadMap saves the map too, but skips that when saving the profile fails; this call
  // does not depend on the profile. With nextMap -1 the save is all that happens.
  SaveGame();
  if (_mapConfig.nextMap != -1) Corlan::Instance()->LoadMap(_mapConfig.nextMap);
}

// ---- saving -----------------------------------------------------------------------------

void GamePlayController::SaveGame() {
  if (allowSaveGame) saveFile.Write(*this);
}

bool GamePlayController::SaveMapBeforeProfile(bool isLater, uint64_t& queued) {
  queued = 0;
  if (!allowSaveGame) return true;  // nothing of the map is to be written yet
  return isLater ? saveFile.WriteLater(*this, queued) : saveFile.Write(*this);
}

void GamePlayController::SaveProgress() {
  timeSinceSave = 0;
  // Off the main thread: a save while playing costs the frame only the making of its text.
  if (GameData* data = GameData::Live()) {
    data->SaveDataUserLater();  // the map first, then the profile
  } else if (allowSaveGame) {
    uint64_t queued = 0;
    saveFile.WriteLater(*this, queued);
  }
}

}  // namespace sf
