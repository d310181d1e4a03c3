/*
 * Reads the design tables from the asset folders, checks them and keeps them as arrays indexed by
 * map. Each loader collects the files of its kind with LoadTables, orders them by map where that
 * applies, checks their values and then stores the bare records. A fault travels as text through a
 * local error string, and later checks of that loader are skipped once it is set. The first fault
 * of all loaders stays in loadError. LoadDataStatic runs the three loaders and then compares the
 * map and progress counts.
 */
#include "game/core/StaticGameData.h"

#include <algorithm>
#include <filesystem>
#include <utility>

#include <spdlog/fmt/fmt.h>

#include <nlohmann/json.hpp>

#include "engine/assets/FieldReader.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

namespace sf {

namespace {

// A progress table names its targets; a map table lists its slots.
bool IsProcessTable(const nlohmann::json& j) {
  // The upgrade lists decide first, so a table that holds both kinds of member counts as a map
  // table. A JSON value that is no object contains none of them and gives false.
  if (j.contains("dataUpgradeWorks") || j.contains("dataUpgradeMachines")) return false;
  return j.contains("quantityLocation") || j.contains("quantityUpdate") || j.contains("goldBonus");
}

// A record with the file it came from.
template <class T> struct Table {
  T record;
  // Kept beside the record so that checks made after sorting can still name the right file.
  std::string file;  // "ScripableObjects/MapData/Map01.json"
};

// "Design table FILE cannot be read: WHY" in one line, whatever the reader said; the
// reader's own mention of the file is dropped.
std::string CannotRead(const std::string& file, std::string why) {
  // The full path is tried before the bare file name, and each is cut at most once: for
  // "A/Map01.json", the text "Map01.json: bad value" becomes "bad value".
  for (const std::string& prefix : {file + ": ", std::filesystem::path(file).filename().string() + ": "})
    if (why.starts_with(prefix)) why.erase(0, prefix.size());
  std::replace(why.begin(), why.end(), '\n', ' ');
  return "Design table " + file + " cannot be read: " + why;
}

// Every record of type T among the files, in file order. `wanted` picks the files of
// this kind; the first file that cannot be read as one sets `error` and ends the list.
template <class T, class Wanted>
std::vector<Table<T>> LoadTables(const std::vector<std::string>& paths, Wanted wanted, std::string& error) {
  std::vector<Table<T>> out;
  for (const std::string& path : paths) {
    const std::string file = path + ".json";
    std::string why;
    // Parsing comes before the choice by kind, so a broken file is a fault for each loader that
    // lists it, whichever kind it was meant to be.
    std::optional<nlohmann::json> j = Resources::LoadJson(path, &why);
    if (!j) {
      error = CannotRead(file, why);
      return out;
    }
    // Tables of the other kind must be passed over before ReadRecord, which would read them as a
    // T.
    if (!wanted(*j)) continue;
    try {
      T record;
      ReadRecord(*j, record, FieldReader::ForData(file, ReadRules::DesignTable()));
      out.push_back({std::move(record), file});
    } catch (const std::exception& e) {
      error = CannotRead(file, e.what());
      // The records read so far are still returned; callers must look at error before relying on
      // the list.
      return out;
    }
  }
  return out;
}

// Sorts by indexMap and checks that the maps run 0, 1, 2, ...; the fault, or empty.
template <class T>
std::string SortByMap(std::vector<Table<T>>& list, std::string_view folder) {
  // The stable sort leaves tables with the same map in file order, so the message about a repeat
  // names them in that order.
  std::stable_sort(list.begin(), list.end(),
                   [](const Table<T>& a, const Table<T>& b) { return a.record.indexMap < b.record.indexMap; });
  if (list.empty()) return fmt::format("No design table in {}", folder);
  for (size_t i = 0; i < list.size(); ++i) {
    const int map = list[i].record.indexMap;
    // Negative numbers must be ruled out before the casts to size_t below, where they would become
    // huge and look like a gap.
    if (map < 0) return fmt::format("Design table {} is for map {}: maps are numbered from 0", list[i].file, map);
    // All earlier positions matched their maps, so a smaller number here can only repeat the one
    // before: 0, 1, 1 fails at position 2. A larger one is a gap: 0, 2 fails at position 1, and
    // map 1 is reported as absent.
    if (static_cast<size_t>(map) < i)
      return fmt::format("Design tables {} and {} are both for map {}", list[i - 1].file, list[i].file, map);
    if (static_cast<size_t>(map) > i)
      return fmt::format("No design table in {} for map {} (the next one, {}, is for map {})", folder, i,
                         list[i].file, map);
  }
  return {};
}

// The first negative price of a cost list, or empty.
std::string CheckCosts(const std::vector<CostUpgrade>& costs, const std::string& file, std::string_view track) {
  // A price of 0 is accepted. The level in the message is the position in the list, counted from
  // 0.
  for (size_t level = 0; level < costs.size(); ++level)
    if (costs[level].quantity < 0)
      return fmt::format("Design table {}: {} level {} has the negative price {}", file, track, level,
                         costs[level].quantity);
  return {};
}

// Checks both cost lists of each slot, stack before speed, and stops at the first fault. The track
// is named by its path in the file, such as "dataUpgradeWorks[2].listUpdateSpeed".
std::string CheckSlots(const std::vector<UpgradeData>& slots, const std::string& file, std::string_view list) {
  for (size_t i = 0; i < slots.size(); ++i) {
    for (auto [costs, name] : {std::pair{&slots[i].listUpdateStack, "listUpdateStack"},
                               std::pair{&slots[i].listUpdateSpeed, "listUpdateSpeed"}}) {
      std::string fault = CheckCosts(*costs, file, fmt::format("{}[{}].{}", list, i, name));
      if (!fault.empty()) return fault;
    }
  }
  return {};
}

std::string CheckProcess(const MapProcessData& p, const std::string& file) {
  if (p.quantityLocation < 0 || p.quantityUpdate < 0 || p.goldBonus < 0)
    return fmt::format("Design table {}: quantityLocation {}, quantityUpdate {} and goldBonus {} may not be negative",
                       file, p.quantityLocation, p.quantityUpdate, p.goldBonus);
  // Negative values are already ruled out, so this catches the case where both targets are 0. One
  // of them alone may be 0, and goldBonus does not count towards the sum.
  if (p.quantityLocation + p.quantityUpdate <= 0)
    return fmt::format("Design table {}: quantityLocation and quantityUpdate add up to 0, so the map's progress "
                       "cannot be counted", file);
  return {};
}

// Moves the records out in their present order and drops the file names, so it must come after the
// checks that report them.
template <class T>
std::vector<T> Records(std::vector<Table<T>>&& tables) {
  std::vector<T> out;
  out.reserve(tables.size());
  for (Table<T>& t : tables) out.push_back(std::move(t.record));
  return out;
}

}  // namespace

void StaticGameData::LoadDataStatic() {
  LoadDataStaticPlayer();
  LoadDataStaticMap();
  LoadDataStaticMapProcess();
  // After a fault the lists may be incomplete, and comparing their lengths would mean nothing.
  if (!loadError.empty() || !mapUpgradeDataStatics || !mapProcessStatic) return;
  const size_t maps = mapUpgradeDataStatics->size();
  const size_t targets = mapProcessStatic->size();
  // Both lists run 0, 1, 2, ... by now, so comparing lengths is enough. With 3 map tables and 2
  // progress tables, maps 0 and 1 are paired and the first one without progress is map 2, the
  // shorter length.
  if (maps != targets)
    loadError = maps > targets
                    ? fmt::format("Map {} has an upgrade table in {} but no progress table in {}", targets,
                                  PATH_STATIC_MAP_DATA, PATH_STATIC_MAP_PROCESS)
                    : fmt::format("Map {} has a progress table in {} but no upgrade table in {}", maps,
                                  PATH_STATIC_MAP_PROCESS, PATH_STATIC_MAP_DATA);
}

void StaticGameData::LoadDataStaticPlayer() {
  if (playerDataStatics) return;
  std::string error;
  auto players = LoadTables<PlayerUpgradeData>(Resources::ListFiles(PATH_STATIC_PLAYER_DATA),
                                               [](const nlohmann::json& j) { return j.is_object(); }, error);
  if (error.empty() && players.empty()) error = fmt::format("No player table in {}", PATH_STATIC_PLAYER_DATA);
  for (size_t i = 0; error.empty() && i < players.size(); ++i)
    error = CheckCosts(players[i].record.listUpdateStack, players[i].file, "listUpdateStack");
  if (error.empty() && players.size() > 1)
    Log::Warning("{} holds {} player tables; only {} is used", PATH_STATIC_PLAYER_DATA, players.size(),
                 players.front().file);
  // An earlier loader's fault is kept. The array is set even after a fault, so calling the loader
  // again does not read the files again.
  if (loadError.empty()) loadError = error;
  playerDataStatics = Records(std::move(players));
}

void StaticGameData::LoadDataStaticMap() {
  if (mapUpgradeDataStatics) return;
  std::string error;
  // JSON that is no object is kept as a candidate here and goes on to ReadRecord, whereas the
  // progress loader passes over it.
  auto maps = LoadTables<MapUpgradeData>(Resources::ListFiles(PATH_STATIC_MAP_DATA),
                                         [](const nlohmann::json& j) { return !j.is_object() || !IsProcessTable(j); },
                                         error);
  if (error.empty()) error = SortByMap(maps, PATH_STATIC_MAP_DATA);
  for (size_t i = 0; error.empty() && i < maps.size(); ++i) {
    error = CheckSlots(maps[i].record.dataUpgradeWorks, maps[i].file, "dataUpgradeWorks");
    if (error.empty()) error = CheckSlots(maps[i].record.dataUpgradeMachines, maps[i].file, "dataUpgradeMachines");
  }
  if (loadError.empty()) loadError = error;
  mapUpgradeDataStatics = Records(std::move(maps));
}

void StaticGameData::LoadDataStaticMapProcess() {
  if (mapProcessStatic) return;
  std::string error;
  // The search starts at the map folder and takes in subfolders, so progress tables may lie beside
  // the map tables. PATH_STATIC_MAP_PROCESS serves only to name the place in messages.
  auto targets = LoadTables<MapProcessData>(Resources::ListFiles(PATH_STATIC_MAP_DATA, ".json", true),
                                            [](const nlohmann::json& j) { return IsProcessTable(j); }, error);
  if (error.empty()) error = SortByMap(targets, PATH_STATIC_MAP_PROCESS);
  for (size_t i = 0; error.empty() && i < targets.size(); ++i) error = CheckProcess(targets[i].record, targets[i].file);
  if (loadError.empty()) loadError = error;
  mapProcessStatic = Records(std::move(targets));
}

}  // namespace sf
