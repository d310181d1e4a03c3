#include "engine/input/GameRecording.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <system_error>

#include "engine/core/Clock.h"
#include "engine/platform/Screen.h"
#include "engine/storage/TextFile.h"


namespace sf {
namespace {

constexpr int kFormat = 2;  // the layout of the file; the build's version is checked too
constexpr const char* kAutoplayFolder = "autoplay";  // the bot's timelines: not game state

const char* const kTypeNames[] = {"begin", "keyDown", "keyUp", "buttonDown", "buttonUp", "stick",
                                  "pointerDown", "pointerMove", "pointerUp", "releaseAll", "pause", "resume"};
static_assert(std::size(kTypeNames) == static_cast<size_t>(InputEvent::Type::Count));

// FNV-1a, 64 bits: enough to tell a damaged file from a sound one.
std::string Checksum(std::string_view text) {
  uint64_t h = 14695981039346656037ull;
  for (unsigned char c : text) {
    h ^= c;
    h *= 1099511628211ull;
  }
  char out[17];
  std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h));
  return out;
}

// JSON's text; text that is not UTF-8 (an answer's, which should not hold any) comes out
// replaced, never as a throw that would end the run before its quit save.
std::string Dump(const nlohmann::json& j) { return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace); }

std::string Hex(std::string_view bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (unsigned char c : bytes) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

std::optional<std::string> FromHex(std::string_view hex) {
  if (hex.size() % 2 != 0) return std::nullopt;
  auto value = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  };
  std::string out;
  out.reserve(hex.size() / 2);
  for (size_t i = 0; i < hex.size(); i += 2) {
    const int hi = value(hex[i]), lo = value(hex[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    out += static_cast<char>(hi * 16 + lo);
  }
  return out;
}

// A float as the double with the fewest digits that reads back as the same float, so
// that the file says 0.70710677 and not 0.7071067690849304.
double ShortFloat(float value) {
  char text[32];
  const auto written = std::to_chars(text, text + sizeof text, value);
  double shorter = 0.0;
  if (written.ec != std::errc() || std::from_chars(text, written.ptr, shorter).ec != std::errc()) return value;
  return static_cast<float>(shorter) == value ? shorter : static_cast<double>(value);
}

// Up to which value an event's code is sound.
int CodeLimit(InputEvent::Type type) {
  switch (type) {
    case InputEvent::Type::KeyDown:
    case InputEvent::Type::KeyUp: return static_cast<int>(Key::Count);
    case InputEvent::Type::ButtonDown:
    case InputEvent::Type::ButtonUp: return static_cast<int>(GamepadButton::Count);
    case InputEvent::Type::PointerDown:
    case InputEvent::Type::PointerMove:
    case InputEvent::Type::PointerUp: return 1 << 20;
    default: return 1;
  }
}

nlohmann::json EntryToJson(const Recording::Entry& e) {
  using Kind = Recording::Entry::Kind;
  switch (e.kind) {
    case Kind::Input: {
      nlohmann::json j = {e.frame, kTypeNames[static_cast<int>(e.input.type)]};
      if (CodeLimit(e.input.type) > 1) j.push_back(e.input.code);
      if (e.input.type == InputEvent::Type::Stick || CodeLimit(e.input.type) == (1 << 20)) {
        j.push_back(ShortFloat(e.input.at.x));
        j.push_back(ShortFloat(e.input.at.y));
      }
      return j;
    }
    case Kind::FrameSeconds: return {e.frame, "seconds", e.seconds};
    case Kind::Screen: return {e.frame, "screen", e.width, e.height, e.dpiScale};
    case Kind::Answer: return {e.frame, "answer", e.channel, e.answer};
  }
  return {};
}

// One entry back from its JSON; false when it is not one a recording writes.
bool EntryFromJson(const nlohmann::json& j, long long frames, Recording::Entry& e) {
  using Kind = Recording::Entry::Kind;
  if (!j.is_array() || j.size() < 2 || !j[0].is_number_integer() || !j[1].is_string()) return false;
  e.frame = j[0].get<long long>();
  if (e.frame < 1 || e.frame > frames) return false;
  const std::string name = j[1].get<std::string>();
  auto numbers = [&](size_t from, size_t count) {
    if (j.size() != from + count) return false;
    for (size_t i = from; i < j.size(); ++i)
      if (!j[i].is_number()) return false;
    return true;
  };
  if (name == "seconds") {
    e.kind = Kind::FrameSeconds;
    if (!numbers(2, 1)) return false;
    e.seconds = j[2].get<double>();
    return e.seconds > 0.0 && e.seconds <= 1.0;
  }
  if (name == "screen") {
    e.kind = Kind::Screen;
    if (!numbers(2, 3) || !j[2].is_number_integer() || !j[3].is_number_integer()) return false;
    e.width = j[2].get<int>();
    e.height = j[3].get<int>();
    e.dpiScale = j[4].get<float>();
    return e.width > 0 && e.height > 0 && e.dpiScale > 0.0f;
  }
  if (name == "answer") {
    e.kind = Kind::Answer;
    if (j.size() != 4 || !j[2].is_string()) return false;
    e.channel = j[2].get<std::string>();
    e.answer = j[3];
    return true;
  }
  const auto* found = std::find(std::begin(kTypeNames), std::end(kTypeNames), name);
  if (found == std::end(kTypeNames)) return false;
  e.kind = Kind::Input;
  e.input.type = static_cast<InputEvent::Type>(found - std::begin(kTypeNames));
  const int limit = CodeLimit(e.input.type);
  const bool hasCode = limit > 1;
  const bool hasPoint = e.input.type == InputEvent::Type::Stick || limit == (1 << 20);
  const size_t from = hasCode ? 3 : 2;
  if (!numbers(2, (hasCode ? 1 : 0) + (hasPoint ? 2 : 0))) return false;
  if (hasCode) {
    if (!j[2].is_number_integer()) return false;
    e.input.code = j[2].get<int>();
    if (e.input.code < 0 || e.input.code >= limit) return false;
  }
  if (hasPoint) e.input.at = {j[from].get<float>(), j[from + 1].get<float>()};
  return true;
}

std::string Describe(const std::filesystem::path& file) { return file.string(); }

WallTime StartTimeOf(const Recording& r) {
  WallTime t;
  t.utc = std::chrono::system_clock::time_point(
      std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::nanoseconds(r.startUtcNanoseconds)));
  t.utcOffset = std::chrono::minutes(r.startUtcOffsetMinutes);
  return t;
}

}  // namespace

// The wall clock of a recorded or replayed run: the recording's start plus game time.
class RecordedClock final : public WallClock {
public:
  explicit RecordedClock(WallTime start) : start(start) {}
  WallTime Now() const override {
    WallTime t = start;
    t.utc += std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double>(elapsed));
    return t;
  }
  WallTime start;
  double elapsed = 0.0;  // game seconds since the start
};

// Written when the program is built (cmake/BuildVersion.cmake), in a file of its own.
const char* BuildVersionText();

const std::string& Recording::BuildVersion() {
  static const std::string version = BuildVersionText();
  return version;
}

std::optional<std::vector<Recording::StartFile>> Recording::ReadStartFiles(const std::filesystem::path& dataDir,
                                                                          std::string& error) {
  std::vector<StartFile> files;
  std::error_code ec;
  if (!std::filesystem::exists(dataDir, ec)) return files;
  std::filesystem::recursive_directory_iterator it(dataDir, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    const std::filesystem::path relative = it->path().lexically_relative(dataDir);
    if (it.depth() == 0 && relative == kAutoplayFolder) {
      it.disable_recursion_pending();
      continue;
    }
    if (!it->is_regular_file(ec)) continue;
    std::error_code readError;
    auto bytes = TextFile::Read(it->path(), &readError);
    if (!bytes) {
      error = "cannot read " + it->path().string() + ": " + readError.message();
      return std::nullopt;
    }
    files.push_back({relative.generic_string(), std::move(*bytes)});
  }
  if (ec) {
    error = "cannot list " + dataDir.string() + ": " + ec.message();
    return std::nullopt;
  }
  std::sort(files.begin(), files.end(), [](const StartFile& a, const StartFile& b) { return a.name < b.name; });
  return files;
}

bool Recording::PrepareDataDir(const std::filesystem::path& dataDir, std::string& error) const {
  auto present = ReadStartFiles(dataDir, error);
  if (!present) return false;
  if (!present->empty()) {
    auto differs = [&]() -> std::string {
      for (const StartFile& f : startFiles) {
        auto it = std::find_if(present->begin(), present->end(), [&](const StartFile& p) { return p.name == f.name; });
        if (it == present->end()) return f.name + " is missing";
        if (it->bytes != f.bytes) return f.name + " differs";
      }
      for (const StartFile& p : *present) {
        auto it = std::find_if(startFiles.begin(), startFiles.end(), [&](const StartFile& f) { return f.name == p.name; });
        if (it == startFiles.end()) return p.name + " was not there";
      }
      return {};
    }();
    if (differs.empty()) return true;
    error = "the data directory " + dataDir.string() + " is not in the recording's start state (" + differs +
            "); replay into an empty directory (--data-dir) and the recording's start files are put there";
    return false;
  }
  for (const StartFile& f : startFiles) {
    const std::filesystem::path target = dataDir / std::filesystem::path(f.name);
    std::error_code ec;
    std::filesystem::create_directories(target.parent_path(), ec);
    if (ec || !TextFile::Write(target, f.bytes, &ec)) {
      error = "cannot write " + target.string() + ": " + ec.message();
      return false;
    }
  }
  return true;
}

std::string Recording::ToText() const {
  nlohmann::json j;
  j["format"] = kFormat;
  j["version"] = version;
  j["seed"] = seed;
  j["scene"] = scene;
  j["settings"] = settings;
  j["screen"] = {width, height, dpiScale};
  j["frameSeconds"] = frameSeconds;
  j["startTime"] = {startUtcNanoseconds, startUtcOffsetMinutes};
  j["frames"] = frames;
  nlohmann::json start = nlohmann::json::array();
  for (const StartFile& f : startFiles) start.push_back({{"name", f.name}, {"bytes", Hex(f.bytes)}});
  j["start"] = std::move(start);
  nlohmann::json list = nlohmann::json::array();
  for (const Entry& e : entries) list.push_back(EntryToJson(e));
  j["entries"] = std::move(list);
  j["check"] = Checksum(Dump(j));
  // The start first, then one entry a line, so that a recording reads (and diffs)
  // frame by frame.
  std::string text = "{\n";
  for (auto& [key, value] : j.items())
    if (key != "entries") text += nlohmann::json(key).dump() + ": " + Dump(value) + ",\n";
  text += "\"entries\": [";
  const auto& written = j["entries"];
  for (size_t i = 0; i < written.size(); ++i) text += (i ? ",\n  " : "\n  ") + Dump(written[i]);
  return text + "\n]\n}\n";
}

std::optional<Recording> Recording::FromText(std::string_view text, std::string& error) {
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    error = "damaged: not a recording's JSON";
    return std::nullopt;
  }
  auto damaged = [&](const std::string& why) {
    error = "damaged: " + why;
    return std::nullopt;
  };
  if (!j.contains("format") || !j["format"].is_number_integer()) return damaged("no format number");
  if (j["format"].get<int>() != kFormat)
    return damaged("a recording of format " + j["format"].dump() + ", this game reads format " + std::to_string(kFormat));
  if (!j.contains("version") || !j["version"].is_string()) return damaged("no version");
  if (!j.contains("check") || !j["check"].is_string()) return damaged("no checksum");
  const std::string check = j["check"].get<std::string>();
  nlohmann::json body = j;
  body.erase("check");
  if (Checksum(Dump(body)) != check) return damaged("its checksum does not match its content");
  Recording r;
  r.version = j["version"].get<std::string>();
  if (r.version != BuildVersion()) {
    error = "recorded by version " + r.version + " of the game, and this is version " + BuildVersion() +
            ": a recording only replays on the build that made it";
    return std::nullopt;
  }
  try {
    r.seed = j.at("seed").get<uint64_t>();
    r.scene = j.at("scene").get<std::string>();
    r.settings = j.at("settings");
    if (!r.settings.is_object()) return damaged("settings that are not an object");
    const auto& screen = j.at("screen");
    if (!screen.is_array() || screen.size() != 3) return damaged("no screen size");
    r.width = screen[0].get<int>();
    r.height = screen[1].get<int>();
    r.dpiScale = screen[2].get<float>();
    r.frameSeconds = j.at("frameSeconds").get<double>();
    const auto& startTime = j.at("startTime");
    if (!startTime.is_array() || startTime.size() != 2) return damaged("no start time");
    r.startUtcNanoseconds = startTime[0].get<int64_t>();
    r.startUtcOffsetMinutes = startTime[1].get<int>();
    r.frames = j.at("frames").get<long long>();
    for (const auto& f : j.at("start")) {
      auto bytes = FromHex(f.at("bytes").get<std::string>());
      const std::string name = f.at("name").get<std::string>();
      const std::filesystem::path path(name);
      const bool isInside = !name.empty() && path.is_relative() &&
                            std::none_of(path.begin(), path.end(), [](const auto& part) { return part == ".."; });
      if (!bytes || !isInside) return damaged("a start file that cannot be one");
      r.startFiles.push_back({name, std::move(*bytes)});
    }
    for (const auto& e : j.at("entries")) {
      Entry entry;
      if (!EntryFromJson(e, r.frames, entry) || (!r.entries.empty() && entry.frame < r.entries.back().frame))
        return damaged("an entry that cannot be one: " + e.dump());
      r.entries.push_back(std::move(entry));
    }
  } catch (const nlohmann::json::exception& e) {
    return damaged(std::string("a field of the wrong kind (") + e.what() + ")");
  }
  if (r.scene.empty() || r.width <= 0 || r.height <= 0 || !(r.dpiScale > 0.0f) || !(r.frameSeconds > 0.0) ||
      r.frameSeconds > 1.0 || r.frames < 1)
    return damaged("a start that cannot be one");
  return r;
}

bool Recording::Save(const std::filesystem::path& file, std::string& error) const {
  std::error_code ec;
  if (!TextFile::Write(file, ToText(), &ec)) {
    error = "cannot write the recording " + Describe(file) + ": " + ec.message();
    return false;
  }
  return true;
}

std::optional<Recording> Recording::Load(const std::filesystem::path& file, std::string& error) {
  std::error_code ec;
  auto text = TextFile::Read(file, &ec);
  if (!text) {
    error = "cannot read the recording " + Describe(file) + ": " + ec.message();
    return std::nullopt;
  }
  auto r = FromText(*text, error);
  if (!r) error = "the recording " + Describe(file) + " is refused: " + error;
  return r;
}

// ---- GameRecording ---------------------------------------------------------------------

GameRecording::~GameRecording() {
  if (clock) Clock::Install(nullptr);
}

void GameRecording::StartRecording(Recording start, Input& in) {
  mode = Mode::Record;
  recording = std::move(start);
  const WallTime now = Clock::Now();
  recording.startUtcNanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(now.utc.time_since_epoch()).count();
  recording.startUtcOffsetMinutes = static_cast<int>(now.utcOffset.count());
  clock = std::make_shared<RecordedClock>(StartTimeOf(recording));
  Clock::Install(clock);
  recording.frames = 0;
  recording.entries.clear();
  input = &in;
  lastSeconds = recording.frameSeconds;
  lastWidth = recording.width;
  lastHeight = recording.height;
  lastDpi = recording.dpiScale;
  tap = in.onEvent.Connect([this](const InputEvent& e) {
    if (!input->Changes(e)) return;  // the same game without it, and a smaller file
    Recording::Entry entry;
    entry.frame = std::max(frame, 1LL);
    entry.input = e;
    recording.entries.push_back(std::move(entry));
  });
}

void GameRecording::StartReplay(Recording replay, Input& in) {
  mode = Mode::Replay;
  recording = std::move(replay);
  clock = std::make_shared<RecordedClock>(StartTimeOf(recording));
  Clock::Install(clock);
  input = &in;
  lastSeconds = recording.frameSeconds;
  lastWidth = recording.width;
  lastHeight = recording.height;
  lastDpi = recording.dpiScale;
  ApplyScreen();
}

void GameRecording::ApplyScreen() const {
  Screen::width = lastWidth;
  Screen::height = lastHeight;
  Screen::dpiScale = lastDpi;
}

double GameRecording::FrameStart(double measuredSeconds) {
  const double seconds = FrameSeconds(measuredSeconds);
  if (clock) clock->elapsed += seconds;
  return seconds;
}

double GameRecording::FrameSeconds(double measuredSeconds) {
  ++frame;
  if (mode == Mode::Record) {
    recording.frames = frame;
    if (frame == 1) {
      recording.frameSeconds = measuredSeconds;
    } else if (measuredSeconds != lastSeconds) {
      Recording::Entry e;
      e.frame = frame;
      e.kind = Recording::Entry::Kind::FrameSeconds;
      e.seconds = measuredSeconds;
      recording.entries.push_back(std::move(e));
    }
    lastSeconds = measuredSeconds;
    return measuredSeconds;
  }
  if (mode == Mode::Replay) {
    // The frame's game time, when it changed in this frame (AfterInput passes over it).
    for (size_t i = next; i < recording.entries.size() && recording.entries[i].frame <= frame; ++i)
      if (recording.entries[i].kind == Recording::Entry::Kind::FrameSeconds) lastSeconds = recording.entries[i].seconds;
    return lastSeconds;
  }
  return measuredSeconds;
}

void GameRecording::NoteScreen() {
  if (Screen::width == lastWidth && Screen::height == lastHeight && Screen::dpiScale == lastDpi) return;
  lastWidth = Screen::width;
  lastHeight = Screen::height;
  lastDpi = Screen::dpiScale;
  Recording::Entry e;
  e.frame = std::max(frame, 1LL);
  e.kind = Recording::Entry::Kind::Screen;
  e.width = lastWidth;
  e.height = lastHeight;
  e.dpiScale = lastDpi;
  recording.entries.push_back(std::move(e));
}

void GameRecording::AfterInput() {
  if (mode == Mode::Record) NoteScreen();
  if (mode != Mode::Replay) return;
  // This frame's events, in their order; answers wait for whoever asks for them.
  using Kind = Recording::Entry::Kind;
  while (next < recording.entries.size() && recording.entries[next].frame <= frame) {
    const Recording::Entry& e = recording.entries[next++];
    if (e.kind == Kind::Input) {
      input->Apply(e.input);
    } else if (e.kind == Kind::Screen) {
      lastWidth = e.width;
      lastHeight = e.height;
      lastDpi = e.dpiScale;
    }
  }
  // The recorded screen holds whatever the window replaying it measures.
  ApplyScreen();
}

void GameRecording::Answer(std::string_view channel, const nlohmann::json& answer) {
  if (mode != Mode::Record) return;
  Recording::Entry e;
  e.frame = std::max(frame, 1LL);
  e.kind = Recording::Entry::Kind::Answer;
  e.channel = std::string(channel);
  e.answer = answer;
  recording.entries.push_back(std::move(e));
}

std::optional<nlohmann::json> GameRecording::ReplayedAnswer(std::string_view channel) {
  if (mode != Mode::Replay) return std::nullopt;
  auto at = std::find(answerChannels.begin(), answerChannels.end(), channel);
  if (at == answerChannels.end()) {
    answerChannels.emplace_back(channel);
    answerCursor.push_back(0);
    at = answerChannels.end() - 1;
  }
  size_t& cursor = answerCursor[static_cast<size_t>(at - answerChannels.begin())];
  for (; cursor < recording.entries.size(); ++cursor) {
    const Recording::Entry& e = recording.entries[cursor];
    if (e.kind != Recording::Entry::Kind::Answer || e.channel != channel) continue;
    if (e.frame > frame) return std::nullopt;  // not yet: it came in a later frame
    return recording.entries[cursor++].answer;
  }
  return std::nullopt;
}

nlohmann::json GameRecording::BytesToJson(std::string_view bytes) {
  try {
    (void)nlohmann::json(bytes).dump();  // throws on text that is not UTF-8
    return {{"text", bytes}};
  } catch (const nlohmann::json::type_error&) {
    return {{"hex", Hex(bytes)}};
  }
}

std::optional<std::string> GameRecording::BytesFromJson(const nlohmann::json& j) {
  if (!j.is_object() || j.size() != 1) return std::nullopt;
  if (auto it = j.find("text"); it != j.end() && it->is_string()) return it->get<std::string>();
  if (auto it = j.find("hex"); it != j.end() && it->is_string()) return FromHex(it->get<std::string>());
  return std::nullopt;
}

}  // namespace sf
