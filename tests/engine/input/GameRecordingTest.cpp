// The recording file: what it keeps comes back as it was, and a file of another build,
// a damaged or a hand-edited one is refused with its reason.

#include "engine/input/GameRecording.h"

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/platform/Screen.h"

namespace sf {
namespace {

Recording Sample() {
  Recording r;
  r.seed = 18446744073709551615ull;
  r.scene = "Loading";
  r.width = 720;
  r.height = 1280;
  r.dpiScale = 2.0f;
  r.frames = 3;
  r.startUtcNanoseconds = 1'798'761'600'000'000'000;  // 2027-01-01T00:00:00Z
  r.startFiles = {{"settings.json", "{\"int\":{}}\n"}, {"saves/Map01.corlan", std::string("\0\xff\x01", 3)}};
  auto input = [](long long frame, InputEvent e) {
    Recording::Entry entry;
    entry.frame = frame;
    entry.input = e;
    return entry;
  };
  r.entries.push_back(input(1, {InputEvent::Type::BeginFrame}));
  r.entries.push_back(input(1, {InputEvent::Type::KeyDown, static_cast<int>(Key::Escape)}));
  r.entries.push_back(input(1, {InputEvent::Type::Stick, 0, {0.1f, -0.7f}}));
  r.entries.push_back(input(2, {InputEvent::Type::PointerDown, 3, {12.25f, 640.5f}}));
  r.entries.push_back(input(2, {InputEvent::Type::ButtonUp, static_cast<int>(GamepadButton::B)}));
  r.entries.push_back(input(3, {InputEvent::Type::Pause}));
  Recording::Entry seconds;
  seconds.frame = 3;
  seconds.kind = Recording::Entry::Kind::FrameSeconds;
  seconds.seconds = 0.021;
  r.entries.push_back(seconds);
  Recording::Entry screen;
  screen.frame = 3;
  screen.kind = Recording::Entry::Kind::Screen;
  screen.width = 1920;
  screen.height = 1080;
  r.entries.push_back(screen);
  Recording::Entry answer;
  answer.frame = 3;
  answer.kind = Recording::Entry::Kind::Answer;
  answer.channel = "ads";
  answer.answer = {{"filled", true}};
  r.entries.push_back(answer);
  answer.channel = "web";
  answer.answer = {{"body", GameRecording::BytesToJson("caf\xe9 \xff")}};  // not UTF-8
  r.entries.push_back(answer);
  return r;
}

TEST(GameRecordingFile, KeepsEveryEntryAndTheStartStateAsTheyWere) {
  const Recording r = Sample();
  std::string error;
  const auto back = Recording::FromText(r.ToText(), error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->seed, r.seed);
  EXPECT_EQ(back->scene, "Loading");
  EXPECT_EQ(back->width, 720);
  EXPECT_EQ(back->dpiScale, 2.0f);
  EXPECT_EQ(back->frames, 3);
  ASSERT_EQ(back->startFiles.size(), 2u);
  EXPECT_EQ(back->startFiles[1].bytes, r.startFiles[1].bytes);
  ASSERT_EQ(back->entries.size(), r.entries.size());
  EXPECT_EQ(back->ToText(), r.ToText());  // every field, floats to the bit
  EXPECT_EQ(GameRecording::BytesFromJson(back->entries.back().answer["body"]), "caf\xe9 \xff");
  EXPECT_EQ(GameRecording::BytesFromJson(GameRecording::BytesToJson("plain")), "plain");
}

TEST(GameRecordingFile, LeavesOutInputThatChangesNothingAndReplaysToTheSameState) {
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("shopfloor_recording_test_" + std::to_string(::getpid()) + ".rec");
  // A bot's frames: a begin, the back key let go and the stick set, every frame; and a
  // gamepad's A held for one frame.
  auto frame = [](Input& input, glm::vec2 stick, bool isBack, bool isA) {
    input.BeginFrame();
    if (isBack) input.KeyDown(Key::Escape);
    else input.KeyUp(Key::Escape);
    if (isA) input.GamepadButtonDown(GamepadButton::A);
    else input.GamepadButtonUp(GamepadButton::A);
    input.GamepadStick(stick);
  };
  const glm::vec2 sticks[] = {{0, 0}, {0, 0}, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 1}, {0, 1}};
  Input played;
  {
    GameRecording recording;
    recording.StartRecording(Sample(), played);
    for (size_t i = 0; i < std::size(sticks); ++i) {
      recording.FrameStart(1.0 / 60.0);
      frame(played, sticks[i], i == 3, i == 1);
    }
    std::string error;
    ASSERT_TRUE(recording.Save(file, error)) << error;
  }
  std::string error;
  auto r = Recording::Load(file, error);
  std::filesystem::remove(file);
  ASSERT_TRUE(r) << error;
  // Kept: A down (frame 2), the begin that forgets it, A let go and the stick at 0.5 (3),
  // the back key down (4), the begin that forgets its press and the key let go (5), the
  // stick at (0, 1) (6).
  ASSERT_EQ(r->entries.size(), 8u) << r->ToText();
  Input replayed;
  GameRecording replay;
  replay.StartReplay(*r, replayed);
  for (size_t i = 0; i < std::size(sticks); ++i) {
    replay.FrameStart(1.0 / 60.0);
    replay.AfterInput();
    if (i == 3) {
      EXPECT_TRUE(replayed.isBackPressed());
    }
    EXPECT_EQ(replayed.IsButtonDown(GamepadButton::A), i == 1) << "frame " << i;
  }
  EXPECT_EQ(replayed.gamepadAxes(), played.gamepadAxes());
  EXPECT_FALSE(replayed.isBackPressed());
  EXPECT_FALSE(replayed.IsKeyHeld(Key::Escape));
}

TEST(GameRecordingFile, RefusesAnotherBuildsOrADamagedFileWithTheReason) {
  const std::string good = Sample().ToText();
  Recording other = Sample();
  other.version = "0.0.1+elsewhere";
  Recording badKey = Sample();
  badKey.entries[1].input.code = 99;
  Recording escaping = Sample();
  escaping.startFiles[0].name = "../outside.json";
  std::string flipped = good;
  flipped[flipped.find("640.5")] = '7';
  const struct {
    const char* what;
    std::string text;
    const char* reason;
  } cases[] = {
      {"another build", other.ToText(), "recorded by version 0.0.1+elsewhere"},
      {"a changed value", flipped, "damaged: its checksum"},
      {"cut short", good.substr(0, good.size() / 2), "damaged: not a recording"},
      {"not JSON at all", "\x89PNG", "damaged: not a recording"},
      {"a key the game has not", badKey.ToText(), "damaged: an entry that cannot be one"},
      {"a start file outside the data directory", escaping.ToText(), "damaged: a start file"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(Recording::FromText(c.text, error)) << c.what;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
  }
}

TEST(GameRecordingReplay, FeedsEachFrameItsEventsTimeScreenAndAnswersAndRunsTheClockOnGameTime) {
  const int width = Screen::width, height = Screen::height;
  const float dpi = Screen::dpiScale;
  {
    Input input;
    GameRecording replay;
    replay.StartReplay(Sample(), input);
    EXPECT_EQ(Screen::width, 720);

    EXPECT_DOUBLE_EQ(replay.FrameStart(0.5), 1.0 / 60.0);  // the recording's time, not the measured
    replay.AfterInput();
    EXPECT_TRUE(input.IsKeyDown(Key::Escape));
    EXPECT_LT(input.gamepadAxes().y, -0.5f);
    EXPECT_FALSE(replay.ReplayedAnswer("ads"));

    replay.FrameStart(0.5);
    replay.AfterInput();
    EXPECT_EQ(input.pointerPosition(), glm::vec2(12.25f, 640.5f));
    EXPECT_FALSE(replay.ReplayedAnswer("ads")) << "the answer came in frame 3";

    EXPECT_DOUBLE_EQ(replay.FrameStart(0.5), 0.021);
    replay.AfterInput();
    EXPECT_EQ(Screen::width, 1920);
    EXPECT_FALSE(input.IsKeyHeld(Key::Escape)) << "the pause let everything go";
    EXPECT_EQ(replay.ReplayedAnswer("ads"), nlohmann::json({{"filled", true}}));
    EXPECT_FALSE(replay.ReplayedAnswer("ads"));
    EXPECT_FALSE(replay.ReplayedAnswer("server"));
    EXPECT_TRUE(replay.isReplayDone());

    const auto since = Clock::Now().utc.time_since_epoch() - std::chrono::nanoseconds(1'798'761'600'000'000'000);
    EXPECT_NEAR(std::chrono::duration<double>(since).count(), 2.0 / 60.0 + 0.021, 1e-6);
  }
  EXPECT_LT(std::chrono::abs(Clock::Now().utc - std::chrono::system_clock::now()), std::chrono::minutes(1))
      << "the system clock is back";
  Screen::width = width;
  Screen::height = height;
  Screen::dpiScale = dpi;
}

}  // namespace
}  // namespace sf
