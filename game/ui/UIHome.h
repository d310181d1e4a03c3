#pragma once
// UIHome: the heads-up display of a map, placed in the map's scene. It shows the money,
// opens the other screens, offers one of four timed speed boosters every few seconds
// (started by a rewarded video), shows the running boosters, the waiting delivery van's
// countdown and the ATM's free-money offer.

#include <any>
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Hook.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/Singleton.h"

namespace sf {

class Button;
class ElementInfoBonus;
class LocationATM;
class LocationCar;
class Text;

class UIHome : public LiveInstance<UIHome> {  // `instance` is set when the screen starts
public:
  SF_COMPONENT(UIHome)

  // The four boosters; the value is the index of the offer button and the indicator.
  enum class TypeBonusBooster : int32_t { MINE = 0, STAFF = 1, MACHINE = 2, CUSTOMER = 3 };

  Ref<Text> txtMoney;
  Ref<Button> btSetting;
  Ref<Button> btShop;
  Ref<Button> btWelcome;
  Ref<Button> btUpgrade;
  Ref<Button> btSkin;
  Ref<Button> btPhoneCar;
  Ref<Text> txtTimePhoneCarRemain;
  std::vector<Ref<Button>> listBtBonus;           // in TypeBonusBooster order
  std::vector<Ref<ElementInfoBonus>> listInfoBonus;  // in TypeBonusBooster order
  Ref<Button> btBonusMoney;
  Ref<Text> txtMoneyBonus;
  float timeBooter = 300;                  // seconds granted per booster video
  float distanceTimeBonusMoneyFree = 0;    // copied from GameData; not used here
  float timeCheckActiveBonusBooster = 3;   // seconds between two offers
  bool isInit = false;
  bool isAutoCheckActiveBooster = false;
  std::vector<TypeBonusBooster> listTempbooster;  // candidates of the current offer cycle
  Ref<LocationATM> locationAtm;            // the ATM whose payout is offered, or empty
  float timeCarCache = 0;                  // van time at the last countdown refresh
  Ref<LocationCar> locationCar;            // the van whose order waits, or empty
  std::string strTimeFormat = "{0:00}m {1:00}s";

  static constexpr float kOfferSeconds = 7.0f;         // one offer stays this long
  static constexpr float kNoCandidateSeconds = 15.0f;  // extra pause when nothing can be offered

  // ---- engine steps --------------------------------------------------------------------
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

  // ---- money and boosters --------------------------------------------------------------
  void UpdateUIMoney();
  void ShowInfoBooster();
  void ClickBtBonus(int index);
  void ActiveBooster(int index);

  // ---- the ATM (through its hooks) and the van (through the event bus) -----------------
  // The ATM offers moneyBonus: shows the free-money button, which asks the ATM for its
  // video.
  void ActiveMoneyBonus(LocationATM* atm, int moneyBonus);
  void DeActivateMoneyBonus();
  // A van waits for its order (ACTIVE_PHONE_CAR): shows the phone button with the van's
  // time left until it runs out.
  void ActivePhoneCar(LocationCar* van);
  void DisablePhoneCar();

  // ---- safe areas ----------------------------------------------------------------------
  // The window's edges (pixels: left, top, right, bottom) that the screen's elements can
  // cover, hidden ones and the banner strip included: every element lies in a band along
  // the top or the bottom edge. The map camera frames the player in what they leave free;
  // the screen hands them to it every frame.
  glm::vec4 ScreenInsets() const;

  // Whether the floor has a machine that takes part in upgrades / a machine or shelf
  // worker at work (the booster offers depend on them).
  static bool IsActiveMachine();
  static bool IsActiveStaff();

private:
  void Setup();
  void OpenScreen(std::string_view key);
  void RegisterListeners();
  void RemoveListeners();
  Routine CheckActiveBooster();
  void OnActivePhoneCar(Component* sender, const std::any& param);
  RoutineHandle ieCheckBooster;
  HookConnection atmOffer;     // LocationATM::offerMoneyBonus while the screen lives
  HookConnection atmWithdraw;  // LocationATM::withdrawMoneyBonus
};

}  // namespace sf
