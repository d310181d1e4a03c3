#include "game/floor/MapSaveFile.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <optional>
#include <system_error>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/Engine.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Log.h"
#include "engine/storage/TextFile.h"
#include "game/core/GameData.h"
#include "game/floor/FileHelper.h"
#include "game/floor/GamePlayController.h"
#include "game/floor/LocationBase.h"
#include "game/floor/LocationBuild.h"
#include "game/floor/LocationCar.h"
#include "game/floor/LocationNone.h"
#include "game/floor/SaveGame.h"

namespace sf {

namespace {

// A float of the running game as a saved whole number, truncated toward zero and held
// inside what an int can take.
int WholeSeconds(float seconds) {
  constexpr float kMost = 2147483520.0f;  // the largest float below 2^31
  if (!(seconds > -kMost)) return seconds != seconds ? 0 : -static_cast<int>(kMost);
  if (seconds > kMost) return static_cast<int>(kMost);
  return static_cast<int>(seconds);
}

bool IsSavedActive(const GameObject* g) { return g && g->activeSelf(); }

// The spot's price is covered and its last coin is still in the air: it builds when the
// coin lands, so it is saved as built.
bool IsCovered(const LocationBuild* build) {
  return build && build->gameObject()->activeSelf() && !build->IsAdsSpot() && build->money <= 0;
}

// Drops what the map cannot hold, one log line for each kind of part dropped.
void FitToMap(SaveGame& save, const GamePlayController& map, const std::string& fileName) {
  const size_t locations = map._builds.size();
  if (save.locations && save.locations->size() > locations) {
    Log::Warning("The map save {} lists {} locations and the map has {}: the {} past the last are dropped", fileName,
                 save.locations->size(), locations, save.locations->size() - locations);
    save.locations->resize(locations);
  }
  if (save.car && save.car->time > 0 && (save.car->index < 0 || size_t(save.car->index) >= map._cars.size())) {
    Log::Warning("The map save {} has a van on spot {}, which the map does not have: the van is dropped", fileName,
                 save.car->index);
    save.car.reset();
  }
  if (save.items) {
    auto& items = *save.items;
    const auto isGoods = [](const ItemSaledSave& sold) {
      const auto type = static_cast<ItemType>(sold.id);
      return sold.id > static_cast<int>(ItemType::BOX) && EnumIsDefined(type);
    };
    const auto kept = std::stable_partition(items.begin(), items.end(), isGoods);
    if (kept != items.end()) {
      Log::Warning("The map save {} counts sales of {} kinds that are no goods: they are dropped", fileName,
                   items.end() - kept);
      items.erase(kept, items.end());
    }
  }
}

// Switches location i on as built: its spot off, its goods on sale, its customers.
void SwitchOnBuilt(GamePlayController& map, size_t i, MapSaveFile::Restored& restored) {
  const MapLocation design = i < map._mapConfig.locations.size() ? map._mapConfig.locations[i] : MapLocation();
  if (LocationBuild* build = map._builds[i].Get()) build->gameObject()->SetActive(false);
  if (LocationBase* location = i < map._locations.size() ? map._locations[i].Get() : nullptr)
    location->gameObject()->SetActive(true);
  map.AddProductItemStack(design.productUnlock);
  if (design.activeCustomer > 0) map.countCustomer += design.activeCustomer;
  restored.lastBuilt = std::max(restored.lastBuilt, static_cast<int>(i));
  restored.isAnyBuilt = true;
}

void Apply(const SaveGame& save, GamePlayController& map, MapSaveFile::Restored& restored) {
  if (save.staffs) {
    for (const StaffSave& staff : *save.staffs) {
      LocationNone* slot = staff.index >= 0 && size_t(staff.index) < map._locations.size()
                               ? dynamic_cast<LocationNone*>(map._locations[size_t(staff.index)].Get())
                               : nullptr;
      if (!slot) {
        Log::Debug("Bug Load staff");
        continue;
      }
      slot->speedLevel = staff.speedLevel;
      slot->stackLevel = staff.stackLevel;
    }
  }
  if (save.locations) {
    const auto& design = map._mapConfig.locations;
    for (size_t i = 0; i < save.locations->size(); ++i) {
      const MapLocationSave& entry = (*save.locations)[i];
      if (entry.isUnlock) {
        SwitchOnBuilt(map, i, restored);
        if (LocationBase* location = i < map._locations.size() ? map._locations[i].Get() : nullptr) {
          location->SetSpeedLevel(entry.speedLevel);
          location->SetStackLevel(entry.stackLevel);
        }
        restored.lastBuilt = static_cast<int>(i);
      } else if (LocationBuild* build = map._builds[i].Get()) {
        build->gameObject()->SetActive(entry.isBuildActive);
        const int designPrice = i < design.size() ? design[i].priceUnlock : 0;
        build->SetMoney(entry.currentPrice > 0 ? entry.currentPrice : designPrice);
      }
    }
  }
  if (save.items) {
    // One pass: the same kind listed twice adds up, held at the most a count may be.
    std::unordered_map<int, size_t> at;
    for (const ItemSaledSave& sold : *save.items) {
      const auto [found, isNew] = at.try_emplace(sold.id, map.dictItemSaled.size());
      if (isNew) {
        map.dictItemSaled.emplace_back(static_cast<ItemType>(sold.id), sold.number);
        continue;
      }
      int& count = map.dictItemSaled[found->second].second;
      count = static_cast<int>(std::min<long long>(static_cast<long long>(count) + sold.number, ItemSaledSave::kMostSold));
    }
  }
  if (save.car && save.car->time > 0) {
    std::string why;
    if (!LocationCar::IsOrderValid(save.car->tasks, why)) {
      Log::Warning("The map save's van order cannot be used ({}); that van is dropped and the next one timed", why);
    } else if (LocationCar* car = map._cars[size_t(save.car->index)].Get()) {
      car->gameObject()->SetActive(true);
      car->InitLocationCar(save.car->tasks, save.car->price, save.car->time, false);
      restored.isCarRestored = true;
    }
  }
}

// The profile counts a location as built (it reports each one as it opens) that the
// file does not show built: a save cut off between the two files, or a map save lost.
// It is built again, and the spots it reveals are shown, so the money paid for it is not
// lost and the map does not end at a spot nobody can reach.
void BuildWhatTheProfileCounts(GamePlayController& map, MapSaveFile::Restored& restored) {
  const auto& maps = GameData::userData.dataMapProcess;
  if (map.idMap < 0 || size_t(map.idMap) >= maps.size()) return;
  const std::vector<int>& opened = maps[size_t(map.idMap)].listIndexLocationOpen;
  if (opened.empty()) return;
  const std::unordered_set<int> counted(opened.begin(), opened.end());
  std::vector<size_t> rebuilt;
  for (size_t i = 0; i < map._locations.size() && i < map._builds.size(); ++i) {
    LocationBase* location = map._locations[i].Get();
    if (!location || IsSavedActive(location->gameObject())) continue;
    if (!counted.count(LocationBase::IndexFromName(location->name()))) continue;
    SwitchOnBuilt(map, i, restored);
    rebuilt.push_back(i);
  }
  for (size_t i : rebuilt) {
    Log::Warning("Location {} ({}) was counted as built by the profile but not by the map save: it is built again", i,
                 map._locations[i]->name());
    if (i >= map._mapConfig.locations.size()) continue;
    for (int x : map._mapConfig.locations[i].locationUnlocks) {
      if (x < 0 || size_t(x) >= map._builds.size()) continue;
      const bool isBuilt = size_t(x) < map._locations.size() && map._locations[size_t(x)] &&
                           IsSavedActive(map._locations[size_t(x)]->gameObject());
      if (LocationBuild* next = map._builds[size_t(x)].Get(); next && !isBuilt) next->gameObject()->SetActive(true);
    }
  }
}

}  // namespace

std::string MapSaveFile::FileName() { return Engine::Current().activeSceneName() + ".corlan"; }

std::string MapSaveFile::Text(const GamePlayController& map) {
  SaveGame save;
  save.mapName = Engine::Current().activeSceneName();
  save.locations.emplace();
  save.items.emplace();
  save.staffs.emplace();
  for (size_t i = 0; i < map._builds.size(); ++i) {
    LocationBase* location = i < map._locations.size() ? map._locations[i].Get() : nullptr;
    LocationBuild* build = map._builds[i].Get();
    MapLocationSave entry;
    entry.index = static_cast<int>(i);
    entry.isUnlock = (location && location->gameObject()->activeSelf()) || (location && IsCovered(build));
    entry.isBuildActive = !entry.isUnlock && build && build->gameObject()->activeSelf();
    entry.currentPrice = entry.isUnlock ? 0 : (build ? build->money : 0);
    entry.stackLevel = location ? location->GetStackLevel() : 0;
    entry.speedLevel = location ? location->GetSpeedLevel() : 0;
    save.locations->push_back(entry);
  }
  for (const auto& [type, count] : map.dictItemSaled) save.items->push_back({static_cast<int>(type), count});
  for (size_t i = 0; i < map._locations.size(); ++i) {
    auto* slot = dynamic_cast<LocationNone*>(map._locations[i].Get());
    if (slot && slot->isUpdate)
      save.staffs->push_back({static_cast<int>(i), slot->idUpdate, slot->stackLevel, slot->speedLevel});
  }
  for (size_t i = 0; i < map._cars.size(); ++i) {
    LocationCar* car = map._cars[i].Get();
    if (!car || !car->gameObject()->activeSelf() || car->IsLeaving()) continue;
    save.car = CarSave{static_cast<int>(i), WholeSeconds(car->timeRemain), car->money, car->GetTaskSave()};
    break;
  }
  return save.ToJson();
}

void MapSaveFile::KeepAside(const std::string& fileName, const std::string& why) {
  if (const auto kept = FileHelper::KeepAside(fileName)) {
    Log::Notice("The map save {} cannot be used ({}); it was kept as {} and the map starts as on first play",
                fileName, why, kept->filename().string());
    return;
  }
  // What stands there is all there is of it: this run must not write over it.
  isWriteAllowed = false;
  Log::Notice("The map save {} cannot be used ({}) nor kept aside; the map starts as on first play and this "
              "session's progress on it will not be saved over the old file",
              fileName, why);
}

MapSaveFile::Restored MapSaveFile::Restore(GamePlayController& map) {
  Restored restored;
  const std::string fileName = FileName();
  std::error_code error;
  const std::optional<std::string> text = FileHelper::LoadTextFromFile(fileName, &error);
  std::optional<SaveGame> save;
  if (!text) {
    // No file is a first play; a file that is there but cannot be read is kept.
    if (error != std::errc::no_such_file_or_directory) KeepAside(fileName, error.message());
  } else if (!text->empty()) {
    try {
      save = SaveGame::FromJson(*text, fileName);
    } catch (const std::exception& e) {
      KeepAside(fileName, e.what());
    }
  }
  if (save) {
    FitToMap(*save, map, fileName);
    Apply(*save, map, restored);
  }
  BuildWhatTheProfileCounts(map, restored);
  return restored;
}

bool MapSaveFile::Write(const GamePlayController& map) {
  if (!isWriteAllowed) return false;
  std::string text = Text(map);
  TextFile::WaitForWrites();  // a queued write of the same text has then run, or failed
  if (text == lastText && !isLastFailed->load()) return true;  // the file already holds it
  std::string error;
  if (!FileHelper::WriteTextToFile(FileName(), text, &error)) {
    Log::Warning("The map save could not be written: {}", error);
    isLastFailed->store(true);
    return false;
  }
  lastText = std::move(text);
  lastQueued = 0;
  isLastFailed->store(false);
  return true;
}

bool MapSaveFile::WriteLater(const GamePlayController& map, uint64_t& queued) {
  queued = 0;
  if (!isWriteAllowed) return false;
  std::string text = Text(map);
  if (text == lastText && !isLastFailed->load()) {
    queued = lastQueued;  // the profile then waits for the write that holds it
    return true;
  }
  const std::filesystem::path file = FileHelper::GetPath(FileName());
  if (file.empty()) return false;
  lastText = text;
  isLastFailed->store(false);
  queued = lastQueued = TextFile::WriteLater(file, std::move(text), [failed = isLastFailed](bool isWritten, std::error_code) {
    failed->store(!isWritten);
  });
  return true;
}

}  // namespace sf
