/*
 * Prepares a game state and then opens a screen on top of it, all in one routine started by Start.
 * After the delay it selects the map, opens slots, sets money and loads the screen last, so the
 * screen is created over finished data. The values go straight into the shared GameData::userData.
 */
#include "game/presentation/ShowScreenOnStart.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameData.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIUpgrade.h"

namespace sf {

REGISTER_COMPONENT(ShowScreenOnStart, FIELD(key), FIELD(delay, Between(0, 60)), FIELD(money, Between(-1, 1e9)),
                   FIELD(isUnlockAll), FIELD(unlockCount, Between(0, 99)), FIELD(isStaffTab),
                   FIELD(mapCurrent, Between(-1, 98)));

void ShowScreenOnStart::Start() { ieOpen.Start(this, Open()); }

Routine ShowScreenOnStart::Open() {
  co_await WaitSeconds(delay);
  GameData* data = GameData::Instance();
  if (mapCurrent >= 0) GameData::userData.mapCurrent = mapCurrent;
  const int map = GameData::userData.mapCurrent;
  data->OpenMap(map);
  if ((isUnlockAll || unlockCount > 0) && map < static_cast<int>(GameData::userData.dataUpgradeMaps.size())) {
    const MapDataUpgradeSave& slots = GameData::userData.dataUpgradeMaps[static_cast<size_t>(map)];
    // isUnlockAll wins over unlockCount; both counts are fixed before the first unlock call.
    const size_t machines = isUnlockAll ? slots.openMachines.size() : static_cast<size_t>(unlockCount);
    const size_t staff = isUnlockAll ? slots.openStaffs.size() : static_cast<size_t>(unlockCount);
    for (size_t i = 0; i < machines; ++i) data->UnlockMachine(map);
    for (size_t i = 0; i < staff; ++i) data->UnlockStaff(map);
  }
  // Zero is a real amount here; only negative values leave the money alone.
  if (money >= 0) {
    GameData::userData.money = money;
    EventDispatcher::Instance()->PostEvent(EventID::UPDATE_MONEY, this);
  }
  if (key.empty()) co_return;
  BaseUI* screen = UIManager::Instance()->LoadUI(key, true, false);
  // The cast gives null for a null or different screen, which skips the tab switch.
  if (auto* upgrade = dynamic_cast<UIUpgrade*>(screen); upgrade && isStaffTab) upgrade->ShowWorkTab();
}

}  // namespace sf
