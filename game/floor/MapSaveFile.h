#pragma once
// MapSaveFile: the map's save file as its controller uses it. At start-up it reads the
// file, keeps what the map cannot use, applies the rest, and builds what the profile
// counts as built but the file does not show; while the map runs it writes the map as
// it stands.
//
// What fits is applied, what does not is dropped with one log line for each part: the
// entries past the map's last location, a van on a spot the map does not have, a staff
// entry on no staff slot, sold goods of an unknown kind. A file that cannot be read or
// is not a map save at all is kept aside as "<name>.bad", said once on standard error,
// and the map starts as on first play; when it cannot be kept aside, this run never
// writes over it.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

namespace sf {

class GamePlayController;
class SaveGame;

class MapSaveFile {
public:
  // What a restore did, for the timers the controller starts after it.
  struct Restored {
    int lastBuilt = 0;           // the highest built location by the file (0 with none)
    bool isCarRestored = false;  // a running van order came back
    bool isAnyBuilt = false;     // locations were switched on: the floor is mapped again
  };

  // The file's name: the active scene's name + ".corlan".
  static std::string FileName();
  // The file's text for the map as it stands. A build spot whose price is covered while
  // its last coin is still in the air counts as built.
  static std::string Text(const GamePlayController& map);

  // Reads the map's file and applies what fits the map.
  Restored Restore(GamePlayController& map);
  // Writes the map's file at once. False when it was not written: the disk refused it,
  // or the file in its place was never read and could not be kept aside.
  bool Write(const GamePlayController& map);
  // Queues the write off the main thread (TextFile::WriteLater); its number in queued,
  // or the number of the queued write that already holds this text. False when it may
  // not be written.
  bool WriteLater(const GamePlayController& map, uint64_t& queued);

private:
  bool isWriteAllowed = true;
  std::string lastText;     // the text last written or queued
  uint64_t lastQueued = 0;  // the queued write of lastText (0: written at once)
  // The queued write of lastText did not reach the disk: the next save writes again.
  std::shared_ptr<std::atomic<bool>> isLastFailed = std::make_shared<std::atomic<bool>>(false);

  // Keeps the file aside and says so; a file that stays in place is never written over.
  void KeepAside(const std::string& fileName, const std::string& why);
};

}  // namespace sf
