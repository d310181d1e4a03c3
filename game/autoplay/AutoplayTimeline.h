#pragma once
// AutoplayTimeline: what the autoplay player writes about one map, one CSV file per map
// in <data dir>/autoplay/<MapName>_timeline.csv:
//
//   game_seconds,money,event,detail
//   0.0,25,start,Map01
//   10.0,25,money,
//   42.3,5,build,0_PotatoField
//
// game_seconds count from the map's start (one decimal), money is the balance after the
// event. Events: start (the map's name), money (a sample every 10 game seconds, no
// detail), build (<index>_<LocationName>), upgrade (what was bought: machine3.stack2,
// staff0.speed1, player.3), map (the next map's name), portal (no detail: the map's
// portal was built), van (the pay of a van order it collected), thief (how a thief's run
// ended and its loot: "caught 180", "escaped 60"), video (a rewarded video once it went
// down: its placement and how long it was up, "USE_BOOSTER 15.0s"), ad (an interstitial
// or app-open ad, the same way), stuck (the reason; the player then stops). Every row is flushed as
// it is written, so a run that is cut off keeps what it wrote. A detail with a comma, a
// quote or a line break is quoted the CSV way.

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace sf {

class AutoplayTimeline {
public:
  AutoplayTimeline() = default;
  ~AutoplayTimeline();
  AutoplayTimeline(const AutoplayTimeline&) = delete;
  AutoplayTimeline& operator=(const AutoplayTimeline&) = delete;

  // Starts the map's file afresh (header and start row). False, with the reason in
  // error(), when the file cannot be written; rows are then dropped.
  bool Open(const std::filesystem::path& dataDir, std::string_view mapName, double money);
  void Close();
  bool isOpen() const { return file != nullptr; }
  const std::string& error() const { return lastError; }
  const std::filesystem::path& path() const { return filePath; }

  // One row at `seconds` of the map's time.
  void Row(double seconds, double money, std::string_view event, std::string_view detail = {});

  // The file name of a map's timeline: the map's name with anything but letters,
  // digits, '-' and '_' replaced by '_', then "_timeline.csv".
  static std::string FileName(std::string_view mapName);
  // A CSV field: as it is, or quoted with its quotes doubled when it needs to be.
  static std::string Field(std::string_view text);

private:
  std::FILE* file = nullptr;
  std::filesystem::path filePath;
  std::string lastError;
};

}  // namespace sf
