#pragma once
// StaticGameData: the global design tables, loaded once per process from the asset
// folders below and never changed. Records for map m sit at position m, so each
// folder's indexMap values must run 0, 1, 2, ... without gaps or repeats.
//
// An absent array (nullopt) has not been loaded yet; a loaded folder without tables is
// an empty array.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/MapProcessData.h"
#include "game/core/MapUpgradeData.h"
#include "game/core/PlayerUpgradeData.h"

namespace sf {

class StaticGameData {
public:
  static constexpr std::string_view PATH_STATIC_PLAYER_DATA = "ScripableObjects/PlayerData";
  static constexpr std::string_view PATH_STATIC_MAP_DATA = "ScripableObjects/MapData";
  static constexpr std::string_view PATH_STATIC_MAP_PROCESS = "ScripableObjects/MapData/ProcessMap";

  std::optional<std::vector<PlayerUpgradeData>> playerDataStatics;
  std::optional<std::vector<MapUpgradeData>> mapUpgradeDataStatics;  // by indexMap
  std::optional<std::vector<MapProcessData>> mapProcessStatic;       // by indexMap
  // Why the tables cannot be played with, in one line naming the file or folder (the
  // first fault found), or empty when they can. The start stops on it.
  std::string loadError;

  // ---- loading (each loader does nothing when its array is already there) -------------
  // Player, map and progress tables, in that order.
  void LoadDataStatic();
  void LoadDataStaticPlayer();
  void LoadDataStaticMap();
  void LoadDataStaticMapProcess();
};

}  // namespace sf

// A table file is one JSON object whose members are the record's fields; pictures are
// resource names. Map tables are the MapUpgradeData files directly in
// "ScripableObjects/MapData"; progress tables are the files of that folder and all its
// subfolders that hold a MapProcessData (the members quantityLocation, quantityUpdate
// or goldBonus, and none of dataUpgradeWorks / dataUpgradeMachines).
//
// A table the game cannot trust is a fault of the data, never skipped: skipping one
// would move every later map up a place. loadError names the first of
//   - a file that does not parse, or whose values are of the wrong kind;
//   - no player table, no map table, or no progress table;
//   - indexMap values of a folder that do not run 0, 1, 2, ... (a gap, a repeat, a
//     negative one), or a map with an upgrade table but no progress table (or back);
//   - a negative price in a cost list, a negative target or bonus, or progress targets
//     that add up to 0.
