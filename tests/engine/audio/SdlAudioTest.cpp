// The SDL2_mixer backend for real: on test machines without a sound card it comes up on
// SDL's dummy driver, which consumes sound in real time without a device.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/assets/Resources.h"
#include "engine/audio/Audio.h"
#include "engine/audio/SdlAudio.h"

namespace sf::test {
namespace {

// Makes a sawtooth that repeats every 50 samples and runs from -10000 to 9600, so it is audible
// but stays well inside the 16-bit range. A length of 0 gives a clip that exists but has no
// samples.
AudioClipRef Clip(const char* name, double seconds) {
  PcmSound s;
  s.samples.resize(size_t(seconds * s.sampleRate));
  for (size_t i = 0; i < s.samples.size(); ++i) s.samples[i] = int16_t((i % 50) * 400 - 10000);
  return std::make_shared<AudioClip>(name, std::move(s));
}

// Waits, in real time, until the voice has finished; false if it is still on after limit.
bool WaitUntilDone(const AudioBackend& audio, VoiceId voice, double limitSeconds) {
  // The steady clock is used because a change of the system time must not stretch or cut the wait.
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(limitSeconds);
  while (audio.IsPlaying(voice)) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

class SdlAudioTest : public ::testing::Test {
protected:
  // Each test has its own fixture object, so the device is closed with it before the next test
  // opens one.
  std::unique_ptr<SdlAudio> audio;
  void SetUp() override {
    Audio::Shutdown();  // the one device may be held by nothing else
    std::string error;
    // A driver that cannot exist, so the test always goes through the fall-back.
    audio = SdlAudio::Open("no-such-driver", &error);
    ASSERT_TRUE(audio) << error;
  }
};

TEST_F(SdlAudioTest, UnknownDriverFallsBackToTheDummyDriver) {
  EXPECT_EQ(audio->driver(), "dummy");
  std::string error;
  // The fixture still holds the device, so this Open has to return nothing and give its reason in
  // error.
  EXPECT_FALSE(SdlAudio::Open(nullptr, &error)) << "the device is open already";
  EXPECT_NE(error.find("already open"), std::string::npos);
}

TEST_F(SdlAudioTest, PlaysAGeneratedClipToItsEnd) {
  Resources::SetRoot(SHOPFLOOR_ASSET_DIR);
  const AudioClipRef click = AudioClip::Load("Sounds/UI_btnClick");
  ASSERT_TRUE(click);
  const VoiceId voice = audio->Play(click, false, false, {0.8f, 0.3f});
  // Zero is the id for no voice, which Play returns when it refuses a clip.
  ASSERT_NE(voice, 0u);
  EXPECT_TRUE(audio->IsPlaying(voice));
  EXPECT_TRUE(WaitUntilDone(*audio, voice, 3.0));
}

TEST_F(SdlAudioTest, StopEndsAVoiceAndLoopsPlayUntilStopped) {
  const AudioClipRef clip = Clip("short", 0.05);
  const VoiceId looping = audio->Play(clip, true, false, {});
  const VoiceId stopped = audio->Play(clip, false, false, {});
  audio->Stop(stopped);
  EXPECT_FALSE(audio->IsPlaying(stopped));
  // This is four times the clip's 0.05 s, so a voice that did not loop would have ended by now.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_TRUE(audio->IsPlaying(looping));
  audio->Stop(looping);
  EXPECT_FALSE(audio->IsPlaying(looping));
  // Stopping a voice that has already ended, or the id 0, must be a harmless call.
  audio->Stop(looping);
  audio->Stop(0);
}

TEST_F(SdlAudioTest, MusicChannelHoldsOneClipAndEffectChannelsGrow) {
  const AudioClipRef music = Clip("bgm", 2.0);
  const VoiceId first = audio->Play(music, true, true, {});
  // The third argument marks a voice as music. There is one music channel, so this start ends the
  // first voice even though that one loops.
  const VoiceId second = audio->Play(Clip("bgm_b", 2.0), true, true, {});
  EXPECT_FALSE(audio->IsPlaying(first));
  EXPECT_TRUE(audio->IsPlaying(second));

  const AudioClipRef effect = Clip("pop", 2.0);
  const int before = audio->effectChannels();
  std::vector<VoiceId> voices;
  // Asking for four more voices than there are effect channels forces the backend to add some. The
  // clip lasts two seconds so that the early voices should still be on when the last one is
  // checked.
  for (int i = 0; i < before + 4; ++i) voices.push_back(audio->Play(effect, false, false, {0.1f, 0.0f}));
  EXPECT_GT(audio->effectChannels(), before);
  for (VoiceId v : voices) EXPECT_TRUE(audio->IsPlaying(v));
  EXPECT_TRUE(audio->IsPlaying(second)) << "effects never take the music channel";

  audio->StopAll();
  for (VoiceId v : voices) EXPECT_FALSE(audio->IsPlaying(v));
  EXPECT_FALSE(audio->IsPlaying(second));
}

TEST_F(SdlAudioTest, EmptyClipsAreRefused) {
  EXPECT_EQ(audio->Play(nullptr, false, false, {}), 0u);
  // A clip without samples is refused in the same way as a null one.
  EXPECT_EQ(audio->Play(Clip("nothing", 0.0), false, false, {}), 0u);
}

TEST(SdlAudioFacade, UseDeviceInstallsTheMixer) {
  std::string error;
  ASSERT_TRUE(Audio::UseDevice(&error)) << error;
  EXPECT_EQ(Audio::Backend().name(), "sdl");
  // Only one device can be open at a time, so the facade has to let go of its first mixer before
  // it opens the second.
  ASSERT_TRUE(Audio::UseDevice(&error)) << "opening again replaces the open device: " << error;
  // The facade would otherwise keep the device and block whatever opens it next.
  Audio::Shutdown();
}

}  // namespace
}  // namespace sf::test
