#include "game/presentation/ShowScreenOnStart.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameData.h"
#include "game/ui/UIManager.h"

namespace sf {

REGISTER_COMPONENT(ShowScreenOnStart, FIELD(key), FIELD(delay, Between(0, 60)), FIELD(money, Between(-1, 1e9)),
                   FIELD(isUnlockAll), FIELD(mapCurrent, Between(-1, 98)));

void ShowScreenOnStart::Start() { ieOpen.Start(this, Open()); }

Routine ShowScreenOnStart::Open() {
  co_await WaitSeconds(delay);
  GameData* data = GameData::Instance();
  if (mapCurrent >= 0) GameData::userData.mapCurrent = mapCurrent;
  const int map = GameData::userData.mapCurrent;
  data->OpenMap(map);
  if (isUnlockAll && map < static_cast<int>(GameData::userData.dataUpgradeMaps.size())) {
    for (size_t i = 0; i < GameData::userData.dataUpgradeMaps[static_cast<size_t>(map)].openMachines.size(); ++i)
      data->UnlockMachine(map);
    for (size_t i = 0; i < GameData::userData.dataUpgradeMaps[static_cast<size_t>(map)].openStaffs.size(); ++i)
      data->UnlockStaff(map);
  }
  if (money >= 0) {
    GameData::userData.money = money;
    EventDispatcher::Instance()->PostEvent(EventID::UPDATE_MONEY, this);
  }
  if (!key.empty()) UIManager::Instance()->LoadUI(key, true, false);
}

}  // namespace sf
