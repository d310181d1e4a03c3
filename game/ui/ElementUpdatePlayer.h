#pragma once
// ElementUpdatePlayer: the upgrade screen's row of the player's own stack capacity,
// offering the next level for money or a rewarded video, or showing the maximum.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/PlayerUpgradeData.h"

namespace sf {

class Button;
class GameObject;
class Text;

class ElementUpdatePlayer : public Component {
public:
  SF_COMPONENT(ElementUpdatePlayer)

  Ref<Text> txtInfoStack;
  Ref<GameObject> objBtMaxStack;
  Ref<Button> btUpdateVideoStack;
  Ref<Button> btUpdateMoneyStack;
  Ref<Text> txtPriceStack;
  std::string stackLevelStr = "Stack-Lvl.{0}";
  std::string speedLevelStr = "Speed-Lvl.{0}";  // not shown
  int levelStackMax = 0;
  int costUpgradeStack = 0;
  int levelStackCurrent = 0;
  PlayerUpgradeData dataStatic;
  bool isInit = false;

  void Awake() override;     // connects the two buttons
  void OnEnable() override;  // setup, then layout

  void Layout();
  void RefreshAffordable();
  void ClickMoneyStack();
  void ClickVideoStack();

private:
  void Setup();
  void Request();
};

}  // namespace sf
