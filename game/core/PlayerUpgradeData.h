#pragma once
// PlayerUpgradeData: the player's stack-capacity track (table folder
// "ScripableObjects/PlayerData"; only the first record loaded is used).

#include <string>
#include <vector>

#include "engine/assets/FieldList.h"

#include "game/core/CostUpgrade.h"

namespace sf {

class PlayerUpgradeData {
public:
  std::vector<CostUpgrade> listUpdateStack;  // level is UserData::levelStack
  std::string icon;                          // picture resource shown by the upgrade screen
  std::string nameShow;

  SF_RECORD(PlayerUpgradeData)
};

}  // namespace sf
