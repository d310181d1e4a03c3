#pragma once
// GameRecording: a run's input written to a file frame by frame (--record), or a file's
// input played back into the same game (--replay).
//
// What a recording holds: the build's version, the seed, the first scene, the program's
// settings that shape the game (Recording::settings), the screen's size, the data
// directory's files as they were at the start, each frame's game time when it changes,
// and every event that reached Input and changed something there, in the order it came
// (keys, buttons, the stick, pointers, focus and pause; a key let go that was not held
// or the stick set where it was is left out), with the screen's changes and the answers
// the game received from outside. The wall clock (Clock) is the recording's too: while
// a run records or replays, it reads the moment the recording started plus the game
// time since, so daily resets and stored dates come out the same. Nothing else reaches
// the simulation, so the same start state and the same events make the same game,
// frame for frame.
//
// Answers from outside. Whatever the game learns from outside its input (a server's
// reply, a file read during play, an ad network's outcome) goes through the recording
// under a channel name of its own, so that a replay gets the same answer in the same
// frame and asks nobody:
//
//   GameRecording* recording = Engine::Current().FindSystem<GameRecording>();  // or nullptr
//   if (recording && recording->isReplaying()) {
//     // ask ReplayedAnswer("ads") each frame (a WaitUntil does) until it gives the answer
//   } else {
//     nlohmann::json answer = ...;               // ask outside, as without a recording
//     if (recording) recording->Answer("ads", answer);  // in the frame it is acted on
//   }
//
// Web requests (WebRequests, channel "web") and the local remote values (FirebaseRemote,
// channel "remoteValues") do this already. An answer's text that may not be UTF-8 goes
// in through BytesToJson and comes back through BytesFromJson.
//
// The file is JSON with a checksum over everything else: a file from another build, a
// damaged or a hand-edited one is refused with the reason (Recording::Load).
//
// During a run the recording is the engine's system in the Recording slot
// (engine.FindSystem<GameRecording>(), nullptr when the run neither records nor
// replays). The runtime calls FrameStart before each frame and AfterInput once the
// frame's input was fed.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/EngineSystem.h"
#include "engine/core/Hook.h"
#include "engine/input/Input.h"

namespace sf {

// The whole content of a recording file.
struct Recording {
  // The build's version, as written into every recording and checked on replay.
  static const std::string& BuildVersion();

  struct StartFile {
    std::string name;  // relative to the data directory, '/' between folders
    std::string bytes;
  };
  // One entry of the frame-by-frame record.
  struct Entry {
    enum class Kind { Input, FrameSeconds, Screen, Answer };
    long long frame = 0;  // 1 for the first frame
    Kind kind = Kind::Input;
    InputEvent input;
    double seconds = 0.0;  // FrameSeconds
    int width = 0, height = 0;
    float dpiScale = 1.0f;     // Screen
    std::string channel;       // Answer
    nlohmann::json answer;     // Answer
  };

  std::string version = BuildVersion();
  uint64_t seed = 0;
  std::string scene;
  // The program's settings that shape the game (its command line's servers and files),
  // as a JSON object of the program's own: written by the recording run, taken back by
  // the replay.
  nlohmann::json settings = nlohmann::json::object();
  int width = 1280, height = 720;  // the screen at the start, pixels
  float dpiScale = 1.0f;
  double frameSeconds = 1.0 / 60.0;  // the first frame's game time
  int64_t startUtcNanoseconds = 0;  // the wall clock when the recording started
  int startUtcOffsetMinutes = 0;
  std::vector<StartFile> startFiles;
  long long frames = 0;  // frames recorded
  std::vector<Entry> entries;  // by frame, in the order they happened

  // The data directory's files (everything but the bot's autoplay/ folder), as the
  // start state of a recording.
  static std::optional<std::vector<StartFile>> ReadStartFiles(const std::filesystem::path& dataDir, std::string& error);
  // Readies a data directory for a replay: an empty (or missing) one gets the
  // recording's start files; one that holds exactly those files is used as it is;
  // anything else is refused (nothing in it is touched) with the reason.
  bool PrepareDataDir(const std::filesystem::path& dataDir, std::string& error) const;

  // The file's text; Load refuses a file of another version or a damaged one.
  std::string ToText() const;
  static std::optional<Recording> FromText(std::string_view text, std::string& error);
  bool Save(const std::filesystem::path& file, std::string& error) const;
  static std::optional<Recording> Load(const std::filesystem::path& file, std::string& error);
};

class RecordedClock;

class GameRecording : public EngineSystem {
public:
  static constexpr SystemSlot kSlot = SystemSlot::Recording;
  ~GameRecording() override;

  // Records from now on into `recording` (its start fields already filled), or plays
  // it back. Input is the run's input system.
  void StartRecording(Recording recording, Input& input);
  void StartReplay(Recording recording, Input& input);
  bool isRecording() const { return mode == Mode::Record; }
  bool isReplaying() const { return mode == Mode::Replay; }

  // Before each frame: the frame's game time, from the measured one when recording (it
  // is noted), from the recording when replaying.
  double FrameStart(double measuredSeconds);
  // Once the frame's input was fed: recording notes the screen's changes; a replay
  // feeds the frame's recorded events and screen into Input.
  void AfterInput();
  // A replay has fed its last frame.
  bool isReplayDone() const { return mode == Mode::Replay && frame >= recording.frames; }
  long long frames() const { return recording.frames; }

  // ---- outside answers ----------------------------------------------------------------
  // Whoever hands the game an answer from outside (an ad network, a server) passes it
  // through here under its own channel name: recording keeps it in this frame; a replay
  // asks ReplayedAnswer each frame in place of asking outside, and gets each recorded
  // answer of the channel, in order, in the frame it came (none before then, or once
  // the channel has no more). Without a recording or replay nothing happens.
  void Answer(std::string_view channel, const nlohmann::json& answer);
  std::optional<nlohmann::json> ReplayedAnswer(std::string_view channel);
  // Bytes (UTF-8 or not) as JSON an answer can hold, and back (nullopt when the JSON is
  // not such bytes).
  static nlohmann::json BytesToJson(std::string_view bytes);
  static std::optional<std::string> BytesFromJson(const nlohmann::json& json);

  // Writes the recording (recording runs only).
  bool Save(const std::filesystem::path& file, std::string& error) const { return recording.Save(file, error); }

private:
  enum class Mode { None, Record, Replay };
  double FrameSeconds(double measuredSeconds);
  void NoteScreen();
  void ApplyScreen() const;
  Mode mode = Mode::None;
  Recording recording;
  Input* input = nullptr;
  HookConnection tap;
  long long frame = 0;
  size_t next = 0;  // replay: the next entry to feed
  std::vector<size_t> answerCursor;
  std::vector<std::string> answerChannels;
  double lastSeconds = 0.0;
  std::shared_ptr<RecordedClock> clock;
  int lastWidth = 0, lastHeight = 0;
  float lastDpi = 0.0f;
};

}  // namespace sf
