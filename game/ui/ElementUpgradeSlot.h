#pragma once
// ElementUpgradeSlot: what a machine slot's and a staff slot's row of the upgrade screen
// share: an icon and a name, and two rows (stack and speed), each offering its next level
// for money or for a rewarded video, or showing that it is at its maximum. A locked
// slot shows its lock picture, "???" and no button. ElementUpgradeMachine and
// ElementUpgradeWork name their tab; the work row also shows the goods it handles.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/CostUpgrade.h"
#include "game/core/UpgradeData.h"

namespace sf {

class Button;
class GameObject;
class Image;
class Text;

class ElementUpgradeSlot : public Component {
public:
  SF_COMPONENT(ElementUpgradeSlot)

  Ref<Image> iconMachine;
  Ref<Text> txtNameMachine;
  Ref<Text> txtInfoStack;
  Ref<GameObject> objBtMaxStack;   // maximum marker of the stack row
  Ref<Button> btUpdateVideoStack;
  Ref<Button> btUpdateMoneyStack;
  Ref<Text> txtPriceStack;
  Ref<Text> txtInfoSpeed;
  Ref<GameObject> objBtMaxSpeed;
  Ref<Button> btUpdateVideoSpeed;
  Ref<Button> btUpdateMoneySpeed;
  Ref<Text> txtPriceSpeed;
  int indexData = 0;               // slot index in the map's list
  UpgradeData dataStatic;
  std::string stackLevelStr = "Stack-Lvl.{0}";
  std::string speedLevelStr = "Speed-Lvl.{0}";
  int levelStackMax = 0;
  int levelSpeedMax = 0;
  int costUpgradeStack = 0;
  int costUpgradeSpeed = 0;
  int levelStackCurrent = 0;
  int levelSpeedCurrent = 0;
  Ref<Button> btInfo;              // the row itself: pressed while locked, it says how to open it
  bool isLocked = false;

  int shownStackLevel = -1;        // the levels InitOpen showed last (-1: none yet)
  int shownSpeedLevel = -1;

  // What a money button of a level that costs nothing says.
  static constexpr const char* kFreeText = "Free";
  // What a locked row's tooltip says.
  static constexpr const char* kLockedHint = "Build this on the floor to unlock its upgrades";

  void Awake() override;  // connects the four buttons and the row

  // ---- layouts -------------------------------------------------------------------------
  // Locked: lock picture, "???" three times, no button.
  virtual void InitLock(const UpgradeData& data, int index);
  // Open at these levels (counted from 0, shown from 1).
  virtual void InitOpen(int stackLevel, int speedLevel);
  // Money buttons the player cannot pay for look disabled.
  void RefreshAffordable();

  // ---- buying --------------------------------------------------------------------------
  void ClickMoneyStack();
  void ClickVideoStack();
  void ClickMoneySpeed();
  void ClickVideoSpeed();

  // "Stack-Lvl.{0}" with the number.
  static std::string LevelText(const std::string& format, int shownLevel);
  // Shows the row's offer for level (video, money with price, or the maximum marker) and
  // returns the money price (0 for video and maximum rows).
  static int LayoutRow(const std::vector<CostUpgrade>& costs, int level, const Ref<Button>& video,
                       const Ref<Button>& money, const Ref<Text>& price, const Ref<GameObject>& max);
  static void HideRow(const Ref<Button>& video, const Ref<Button>& money, const Ref<GameObject>& max);

  // The level text grows and settles back: the answer to a purchase.
  static void Pulse(const Ref<Text>& level);

protected:
  // Asks the tab for the next stack or speed level of this slot.
  virtual void RequestStack(int levelCurrent) = 0;
  virtual void RequestSpeed(int levelCurrent) = 0;
  // Shows the rewarded video; on Finished runs the request, else the notice.
  void WithVideo(void (ElementUpgradeSlot::*request)(int), int levelCurrent);
};

}  // namespace sf
