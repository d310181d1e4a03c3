#pragma once
// UIUpgrade: the upgrade screen ("ui_upgrade"). Two tabs list the current map's machine
// slots and staff slots; the player's own stack row sits below them. It shows the money
// and follows it while open.

#include "engine/core/Ref.h"
#include "game/ui/BaseUI.h"

namespace sf {

class Button;
class Image;
class LayoutUpgradeMachine;
class LayoutUpgradeWork;
class Text;

class UIUpgrade : public BaseUI {
public:
  SF_COMPONENT(UIUpgrade)

  Ref<Button> btClose;
  Ref<Text> txtMoney;
  Ref<Button> btMachine;  // machine tab
  Ref<Button> btWork;     // staff tab
  Ref<LayoutUpgradeMachine> layoutMachine;
  Ref<LayoutUpgradeWork> layoutWork;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  void ShowMachineTab();
  void ShowWorkTab();
  void UpdateUIMoney();

private:
  // The chosen tab's button stands out from the other.
  void MarkTab(bool isMachine);
};

}  // namespace sf
