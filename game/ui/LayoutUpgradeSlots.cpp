/*
 * Builds and pages the upgrade screen's lists of machines and staff, one row per slot of the
 * current map. The first enabling creates the rows, and each enabling lays them out again from the
 * saved levels. A click travels from a row to its tab, on to GameData, and a successful answer
 * comes back through OnAnswer to redraw the whole tab. Rows, slot data and saved levels are
 * matched purely by index, so their order must stay the same. LateUpdate fits the number of rows
 * per page to the space available.
 */
#include "game/ui/LayoutUpgradeSlots.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameData.h"
#include "game/ui/UIIcons.h"
#include "game/ui/UIUpgrade.h"

namespace sf {

REGISTER_COMPONENT(LayoutUpgradeMachine, FIELD(upgradeController), FIELD(elementUpgrade), FIELD(transParent),
                   FIELD(btPrevPage), FIELD(btNextPage), FIELD(txtPage));
REGISTER_COMPONENT(LayoutUpgradeWork, FIELD(upgradeController), FIELD(elementUpgrade), FIELD(transParent),
                   FIELD(btPrevPage), FIELD(btNextPage), FIELD(txtPage));

namespace {
// A slot beyond the end of the saved list counts as level 0, so a save shorter than the slot table
// still works.
int LevelAt(const std::vector<int>& levels, size_t i) { return i < levels.size() ? levels[i] : 0; }
}  // namespace

// The buttons may ask for a page outside the range, because ShowPage clamps it. They pass on the
// current rows per page so that paging does not change the fit.
void LayoutUpgradeSlots::Awake() {
  if (btPrevPage) btPrevPage->AddListener([this] { ShowPage(page - 1, shownRowsPerPage); });
  if (btNextPage) btNextPage->AddListener([this] { ShowPage(page + 1, shownRowsPerPage); });
}

void LayoutUpgradeSlots::LateUpdate() {
  // Measures the row container if there is one, otherwise this object's own rectangle.
  RectTransform* area = transParent ? transParent->GetComponent<RectTransform>() : GetComponent<RectTransform>();
  if (!area || area->screenScale() <= 0) return;
  float height = area->screenRect().size().y / area->screenScale();  // canvas units
  if (height <= 0) return;  // not laid out yet
  // n rows need only n - 1 gaps, so one gap is added to the height before dividing. If a row were
  // 100 high and a gap 10, a height of 430 would give 440 / 110 = 4 rows. At least one row is kept
  // however small the area is.
  int fit = std::max(1, static_cast<int>((height + kRowGap) / (kRowHeight + kRowGap)));
  // When the rows need pages, the last place holds the page buttons.
  if (fit < static_cast<int>(Elements().size())) fit = std::max(1, fit - 1);
  // Redraws only when the fit changes, since this runs every frame; the current page is kept as
  // far as the new page count allows.
  if (fit != shownRowsPerPage) ShowPage(page, fit);
}

// Shows one page of rows and hides the rest. With 7 rows and 3 per page there are (7 + 2) / 3 = 3
// pages, and page index 2 shows only row 6, at the top.
void LayoutUpgradeSlots::ShowPage(int pageIndex, int rowsPerPage) {
  std::vector<ElementUpgradeSlot*> rows = Elements();
  const int count = static_cast<int>(rows.size());
  // Zero or less means all rows on one page; the minimum of 1 avoids dividing by zero when the
  // list is empty.
  if (rowsPerPage <= 0) rowsPerPage = std::max(count, 1);
  shownRowsPerPage = rowsPerPage;
  const int pages = std::max(1, (count + rowsPerPage - 1) / rowsPerPage);
  // Clamping also covers a page count that shrank after the area grew.
  page = std::clamp(pageIndex, 0, pages - 1);
  for (int i = 0; i < count; ++i) {
    if (!rows[static_cast<size_t>(i)]) continue;
    // The row's place on this page: negative for rows of earlier pages, rowsPerPage or more for
    // later ones. Hidden rows of earlier pages are parked at the top place.
    const int slot = i - page * rowsPerPage;
    const bool isShown = slot >= 0 && slot < rowsPerPage;
    rows[static_cast<size_t>(i)]->gameObject()->SetActive(isShown);
    if (auto* rt = rows[static_cast<size_t>(i)]->GetComponent<RectTransform>())
      rt->anchoredPosition = {0.0f, -static_cast<float>(std::max(slot, 0)) * (kRowHeight + kRowGap)};
  }
  const bool isPaged = pages > 1;
  if (btPrevPage) {
    btPrevPage->gameObject()->SetActive(isPaged);
    btPrevPage->interactable = page > 0;
  }
  if (btNextPage) {
    btNextPage->gameObject()->SetActive(isPaged);
    btNextPage->interactable = page < pages - 1;
  }
  if (txtPage) txtPage->text = isPaged ? std::to_string(page + 1) + "/" + std::to_string(pages) : std::string();
}

void LayoutUpgradeSlots::OnEnable() {
  Build();
  LayoutAll();
}

// Creates the rows once. The map is read only at that moment, so the rows keep belonging to the
// map that was current then.
void LayoutUpgradeSlots::Build() {
  if (isInit) return;
  isInit = true;
  GameData* data = GameData::Instance();
  const int map = GameData::userData.mapCurrent;
  data->OpenMap(map);
  std::vector<UpgradeData>& slots = Slots();
  slots.clear();
  // Without a table for this map the slot list stays empty and no row is made.
  if (GameData::staticData.mapUpgradeDataStatics && map >= 0 &&
      map < static_cast<int>(GameData::staticData.mapUpgradeDataStatics->size())) {
    MapUpgradeData& table = data->GetDataStaticMap(map);
    // The concrete tab type decides which of the map's two tables is used; a tab of any other type
    // would get the staff table.
    std::vector<UpgradeData>& list = dynamic_cast<LayoutUpgradeMachine*>(this) ? table.dataUpgradeMachines
                                                                                : table.dataUpgradeWorks;
    slots = list;
  }
  GameObject* parent = transParent ? transParent->gameObject() : gameObject();
  for (size_t i = 0; i < slots.size(); ++i) {
    GameObject* row = Instantiate(elementUpgrade, parent);
    // Each row comes from the same template, so after one failure the remaining attempts are
    // skipped.
    if (!row) break;
    if (auto* rt = row->GetComponent<RectTransform>()) {
      // Rows stack from the top of the container, full width.
      rt->anchorMin = {0.0f, 1.0f};
      // The anchors span the parent's width, so the zero width in sizeDelta means exactly that
      // width, while the height is fixed.
      rt->anchorMax = {1.0f, 1.0f};
      rt->pivot = {0.5f, 1.0f};
      rt->sizeDelta = {0.0f, kRowHeight};
      rt->anchoredPosition = {0.0f, -static_cast<float>(i) * (kRowHeight + kRowGap)};
    }
    row->SetActive(true);
    // The subclass records the row in its own typed list, in slot order.
    AddElement(row);
  }
}

// Redraws every row in two passes: all are locked first, then those marked open in the save are
// opened. The first pass cannot be dropped for open rows, because InitLock hands them the data and
// index that InitOpen and the purchase requests rely on. Rows past the end of the open list stay
// locked.
void LayoutUpgradeSlots::LayoutAll() {
  const int map = GameData::userData.mapCurrent;
  // A map without a save record leaves the rows untouched.
  if (map < 0 || map >= static_cast<int>(GameData::userData.dataUpgradeMaps.size())) return;
  const MapDataUpgradeSave& record = GameData::userData.dataUpgradeMaps[static_cast<size_t>(map)];
  std::vector<ElementUpgradeSlot*> rows = Elements();
  const std::vector<UpgradeData>& slots = Slots();
  for (size_t i = 0; i < rows.size() && i < slots.size(); ++i)
    if (rows[i]) rows[i]->InitLock(slots[i], static_cast<int>(i));
  const std::vector<bool>& open = Opens(record);
  for (size_t i = 0; i < rows.size() && i < open.size(); ++i)
    if (open[i] && rows[i]) rows[i]->InitOpen(StackLevel(record, i), SpeedLevel(record, i));
}

void LayoutUpgradeSlots::RefreshAffordable() {
  for (ElementUpgradeSlot* row : Elements())
    if (row) row->RefreshAffordable();
}

// Builds the reply handler for all four kinds of request. It holds a Ref, so an answer arriving
// after the tab is gone does nothing, and a refused request leaves the rows as they were.
std::function<void(bool)> LayoutUpgradeSlots::OnAnswer() {
  Ref<LayoutUpgradeSlots> self(this);
  return [self](bool isDone) {
    if (isDone && self) self->LayoutAll();
  };
}

// ---- machines --------------------------------------------------------------------------

int LayoutUpgradeMachine::StackLevel(const MapDataUpgradeSave& r, size_t i) const {
  return LevelAt(r.levelStackMachines, i);
}
int LayoutUpgradeMachine::SpeedLevel(const MapDataUpgradeSave& r, size_t i) const {
  return LevelAt(r.levelSpeedMachines, i);
}
// Links the row back to this tab so its clicks have somewhere to go. The entry is added even when
// the component is missing, which keeps list positions equal to slot indexes; users of Elements()
// therefore test for null.
void LayoutUpgradeMachine::AddElement(GameObject* row) {
  auto* element = row->GetComponent<ElementUpgradeMachine>();
  if (element) element->layoutUpgradeMachine = this;
  listElement.emplace_back(element);
}
// Returns the typed rows as base pointers in a fresh list, so the shared code can handle both tabs
// alike.
std::vector<ElementUpgradeSlot*> LayoutUpgradeMachine::Elements() const {
  std::vector<ElementUpgradeSlot*> out;
  for (const auto& e : listElement) out.push_back(e.Get());
  return out;
}
void LayoutUpgradeMachine::RequestUpdateStackMachine(int index, int levelCurrent) {
  GameData::Instance()->RequestUpdateMachineStack(GameData::userData.mapCurrent, index, levelCurrent, OnAnswer());
}
void LayoutUpgradeMachine::RequestUpdateSpeedMachine(int index, int levelCurrent) {
  GameData::Instance()->RequestUpdateMachineSpeed(GameData::userData.mapCurrent, index, levelCurrent, OnAnswer());
}

// ---- staff -----------------------------------------------------------------------------

int LayoutUpgradeWork::StackLevel(const MapDataUpgradeSave& r, size_t i) const {
  return LevelAt(r.levelStackStaffs, i);
}
int LayoutUpgradeWork::SpeedLevel(const MapDataUpgradeSave& r, size_t i) const {
  return LevelAt(r.levelSpeedStaffs, i);
}
// Same rule as for machines: a row without the component still takes its place in the list.
void LayoutUpgradeWork::AddElement(GameObject* row) {
  auto* element = row->GetComponent<ElementUpgradeWork>();
  if (element) element->layoutUpgradeWork = this;
  listElement.emplace_back(element);
}
std::vector<ElementUpgradeSlot*> LayoutUpgradeWork::Elements() const {
  std::vector<ElementUpgradeSlot*> out;
  for (const auto& e : listElement) out.push_back(e.Get());
  return out;
}
void LayoutUpgradeWork::RequestUpdateStackStaff(int index, int levelCurrent) {
  GameData::Instance()->RequestUpdateWorkStack(GameData::userData.mapCurrent, index, levelCurrent, OnAnswer());
}
void LayoutUpgradeWork::RequestUpdateSpeedStaff(int index, int levelCurrent) {
  GameData::Instance()->RequestUpdateWorkSpeed(GameData::userData.mapCurrent, index, levelCurrent, OnAnswer());
}

// ---- rows ------------------------------------------------------------------------------

REGISTER_COMPONENT(ElementUpgradeMachine, FIELD(iconMachine), FIELD(txtNameMachine), FIELD(txtInfoStack),
                   FIELD(objBtMaxStack), FIELD(btUpdateVideoStack), FIELD(btUpdateMoneyStack), FIELD(txtPriceStack),
                   FIELD(txtInfoSpeed), FIELD(objBtMaxSpeed), FIELD(btUpdateVideoSpeed), FIELD(btUpdateMoneySpeed),
                   FIELD(txtPriceSpeed), FIELD(btInfo));
REGISTER_COMPONENT(ElementUpgradeWork, FIELD(listIconTaskWorks), FIELD(iconMachine), FIELD(txtNameMachine),
                   FIELD(txtInfoStack), FIELD(objBtMaxStack), FIELD(btUpdateVideoStack), FIELD(btUpdateMoneyStack),
                   FIELD(txtPriceStack), FIELD(txtInfoSpeed), FIELD(objBtMaxSpeed), FIELD(btUpdateVideoSpeed),
                   FIELD(btUpdateMoneySpeed), FIELD(txtPriceSpeed), FIELD(btInfo));

// indexData is the slot index given by InitLock; a row not linked to a tab ignores the click.
void ElementUpgradeMachine::RequestStack(int levelCurrent) {
  if (layoutUpgradeMachine) layoutUpgradeMachine->RequestUpdateStackMachine(indexData, levelCurrent);
}
void ElementUpgradeMachine::RequestSpeed(int levelCurrent) {
  if (layoutUpgradeMachine) layoutUpgradeMachine->RequestUpdateSpeedMachine(indexData, levelCurrent);
}
void ElementUpgradeWork::RequestStack(int levelCurrent) {
  if (layoutUpgradeWork) layoutUpgradeWork->RequestUpdateStackStaff(indexData, levelCurrent);
}
void ElementUpgradeWork::RequestSpeed(int levelCurrent) {
  if (layoutUpgradeWork) layoutUpgradeWork->RequestUpdateSpeedStaff(indexData, levelCurrent);
}

// Hides the goods pictures, then assigns as many icons as both lists allow: with 2 goods and 3
// pictures, the third gets none.
void ElementUpgradeWork::InitLock(const UpgradeData& data, int index) {
  ElementUpgradeSlot::InitLock(data, index);
  for (const Ref<Image>& picture : listIconTaskWorks)
    if (picture) picture->gameObject()->SetActive(false);
  for (size_t k = 0; k < data.iconTaskWorks.size() && k < listIconTaskWorks.size(); ++k)
    UIIcons::Show(listIconTaskWorks[k].Get(), data.iconTaskWorks[k]);
}

// Activates only the pictures that have a matching goods icon. The goods list comes from the data
// copy made in InitLock, so that call must come first.
void ElementUpgradeWork::InitOpen(int stackLevel, int speedLevel) {
  ElementUpgradeSlot::InitOpen(stackLevel, speedLevel);
  for (size_t k = 0; k < dataStatic.iconTaskWorks.size() && k < listIconTaskWorks.size(); ++k)
    if (listIconTaskWorks[k]) listIconTaskWorks[k]->gameObject()->SetActive(true);
}

}  // namespace sf
