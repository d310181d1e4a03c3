#include "game/ui/UIHome.h"

#include <algorithm>

#include <spdlog/fmt/fmt.h>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/platform/Screen.h"
#include "engine/ui/RectTransform.h"
#include "game/characters/CameraFollow.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameConfig.h"
#include "game/core/GameData.h"
#include "game/floor/GamePlayController.h"
#include "game/floor/LocationATM.h"
#include "game/floor/LocationCar.h"
#include "game/floor/LocationMachine.h"
#include "game/services/MediationAds.h"
#include "game/ui/ElementInfoBonus.h"
#include "game/ui/UIKey.h"
#include "game/ui/UIManager.h"

namespace sf {

REGISTER_COMPONENT(UIHome, FIELD(txtMoney), FIELD(btSetting), FIELD(btShop), FIELD(btWelcome), FIELD(btUpgrade),
                   FIELD(btSkin), FIELD(btPhoneCar), FIELD(txtTimePhoneCarRemain), FIELD(listBtBonus),
                   FIELD(listInfoBonus), FIELD(btBonusMoney), FIELD(txtMoneyBonus), FIELD(timeBooter, Between(0, 86400)),
                   FIELD(timeCheckActiveBonusBooster, Between(0, 3600)));

namespace {
using Booster = UIHome::TypeBonusBooster;

void Show(const Ref<Button>& button, bool isShown) {
  if (button) button->gameObject()->SetActive(isShown);
}
bool IsShown(const Ref<Button>& button) { return button && button->gameObject()->activeSelf(); }

GameData* Data() { return GameData::Instance(); }

// The offer code and the indicators both rely on this check: a running booster is not offered
// again, and only a running one gets its indicator shown.
bool IsRunning(Booster type) {
  GameData* data = Data();
  switch (type) {
    case Booster::MINE: return data->isBonusSpeedUser();
    case Booster::STAFF: return data->isBonusSpeedStaff();
    case Booster::MACHINE: return data->isBonusSpeedMachine();
    case Booster::CUSTOMER: return data->isBonusSpeedCustomer();
  }
  return false;
}
// Must pair each booster with the same effect as IsRunning; CUSTOMER reads the shopping time.
float TimeOf(Booster type) {
  const UserData& u = GameData::userData;
  switch (type) {
    case Booster::MINE: return u.timeBonusSpeedUser;
    case Booster::STAFF: return u.timeBonusSpeedStaff;
    case Booster::MACHINE: return u.timeBonusSpeedMachine;
    case Booster::CUSTOMER: return u.timeBonusSpeedShopping;
  }
  return 0;
}
}  // namespace

// ---- engine steps --------------------------------------------------------------------

void UIHome::OnEnable() {
  GameData* data = Data();
  // Values from GameData replace the authored ones on each enable.
  timeBooter = data->timeBooterHomeUI;
  distanceTimeBonusMoneyFree = data->distanceTimeBonusMoneyFreeHome;
  timeCheckActiveBonusBooster = data->timeCheckActiveBonusBoosterHome;
  UpdateUIMoney();
  RegisterListeners();
  // Setup hides all indicators the first time, so it has to run before ShowInfoBooster turns on
  // those of running boosters.
  Setup();
  ShowInfoBooster();
  // Set before the routine starts, because its loop runs only while this flag is true.
  isAutoCheckActiveBooster = true;
  ieCheckBooster.Start(this, CheckActiveBooster());
}

void UIHome::Start() {
  if (btSetting) btSetting->AddListener([this] { OpenScreen(UIKey::SETTING); });
  if (btShop) btShop->AddListener([this] { OpenScreen(UIKey::SHOP); });
  if (btWelcome) btWelcome->AddListener([this] { OpenScreen(UIKey::WELCOME_BACK); });
  if (btUpgrade) btUpgrade->AddListener([this] { OpenScreen(UIKey::UPGRADE); });
  if (btPhoneCar) btPhoneCar->AddListener([this] { OpenScreen(UIKey::PHONE_ORDER); });
  if (btBonusMoney) btBonusMoney->AddListener([this] {
    if (locationAtm) locationAtm->RequestOpenVideo();
  });
  for (size_t i = 0; i < listBtBonus.size(); ++i)
    if (listBtBonus[i]) listBtBonus[i]->AddListener([this, i] { ClickBtBonus(static_cast<int>(i)); });
  Setup();
  atmOffer = LocationATM::offerMoneyBonus.Connect(
      [this](LocationATM* atm, int amount) { ActiveMoneyBonus(atm, amount); });
  atmWithdraw = LocationATM::withdrawMoneyBonus.Connect([this] { DeActivateMoneyBonus(); });
  instance = this;
}

void UIHome::OnDisable() {
  RemoveListeners();
  isAutoCheckActiveBooster = false;
  ieCheckBooster.Stop();
}

void UIHome::OnDestroy() {
  // Clears the shared reference only if it still points here, so a newer home screen that has
  // replaced it is kept.
  if (instance == this) instance.Reset();
}

void UIHome::Update() {
  if (GamePlayController* map = GamePlayController::Live())
    if (CameraFollow* camera = map->cameraFollow.Get()) camera->screenInsets = ScreenInsets();
  if (!locationCar) return;
  if (locationCar->IsLeaving()) {  // collected: nothing more to open or pay
    Show(btPhoneCar, false);
    locationCar.Reset();
    return;
  }
  float remain = locationCar->timeRemain;
  if (timeCarCache - remain < 1.0f) return;
  timeCarCache = remain;
  if (remain <= 0) {
    Show(btPhoneCar, false);
    locationCar.Reset();
    return;
  }
  if (txtTimePhoneCarRemain) txtTimePhoneCarRemain->text = ElementInfoBonus::FormatTime(remain);
}

void UIHome::Setup() {
  if (isInit) return;
  isInit = true;
  for (size_t i = 0; i < listInfoBonus.size(); ++i) {
    if (!listInfoBonus[i]) continue;
    listInfoBonus[i]->uiHome = this;
    // The indicator learns its position in the list, which is also its booster's enum value.
    listInfoBonus[i]->index = static_cast<int>(i);
    listInfoBonus[i]->gameObject()->SetActive(false);
  }
  for (const Ref<Button>& button : listBtBonus) Show(button, false);
  Show(btBonusMoney, false);
}

void UIHome::OpenScreen(std::string_view key) {
  UIManager* manager = UIManager::Instance();
  manager->PlaySoundClick();
  // A screen the game does not have yet says so instead of doing nothing.
  if (!manager->LoadUI(key, true, false)) manager->ShowToastMessage(MessageTemplateType::COMING_SOON);
}

// ---- listeners -----------------------------------------------------------------------

void UIHome::RegisterListeners() {
  EventDispatcher* bus = EventDispatcher::Instance();
  bus->RegisterListener(EventID::UPDATE_MONEY, EventListener(this, &UIHome::UpdateUIMoney));
  bus->RegisterListener(EventID::ACTIVE_PHONE_CAR, EventListener(this, &UIHome::OnActivePhoneCar));
  bus->RegisterListener(EventID::DISABLE_PHONE_CAR, EventListener(this, &UIHome::DisablePhoneCar));
  bus->RegisterListener(EventID::BONUS_BOOSTER, EventListener(this, &UIHome::ShowInfoBooster));
}

// Mirrors RegisterListeners pair by pair; an event added there needs its removal here. If the
// dispatcher is already gone, there is nothing to unsubscribe from.
void UIHome::RemoveListeners() {
  if (EventDispatcher::IsNull()) return;
  EventDispatcher* bus = EventDispatcher::Instance();
  bus->RemoveListener(EventID::UPDATE_MONEY, EventListener(this, &UIHome::UpdateUIMoney));
  bus->RemoveListener(EventID::ACTIVE_PHONE_CAR, EventListener(this, &UIHome::OnActivePhoneCar));
  bus->RemoveListener(EventID::DISABLE_PHONE_CAR, EventListener(this, &UIHome::DisablePhoneCar));
  bus->RemoveListener(EventID::BONUS_BOOSTER, EventListener(this, &UIHome::ShowInfoBooster));
}

// ---- money and boosters --------------------------------------------------------------

void UIHome::UpdateUIMoney() {
  if (txtMoney) txtMoney->text = fmt::format("{}", GameData::userData.money);
}

// Runs on enable and on each BONUS_BOOSTER event. It only turns indicators on and restarts their
// countdown from the stored time; those of boosters that are not running are left untouched.
void UIHome::ShowInfoBooster() {
  for (Booster type : {Booster::CUSTOMER, Booster::MACHINE, Booster::STAFF, Booster::MINE}) {
    if (!IsRunning(type)) continue;
    size_t i = static_cast<size_t>(type);
    if (i >= listInfoBonus.size() || !listInfoBonus[i]) continue;
    listInfoBonus[i]->gameObject()->SetActive(true);
    listInfoBonus[i]->StartConuntRemain(TimeOf(type));
  }
}

void UIHome::ClickBtBonus(int index) {
  UIManager::Instance()->PlaySoundClick();
  // The video may answer after this screen is destroyed, so the callback holds a Ref and checks it
  // instead of using a bare this.
  Ref<UIHome> self(this);
  MediationAds::Instance()->ShowRewardedVideoAd(GameConfig::USE_BOOSTER, [self, index](ShowResultADS result) {
    if (!self) return;
    if (result == ShowResultADS::Finished) self->ActiveBooster(index);
    else UIManager::Instance()->ShowToastMessage(GameConfig::ERROR_VIDEO);
  });
}

// Grants timeBooter seconds of the booster at this index. An index outside the four enum values
// returns before any button is touched. Hiding the button makes the waiting loop in
// CheckActiveBooster stop early.
void UIHome::ActiveBooster(int index) {
  GameData* data = Data();
  switch (static_cast<Booster>(index)) {
    case Booster::MINE: data->BoosterPlayer(timeBooter); break;
    case Booster::STAFF: data->BoosterStaff(timeBooter); break;
    case Booster::MACHINE: data->BoosterMachine(timeBooter); break;
    case Booster::CUSTOMER: data->BoosterShopping(timeBooter); break;
    default: return;
  }
  if (index >= 0 && static_cast<size_t>(index) < listBtBonus.size()) Show(listBtBonus[index], false);
}

// Repeats a cycle of gathering candidates, offering one at random and pausing. The first pause
// comes before any offer, so a fresh screen starts without one.
Routine UIHome::CheckActiveBooster() {
  int last = -1;
  co_await WaitSeconds(timeCheckActiveBonusBooster);
  while (isAutoCheckActiveBooster) {
    listTempbooster.clear();
    auto consider = [&](Booster type, bool isPossible) {
      // A booster qualifies if the floor can use it, it is not running and it was not the previous
      // offer.
      if (isPossible && !IsRunning(type) && static_cast<int>(type) != last) listTempbooster.push_back(type);
    };
    consider(Booster::CUSTOMER, true);
    consider(Booster::MACHINE, IsActiveMachine());
    consider(Booster::STAFF, IsActiveStaff());
    consider(Booster::MINE, true);
    if (listTempbooster.empty()) {
      // Forgetting the last offer lets it return. If CUSTOMER is running, no machine or staff is
      // active and MINE was offered last, the list is empty; after 15 seconds plus the usual
      // interval, MINE qualifies again.
      last = -1;
      co_await WaitSeconds(kNoCandidateSeconds);
      co_await WaitSeconds(timeCheckActiveBonusBooster);
      continue;
    }
    Booster pick = listTempbooster[Random::Range(0, static_cast<int>(listTempbooster.size()))];
    last = static_cast<int>(pick);
    size_t i = static_cast<size_t>(pick);
    // A missing button becomes an empty Ref; IsShown is then false, so the offer ends at once and
    // the cycle goes on.
    Ref<Button> button = i < listBtBonus.size() ? listBtBonus[i] : Ref<Button>();
    Show(button, true);
    float left = kOfferSeconds;
    // Ends after 7 seconds of frame time, or sooner when ActiveBooster hides the button.
    while (left > 0 && IsShown(button)) {
      co_await EndOfFrame();  // once a frame, at its end
      left -= Time::deltaTime;
    }
    Show(button, false);
    co_await WaitSeconds(timeCheckActiveBonusBooster);
  }
}

// ---- safe areas ----------------------------------------------------------------------

glm::vec4 UIHome::ScreenInsets() const {
  const auto* root = gameObject()->GetComponent<RectTransform>();
  if (!root) return glm::vec4(0.0f);
  const ScreenRect window = root->screenRect();
  const float height = window.size().y;
  if (height <= 0) return glm::vec4(0.0f);  // not laid out yet
  float top = 0, bottom = 0;
  Transform* parent = transform();
  for (size_t i = 0; i < parent->childCount(); ++i) {
    auto* element = parent->GetChild(i)->GetComponent<RectTransform>();
    if (!element) continue;
    // Hidden elements are laid out here too: they take their band before they show.
    element->Layout(window, root->screenScale());
    const ScreenRect r = element->screenRect();
    if (r.size().y <= 0 || r.size().y > height * 0.5f) continue;  // nothing, or an overlay
    if (r.center().y < window.center().y)
      top = std::max(top, r.max.y - window.min.y);
    else
      bottom = std::max(bottom, window.max.y - r.min.y);
  }
  return {0.0f, top, 0.0f, bottom};
}

// ---- the ATM and the van -------------------------------------------------------------

void UIHome::ActiveMoneyBonus(LocationATM* atm, int moneyBonus) {
  locationAtm = atm;
  Show(btBonusMoney, true);
  if (txtMoneyBonus) txtMoneyBonus->text = std::to_string(moneyBonus);
}

// Empties the reference along with hiding the button, so a late click finds no ATM to ask.
void UIHome::DeActivateMoneyBonus() {
  Show(btBonusMoney, false);
  locationAtm.Reset();
}

void UIHome::OnActivePhoneCar(Component* sender, const std::any&) {
  // An event from a sender that is not a LocationCar, or from none, is ignored.
  if (auto* van = dynamic_cast<LocationCar*>(sender)) ActivePhoneCar(van);
}

void UIHome::ActivePhoneCar(LocationCar* van) {
  locationCar = van;
  Show(btPhoneCar, true);
  // A value far above the van's time forces the next Update to write the countdown straight away.
  timeCarCache = 99999;
}

void UIHome::DisablePhoneCar() {
  locationCar.Reset();
  Show(btPhoneCar, false);
}

bool UIHome::IsActiveMachine() {
  for (LocationMachine* machine : Engine::Current().ComponentsOfType<LocationMachine>())
    if (machine->isUpdate && machine->isActiveAndEnabled() && !machine->gameObject()->isDestroying()) return true;
  return false;
}

// Staff are recognised by tag; one object with any of the three tags makes the STAFF offer
// possible.
bool UIHome::IsActiveStaff() {
  for (std::string_view tag : {GameConfig::TAG_SHELVES, GameConfig::TAG_FARMER, GameConfig::TAG_CHEF})
    if (GameObject::FindWithTag(tag)) return true;
  return false;
}

}  // namespace sf
