#include "game/core/StaticGameData.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/assets/FieldReader.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

namespace sf {

namespace {

// A progress table names its targets; a map table lists its slots.
bool IsProcessTable(const nlohmann::json& j) {
  if (j.contains("dataUpgradeWorks") || j.contains("dataUpgradeMachines")) return false;
  return j.contains("quantityLocation") || j.contains("quantityUpdate") || j.contains("goldBonus");
}

// Every record of type T among the files, in file order; a file that cannot be read as
// one is reported with its path and skipped. `wanted` picks the files of this kind.
template <class T, class Wanted>
std::vector<T> LoadTables(const std::vector<std::string>& files, Wanted wanted) {
  std::vector<T> out;
  for (const std::string& path : files) {
    std::string error;
    std::optional<nlohmann::json> j = Resources::LoadJson(path, &error);
    if (!j) {
      Log::Warning("Design table {} skipped: {}", path, error);
      continue;
    }
    if (!wanted(*j)) continue;
    try {
      T record;
      ReadRecord(*j, record, FieldReader::ForData(path + ".json", ReadRules::DesignTable()));
      out.push_back(std::move(record));
    } catch (const std::exception& e) {
      Log::Warning("Design table {} skipped: {}", path, e.what());
    }
  }
  return out;
}

template <class T>
void SortByMap(std::vector<T>& list) {
  std::stable_sort(list.begin(), list.end(), [](const T& a, const T& b) { return a.indexMap < b.indexMap; });
}

}  // namespace

void StaticGameData::LoadDataStatic() {
  LoadDataStaticPlayer();
  LoadDataStaticMap();
  LoadDataStaticMapProcess();
}

void StaticGameData::LoadDataStaticPlayer() {
  if (playerDataStatics) return;
  playerDataStatics = LoadTables<PlayerUpgradeData>(Resources::ListFiles(PATH_STATIC_PLAYER_DATA),
                                                    [](const nlohmann::json& j) { return j.is_object(); });
}

void StaticGameData::LoadDataStaticMap() {
  if (mapUpgradeDataStatics) return;
  auto maps = LoadTables<MapUpgradeData>(Resources::ListFiles(PATH_STATIC_MAP_DATA),
                                         [](const nlohmann::json& j) { return !j.is_object() || !IsProcessTable(j); });
  SortByMap(maps);
  mapUpgradeDataStatics = std::move(maps);
}

void StaticGameData::LoadDataStaticMapProcess() {
  if (mapProcessStatic) return;
  auto targets = LoadTables<MapProcessData>(Resources::ListFiles(PATH_STATIC_MAP_DATA, ".json", true),
                                            [](const nlohmann::json& j) { return IsProcessTable(j); });
  SortByMap(targets);
  mapProcessStatic = std::move(targets);
}

}  // namespace sf
