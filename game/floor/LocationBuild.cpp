#include "game/floor/LocationBuild.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameConfig.h"
#include "game/core/GameData.h"
#include "game/core/TutorialHooks.h"
#include "game/floor/GamePlayController.h"
#include "game/floor/ItemBase.h"
#include "game/floor/ItemController.h"
#include "game/services/SoundController.h"
#include "game/services/VibrationController.h"

namespace sf {

REGISTER_COMPONENT(LocationBuild, FIELD(_locationType), FIELD(goCarpet), FIELD(listTransQueue), FIELD(goResult),
                   FIELD(goMoney), FIELD(txtMoney), FIELD(money, Between(-1000000000, 1000000000)), FIELD(goAds),
                   FIELD(imgAdsProgress), FIELD(moneyPer, Between(0, 1000000000)));

namespace {

// Steps a little short of their time still count, so frame times that add up to 0.1 s
// with rounding errors do not wait a frame longer.
constexpr float kTimeSlack = 1e-4f;

}  // namespace

void LocationBuild::SetMoney(int m) {
  // The sign picks the kind of spot: zero or more is a price, and any negative value means a video
  // and is stored as -1.
  if (m >= 0) {
    if (goAds) goAds->SetActive(false);
    if (goMoney) goMoney->SetActive(true);
    money = m;
  } else {
    if (goAds) goAds->SetActive(true);
    if (goMoney) goMoney->SetActive(false);
    money = -1;
  }
  ShowMoney();
}

// The marker decides when there is one, and the sign of the price only without it.
bool LocationBuild::IsAdsSpot() const { return goAds ? goAds->activeSelf() : money < 0; }

int LocationBuild::MoneyPerFor(int rest) {
  // Rounding up keeps the step at 1 or more for a small positive rest, where cutting the fraction
  // could give 0 and payment would never end.
  return static_cast<int>(std::ceil(static_cast<float>(rest) * kPerShare));
}

void LocationBuild::ShowMoney() {
  if (!txtMoney) return;
  txtMoney->text = money > 0 ? std::to_string(money) : std::string();
}

void LocationBuild::SetFill(float share) {
  // The last frame of a wait usually overshoots, so a share such as 1.02 is held to 1.
  if (imgAdsProgress) imgAdsProgress->fillAmount = share < 0 ? 0 : (share > 1 ? 1 : share);
}

// Runs the scene's price through SetMoney so that markers and text match it from the start.
void LocationBuild::Awake() { SetMoney(money); }

// Leaves out the base's progress report, whatever _locationType the template holds.
void LocationBuild::OnEnable() {}

void LocationBuild::OnDisable() {
  ieWaitTakeMoney.Stop();
  if (IsAdsSpot()) SetFill(0);
}

void LocationBuild::OnTriggerEnter(Collider& other) {
  LocationBase::OnTriggerEnter(other);
  if (!other.CompareTag(GameConfig::TAG_PLAYER)) return;
  // Set before the routine starts, since coins take off from the player's position.
  tranPlayer = other.transform();
  ieWaitTakeMoney.Start(this, WaitTakeMoney());
}

void LocationBuild::OnTriggerExit(Collider& other) {
  LocationBase::OnTriggerExit(other);
  if (!other.CompareTag(GameConfig::TAG_PLAYER)) return;
  tranPlayer.Reset();
  ieWaitTakeMoney.Stop();
  SetFill(0);
}

Routine LocationBuild::WaitTakeMoney() {
  const bool isAds = IsAdsSpot();
  const float wait = isAds ? GameConfig::TIME_BUILD_DELAY_ADS : GameConfig::TIME_DELAY_ACTIVE_LOCAITON;
  float elapsed = 0;
  SetFill(0);
  while (elapsed + kTimeSlack < wait) {
    co_await NextFrame();
    elapsed += Time::deltaTime;
    SetFill(elapsed / wait);
  }
  SetFill(1);
  if (isAds) {
    // The player leaves and comes back to ask for the video again.
    if (GamePlayController* map = GamePlayController::Live()) map->BuildAdsUnlock(this);
    co_return;
  }
  moneyPer = MoneyPerFor(money);
  while (TakeMoney()) {
    float sinceStep = 0;
    while (sinceStep + kTimeSlack < kStepSeconds) {
      co_await NextFrame();
      sinceStep += Time::deltaTime;
    }
  }
}

bool LocationBuild::TakeMoney() {
  if (money <= 0) return false;
  GameData* data = GameData::Live();
  const double purse = GameData::userData.money;
  if (!data || purse <= 0) return true;  // payment goes on as soon as money arrives
  if (SoundController* sounds = SoundController::Live()) sounds->PlaySound("sfx_dolarFly");
  if (VibrationController* haptics = VibrationController::Live()) haptics->VibrateOne();
  const int whole = purse >= 2147483647.0 ? 2147483647 : static_cast<int>(purse);
  // The last step takes only what is still owed: the price is the price.
  const int step = std::min({whole, moneyPer, money});
  data->UpdateMoney(-step);
  money -= step;
  ShowMoney();

  ItemController* items = ItemController::Live();
  ItemBase* coin = items ? items->BorrowItem(ItemType::MONEY) : nullptr;
  if (!coin) {
    // Without a coin to fly the spot still builds once paid.
    if (money <= 0) BuildNewPosition();
    return money > 0;
  }
  const glm::vec3 from = (tranPlayer ? tranPlayer->position() : transform()->position()) + kCoinFrom;
  Ref<ItemBase> flying(coin);
  Ref<LocationBuild> self(this);
  coin->gameObject()->SetActive(true);
  coin->MoveNormal(
      transform(), from, kCoinTo, glm::vec3(0), kCoinSeconds,
      [flying, self] {
        if (flying) flying->GiveBack();
        // The first coin to land after the price is covered builds; the spot then goes
        // inactive, and the coins still in flight go back to their pool with it.
        if (self && self->money <= 0 && self->gameObject()->activeInHierarchy()) self->BuildNewPosition();
      },
      Ease::InSine);
  return money > 0;
}

void LocationBuild::BuildNewPosition() {
  GamePlayController* map = GamePlayController::Live();
  if (!map) {
    Log::Warning("{}: paid, but no map controller builds it", name());
    return;
  }
  GameObject* result = goResult.Get();
  map->UnlockLocation(this);
  TutorialHooks::locationBuilt(result);
}

}  // namespace sf
