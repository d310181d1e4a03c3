#pragma once
// UIRateApp: the rating screen ("ui_rate"), offered once per profile. The player picks
// one to five stars; OK thanks them, and with five stars also opens the game's page in
// the app store (storeUrl + "/store/apps/details" with "id" set to packageName).

#include <string_view>
#include <vector>
#include <string>

#include "engine/core/Ref.h"
#include "game/ui/BaseUI.h"

namespace sf {

class Button;
class Image;

class UIRateApp : public BaseUI {
public:
  SF_COMPONENT(UIRateApp)

  Ref<Button> btClose;
  Ref<Button> btOk;
  std::vector<Ref<Button>> starButtons;  // one to five stars, in order
  std::vector<Ref<Image>> activeStars;   // the lit stars, same order
  int rateCount = 0;                       // stars chosen; 0 when the screen opens
  std::string storeUrl = "https://play.google.com";  // the app store's web address
  std::string packageName = "com.shopfloor.game";    // the game's id in the store

  static constexpr std::string_view STORE_PATH = "/store/apps/details";
  static constexpr int kMaxStars = 5;

  void Awake() override;
  void OnEnable() override;

  void ClickStar(int index);
  // Thanks the player, opens the store page for five stars, and hides the screen at once.
  void Rate();
  // The address of the game's page.
  std::string StorePage() const;
};

}  // namespace sf
