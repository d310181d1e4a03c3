#pragma once
// The key-value settings store: small named values the game keeps between runs (the
// game's saved state, flags, progress). Each key holds one int, float or
// string. Values live in memory and reach the disk only on Save(), as one JSON file in
// the data directory. Main thread.

#include <cstdint>
#include <string>
#include <string_view>

namespace sf {

struct PlayerPrefs {
  // ---- reading: a missing key, or a key holding another type, reads as the default
  static int GetInt(std::string_view key, int defaultValue = 0);
  static float GetFloat(std::string_view key, float defaultValue = 0);
  static std::string GetString(std::string_view key, std::string_view defaultValue = {});
  static bool HasKey(std::string_view key);

  // ---- writing (in memory until Save); a key takes the type of its latest value
  static void SetInt(std::string_view key, int value);
  static void SetFloat(std::string_view key, float value);
  // Keys and string values must be valid UTF-8; anything else is refused and reported.
  static void SetString(std::string_view key, std::string_view value);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();

  // ---- the file
  // Writes every value to the file atomically. False, with the reason in LastProblem(),
  // when the file could not be written; the values stay in memory for a later try.
  static bool Save();
  // The same write off the main thread (TextFile::WriteLater), after the queued write
  // numbered `after` and only when that one reached the disk. False when it cannot even
  // be queued; a write that fails later is told as a failed save is. Its number in
  // `number`.
  static bool SaveLater(uint64_t after = 0, uint64_t* number = nullptr);
  // Forgets the values in memory without saving. The next use reads the file in the
  // data directory as it then is: call this after switching to another directory.
  static void Unload();
  // The most recent problem in plain words (a file kept aside, a failed save, a refused
  // value), or empty when there was none since the store was loaded.
  static std::string LastProblem();
  // The file's name inside the data directory.
  static constexpr std::string_view fileName = "settings.json";
};

}  // namespace sf

// The file is one JSON object with a section per type, each mapping keys to values:
//   {"float":{"volume":0.5},"int":{"Map01":1},"string":{"data_user_key":"{...}"}}
// Keeping the type beside each value lets a float written as a whole number read back
// as a float. Floats that JSON cannot hold are written as the strings "inf", "-inf" and
// "nan". A file that is not such an object, or that cannot be read (something other than
// a regular file, or larger than TextFile::maxReadBytes), is renamed to settings.json.bad
// (never overwritten) and the store starts empty; when it cannot be moved, nothing is
// saved over it in this run. Either is said on standard error (Log::Notice), as is the
// first of a run of failed saves.
