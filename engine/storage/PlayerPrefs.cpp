#include "engine/storage/PlayerPrefs.h"

#include <cmath>
#include <filesystem>
#include <vector>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <variant>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/storage/DataDir.h"
#include "engine/storage/TextFile.h"

namespace sf {
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

using Value = std::variant<int, float, std::string>;

struct Store {
  bool isLoaded = false;
  std::map<std::string, Value, std::less<>> values;
  fs::path file;               // the file the values were read from, and are saved to
  bool isFileBlocked = false;  // a file is there that could be neither read nor moved
  bool isSaveFailureTold = false;  // a failed save was told; told again after a success
  std::string lastProblem;
};

std::mutex storeMutex;
Store store;

void Problem(std::string text) {
  Log::Warning("settings: {}", text);
  store.lastProblem = std::move(text);
}

// A problem with the player's data itself: said on standard error as well.
void Tell(std::string text) {
  Log::Notice("settings: {}", text);
  store.lastProblem = std::move(text);
}

// A failed save: told once until a save works again, then only logged.
void SaveFailed(std::string text) {
  if (store.isSaveFailureTold) return Problem(std::move(text));
  store.isSaveFailureTold = true;
  Tell(std::move(text));
}

// The answers of saves written off the main thread, told under the store's lock.
struct LaterAnswer {
  fs::path file;
  bool isWritten = false;
  std::string why;
};
std::mutex laterMutex;
std::vector<LaterAnswer> laterAnswers;

void TellLaterAnswers() {
  std::vector<LaterAnswer> answers;
  {
    std::lock_guard lock(laterMutex);
    answers.swap(laterAnswers);
  }
  for (const LaterAnswer& answer : answers) {
    if (answer.file != store.file) continue;  // the store moved to another directory meanwhile
    if (answer.isWritten) store.isSaveFailureTold = false;
    else SaveFailed("not saved to " + answer.file.string() + ": " + answer.why);
  }
}

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view s) {
  size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    int more;
    unsigned low = 0x80, high = 0xBF;  // range of the first continuation byte
    if (c < 0x80) {
      ++i;
      continue;
    } else if (c >= 0xC2 && c <= 0xDF) {
      more = 1;
    } else if (c >= 0xE0 && c <= 0xEF) {
      more = 2;
      // E0 80 80 would be an overlong form and ED A0 80 the surrogate U+D800, so the second byte's
      // range is narrowed.
      if (c == 0xE0) low = 0xA0;
      if (c == 0xED) high = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      more = 3;
      // F0 90 80 80 is U+10000, the lowest four-byte character, and F4 8F BF BF is U+10FFFF, the
      // highest.
      if (c == 0xF0) low = 0x90;
      if (c == 0xF4) high = 0x8F;
    } else {
      return false;
    }
    // The lead byte counts in what is left: E2 82 leaves 2 with more = 2 and is refused as cut
    // off, while E2 82 AC leaves 3 and moves i on by 3.
    if (s.size() - i <= static_cast<size_t>(more)) return false;
    for (int k = 1; k <= more; ++k) {
      const auto b = static_cast<unsigned char>(s[i + k]);
      if (k == 1 ? (b < low || b > high) : (b < 0x80 || b > 0xBF)) return false;
    }
    i += static_cast<size_t>(more) + 1;
  }
  return true;
}

// Widening to double is exact, so the same float comes back: 0.1f is kept as about 0.10000000149.
json EncodeFloat(float f) {
  if (std::isnan(f)) return "nan";
  if (std::isinf(f)) return f > 0 ? "inf" : "-inf";
  return static_cast<double>(f);
}

std::optional<float> DecodeFloat(const json& v) {
  if (v.is_string()) {
    const auto& s = v.get_ref<const std::string&>();
    if (s == "nan") return std::numeric_limits<float>::quiet_NaN();
    if (s == "inf") return std::numeric_limits<float>::infinity();
    if (s == "-inf") return -std::numeric_limits<float>::infinity();
    return std::nullopt;
  }
  if (!v.is_number()) return std::nullopt;
  const double d = v.get<double>();
  // Checked before the cast, since converting a double beyond float's range is undefined; 3.5e38
  // is refused because the limit is about 3.4e38.
  if (std::fabs(d) > std::numeric_limits<float>::max()) return std::nullopt;
  return static_cast<float>(d);
}

std::optional<int> DecodeInt(const json& v) {
  // The library keeps parsed non-negative integers as unsigned. They are tested first because a
  // huge one read as int64_t could wrap to a small negative number and pass. 2147483648 is
  // refused, and so is 1.0, which is held as a floating-point number.
  if (v.is_number_unsigned()) {
    const auto u = v.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
    return static_cast<int>(u);
  }
  if (!v.is_number_integer()) return std::nullopt;
  const auto i = v.get<std::int64_t>();
  if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(i);
}

// Fills `values` from the file's text; the reason when the text is not a settings file.
std::optional<std::string> Decode(const std::string& text,
                                  std::map<std::string, Value, std::less<>>& values) {
  const json doc = json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) return "it is not valid JSON";
  if (!doc.is_object()) return "it is not a JSON object";
  // Sections may be missing, so {} gives an empty store. On failure values may already hold part
  // of the file, which EnsureLoaded clears.
  for (const auto& [section, entries] : doc.items()) {
    if (section != "int" && section != "float" && section != "string")
      return "it has an unknown section \"" + section + "\"";
    if (!entries.is_object()) return "its section \"" + section + "\" is not an object";
    for (const auto& [key, v] : entries.items()) {
      std::optional<Value> value;
      if (section == "int") {
        if (auto i = DecodeInt(v)) value = *i;
      } else if (section == "float") {
        if (auto f = DecodeFloat(v)) value = *f;
      } else if (v.is_string()) {
        value = v.get<std::string>();
      }
      if (!value) return "the " + section + " value of \"" + key + "\" is not one";
      // The three types share one map, so "a" under both int and float refuses the whole file.
      if (!values.emplace(key, std::move(*value)).second)
        return "the key \"" + key + "\" appears in two sections";
    }
  }
  return std::nullopt;
}

std::string Encode(const std::map<std::string, Value, std::less<>>& values) {
  json doc = {{"float", json::object()}, {"int", json::object()}, {"string", json::object()}};
  for (const auto& [key, value] : values) {
    if (const int* i = std::get_if<int>(&value))
      doc["int"][key] = *i;
    else if (const float* f = std::get_if<float>(&value))
      doc["float"][key] = EncodeFloat(*f);
    else
      doc["string"][key] = std::get<std::string>(value);
  }
  return doc.dump();
}

// Moves an unusable file out of the way; when it cannot be moved, saving is blocked so
// that the file is not replaced.
void SetAside(const std::string& why) {
  std::error_code ec;
  if (auto aside = TextFile::KeepAside(store.file, &ec)) {
    Tell(store.file.string() + " could not be used (" + why + "); it was kept as " +
         aside->filename().string() + " and the settings start empty");
  } else {
    // From here until Unload, Save refuses to write.
    store.isFileBlocked = true;
    Tell(store.file.string() + " could not be used (" + why + ") nor moved aside (" + ec.message() +
         "); the settings start empty and will not be saved over it");
  }
}

void EnsureLoaded() {
  if (store.isLoaded) return;
  // Set before the read, so that a failed load is not repeated on each call; the store then goes
  // on empty.
  store.isLoaded = true;
  store.file = *DataDir::File(PlayerPrefs::fileName);
  std::error_code ec;
  std::optional<std::string> text = TextFile::Read(store.file, &ec);
  if (!text) {
    // A missing file is the normal first run and starts empty without a message.
    if (ec != std::errc::no_such_file_or_directory) SetAside("it cannot be read: " + ec.message());
    return;
  }
  if (auto why = Decode(*text, store.values)) {
    store.values.clear();
    SetAside(*why);
  }
}

// The pointer leads into the map and holds while the lock is held and the entry stands, so callers
// copy the value before returning. It is null for another type too: an int 3 asked for as float is
// not converted.
template <class T> const T* Find(std::string_view key) {
  EnsureLoaded();
  auto it = store.values.find(key);
  return it == store.values.end() ? nullptr : std::get_if<T>(&it->second);
}

void Put(std::string_view key, Value value) {
  EnsureLoaded();
  // Encode's dump throws on text that is not UTF-8, so one bad key in the map would make later
  // saves fail.
  if (!IsValidUtf8(key)) {
    Problem("refused a key that is not valid UTF-8");
    return;
  }
  auto it = store.values.find(key);
  if (it == store.values.end())
    store.values.emplace(std::string(key), std::move(value));
  else
    it->second = std::move(value);
}

}  // namespace

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
  std::lock_guard lock(storeMutex);
  const int* v = Find<int>(key);
  return v ? *v : defaultValue;
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
  std::lock_guard lock(storeMutex);
  const float* v = Find<float>(key);
  return v ? *v : defaultValue;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  std::lock_guard lock(storeMutex);
  const std::string* v = Find<std::string>(key);
  return v ? *v : std::string(defaultValue);
}

bool PlayerPrefs::HasKey(std::string_view key) {
  std::lock_guard lock(storeMutex);
  EnsureLoaded();
  return store.values.find(key) != store.values.end();
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
  std::lock_guard lock(storeMutex);
  Put(key, value);
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
  std::lock_guard lock(storeMutex);
  Put(key, value);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
  std::lock_guard lock(storeMutex);
  if (!IsValidUtf8(value)) {
    // Loaded first, so that a problem met while loading does not replace this one later.
    EnsureLoaded();
    Problem("refused the value of \"" + std::string(IsValidUtf8(key) ? key : "?") +
            "\": it is not valid UTF-8");
    return;
  }
  Put(key, std::string(value));
}

void PlayerPrefs::DeleteKey(std::string_view key) {
  std::lock_guard lock(storeMutex);
  EnsureLoaded();
  if (auto it = store.values.find(key); it != store.values.end()) store.values.erase(it);
}

void PlayerPrefs::DeleteAll() {
  std::lock_guard lock(storeMutex);
  // Without loading first, the next call would read the file and bring the old values back.
  EnsureLoaded();
  store.values.clear();
}

// What a save writes, once the store is loaded and its file can be written over: false
// (said) when it cannot be. Called under the store's lock.
static bool TextToSave(std::string& text) {
  TellLaterAnswers();
  EnsureLoaded();
  if (store.isFileBlocked) {
    Problem("not saved: " + store.file.string() + " is in the way and could not be moved aside");
    return false;
  }
  try {
    text = Encode(store.values);
  } catch (const json::exception& e) {  // only valid UTF-8 gets in, so this is a fault
    SaveFailed(std::string("not saved: ") + e.what());
    return false;
  }
  return true;
}

bool PlayerPrefs::Save() {
  TextFile::WaitForWrites();
  std::lock_guard lock(storeMutex);
  std::string text;
  if (!TextToSave(text)) return false;
  std::error_code ec;
  if (!TextFile::Write(store.file, text, &ec)) {
    SaveFailed("not saved to " + store.file.string() + ": " + ec.message());
    return false;
  }
  store.isSaveFailureTold = false;
  return true;
}

bool PlayerPrefs::SaveLater(uint64_t after, uint64_t* number) {
  std::lock_guard lock(storeMutex);
  std::string text;
  if (!TextToSave(text)) return false;
  const fs::path file = store.file;
  const uint64_t queued = TextFile::WriteLater(
      file, std::move(text),
      [file](bool isWritten, std::error_code ec) {
        // The store's lock may be held by a thread that waits for this very write: the
        // answer is told by the next use of the store.
        std::lock_guard lock(laterMutex);
        laterAnswers.push_back({file, isWritten, ec.message()});
      },
      after);
  if (number) *number = queued;
  return true;
}

void PlayerPrefs::Unload() {
  std::lock_guard lock(storeMutex);
  // Also drops the block, the last problem and the told flag, so the next file starts afresh.
  store = Store{};
}

std::string PlayerPrefs::LastProblem() {
  TextFile::WaitForWrites();
  std::lock_guard lock(storeMutex);
  TellLaterAnswers();
  return store.lastProblem;
}

}  // namespace sf
