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
// or goldBonus, and none of dataUpgradeWorks / dataUpgradeMachines). A file that does
// not parse, or whose values are of the wrong kind, is reported with its path and
// skipped.
