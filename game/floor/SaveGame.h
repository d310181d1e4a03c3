#pragma once
// SaveGame: the map save file's records. One file per map ("Map01.corlan" in the data
// directory) records what the profile does not: which locations are built, what each
// build spot still asks, the staff slots' levels, the goods sold on the map and the
// running van order. It is written as compact JSON, keys in the order of the fields
// below, no whitespace, null for no van:
//
//   {"mapName":"Map01","locations":[{"index":0,"isUnlock":true,"isBuildActive":false,
//    "currentPrice":0,"stackLevel":0,"speedLevel":0}],"items":[{"id":3,"number":2}],
//    "staffs":[],"car":null}
//
// Reading is strict about values (a member of the wrong kind fails the whole file) and
// lenient about shape: unknown keys are ignored, a missing list or van stays absent. A
// number beyond its range (the [Limit] beside it) is brought into it with a log line.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/FieldList.h"

namespace sf {

class TaskSave {
public:
  int idItem = 0;   // the ItemType value
  int max = 0;      // [Limit: 0..LocationCar::kMaxLineQuantity, checked by the van] items ordered
  int current = 0;  // [Limit: 0..max, checked by the van] items loaded

  SF_RECORD(TaskSave)
};

class CarSave {
public:
  int index = 0;    // position of the van spot in the map's list of van spots
  int time = 0;     // [Limit: <= 600] whole seconds the order has left (0 or less: expired)
  int price = 0;    // [Limit: 0..1000000000] money the order pays
  std::vector<TaskSave> tasks;

  SF_RECORD(CarSave)
};

class StaffSave {
public:
  int index = 0;     // location index of the staff slot
  int idUpdate = 0;  // the slot's staff upgrade index (written, not read back)
  int stackLevel = 0;  // [Limit: 0..1000000]
  int speedLevel = 0;  // [Limit: 0..1000000]

  SF_RECORD(StaffSave)
};

class ItemSaledSave {
public:
  static constexpr int kMostSold = 1000000000;  // a count stays below this, far above any game's

  int id = 0;      // the ItemType value
  int number = 0;  // [Limit: 0..kMostSold] items of that type sold on this map

  SF_RECORD(ItemSaledSave)
};

class MapLocationSave {
public:
  int index = 0;
  bool isUnlock = false;       // built
  bool isBuildActive = false;  // its build spot is shown
  int currentPrice = 0;        // [Limit: -1..1000000000] money the spot still asks; -1 for a
                               // video spot; 0 when built
  int stackLevel = 0;          // [Limit: 0..1000000]
  int speedLevel = 0;          // [Limit: 0..1000000]

  SF_RECORD(MapLocationSave)
};

class SaveGame {
public:
  std::string mapName;
  std::optional<std::vector<MapLocationSave>> locations;
  std::optional<std::vector<ItemSaledSave>> items;
  std::optional<std::vector<StaffSave>> staffs;
  std::optional<CarSave> car;

  // ---- text ----------------------------------------------------------------------------
  // The file's text: compact JSON, UTF-8 without a byte-order mark. Absent lists are
  // written as null.
  std::string ToJson() const;
  // Parses a file's text (a leading byte-order mark is skipped); source names the file
  // in messages. Throws std::runtime_error or nlohmann::json::exception when the text is
  // not a save.
  static SaveGame FromJson(std::string_view text, const std::string& source = "map save");

  SF_RECORD(SaveGame)
};

}  // namespace sf
