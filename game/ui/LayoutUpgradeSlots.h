#pragma once
// LayoutUpgradeSlots: one tab of the upgrade screen, the rows of the current map's
// machine slots (LayoutUpgradeMachine) or staff slots (LayoutUpgradeWork). The first
// time the tab shows it makes one row per slot from the row template under transParent;
// every time it shows, and after every level bought, it lays every row out as locked
// and then the unlocked ones as open at their levels.

#include <functional>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/MapDataUpgradeSave.h"
#include "game/core/UpgradeData.h"
#include "game/ui/ElementUpgradeMachine.h"
#include "game/ui/ElementUpgradeWork.h"

namespace sf {

class Button;
class Text;
class Transform;
class UIUpgrade;

class LayoutUpgradeSlots : public Component {
public:
  SF_COMPONENT(LayoutUpgradeSlots)

  Ref<UIUpgrade> upgradeController;  // set per template; nothing reads it
  TemplateRef elementUpgrade;        // the row template
  Ref<Transform> transParent;        // container of the rows
  bool isInit = false;
  Ref<Button> btPrevPage;            // optional: shown when the rows do not fit at once
  Ref<Button> btNextPage;
  Ref<Text> txtPage;                 // "1/2"
  int page = 0;                      // the page of rows shown

  static constexpr float kRowHeight = 62.0f;  // canvas units
  static constexpr float kRowGap = 4.0f;      // canvas units

  void Awake() override;  // connects the page buttons
  void OnEnable() override;
  // Shows as many rows as the container holds, a page at a time.
  void LateUpdate() override;
  // Lays every row out again (after a level was bought).
  void LayoutAll();
  // Money buttons the player cannot pay for look disabled.
  void RefreshAffordable();

protected:
  // The map's slot list, its upgrade record, and the made rows, per tab.
  virtual std::vector<UpgradeData>& Slots() = 0;
  virtual const std::vector<bool>& Opens(const MapDataUpgradeSave& record) const = 0;
  virtual int StackLevel(const MapDataUpgradeSave& record, size_t i) const = 0;
  virtual int SpeedLevel(const MapDataUpgradeSave& record, size_t i) const = 0;
  virtual void AddElement(GameObject* row) = 0;
  virtual std::vector<ElementUpgradeSlot*> Elements() const = 0;
  // The callback a request answers: true lays the rows out again.
  std::function<void(bool)> OnAnswer();
  void Build();
  void ShowPage(int pageIndex, int rowsPerPage);
  int shownRowsPerPage = 0;
};

class LayoutUpgradeMachine : public LayoutUpgradeSlots {
public:
  SF_COMPONENT(LayoutUpgradeMachine)

  std::vector<UpgradeData> dataUpgradeMachines;
  MapDataUpgradeSave mapUpgradeData;
  std::vector<Ref<ElementUpgradeMachine>> listElement;

  void RequestUpdateStackMachine(int index, int levelCurrent);
  void RequestUpdateSpeedMachine(int index, int levelCurrent);

protected:
  std::vector<UpgradeData>& Slots() override { return dataUpgradeMachines; }
  const std::vector<bool>& Opens(const MapDataUpgradeSave& r) const override { return r.openMachines; }
  int StackLevel(const MapDataUpgradeSave& r, size_t i) const override;
  int SpeedLevel(const MapDataUpgradeSave& r, size_t i) const override;
  void AddElement(GameObject* row) override;
  std::vector<ElementUpgradeSlot*> Elements() const override;
};

class LayoutUpgradeWork : public LayoutUpgradeSlots {
public:
  SF_COMPONENT(LayoutUpgradeWork)

  std::vector<UpgradeData> dataUpgradeWorks;
  MapDataUpgradeSave mapUpgradeData;
  std::vector<Ref<ElementUpgradeWork>> listElement;

  void RequestUpdateStackStaff(int index, int levelCurrent);
  void RequestUpdateSpeedStaff(int index, int levelCurrent);

protected:
  std::vector<UpgradeData>& Slots() override { return dataUpgradeWorks; }
  const std::vector<bool>& Opens(const MapDataUpgradeSave& r) const override { return r.openStaffs; }
  int StackLevel(const MapDataUpgradeSave& r, size_t i) const override;
  int SpeedLevel(const MapDataUpgradeSave& r, size_t i) const override;
  void AddElement(GameObject* row) override;
  std::vector<ElementUpgradeSlot*> Elements() const override;
};

}  // namespace sf
