#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/MemoryClip.h"

namespace sf::test {
namespace {

class AudioSourceTest : public EngineTest {
protected:
  SilentAudio* silent = nullptr;
  void SetUp() override {
    EngineTest::SetUp();
    silent = &Audio::UseSilent();
  }

  AudioSource* Source(const char* name, AudioClipRef clip) {
    auto* source = GameObject::Create(name)->AddComponent<AudioSource>();
    source->clip = std::move(clip);
    return source;
  }
};

TEST_F(AudioSourceTest, PlayRecordsClipLoopVolumeAndChannel) {
  AudioSource* effect = Source("effect", Clip("sfx_pop", 0.2));
  effect->volume = 0.5f;
  AudioSource* music = Source("music", Clip("bgm", 20));
  music->loop = true;
  music->isMusic = true;
  effect->Play();
  music->Play();

  const auto plays = silent->Plays();
  ASSERT_EQ(plays.size(), 2u);
  EXPECT_EQ(plays[0].clip, "sfx_pop");
  EXPECT_FALSE(plays[0].loop);
  EXPECT_FALSE(plays[0].music);
  // There is no listener in this scene, so the source counts as 2D and its volume arrives
  // unchanged as the gain.
  EXPECT_FLOAT_EQ(plays[0].gain, 0.5f);
  EXPECT_EQ(plays[1].clip, "bgm");
  EXPECT_TRUE(plays[1].loop);
  EXPECT_TRUE(plays[1].music);
  EXPECT_EQ(silent->musicVoice(), music->voice());
}

TEST_F(AudioSourceTest, OneShotPlaysForItsLengthInGameTimeAndLoopsDoNot) {
  AudioSource* once = Source("once", Clip("sfx_pop", 0.5));
  AudioSource* looping = Source("looping", Clip("hum", 0.5));
  looping->loop = true;
  once->Play();
  looping->Play();
  // The two checks lie 0.05 s either side of the clip's 0.5 s end, which leaves room for the
  // length of a frame.
  RunUntil(0.45);
  EXPECT_TRUE(once->isPlaying());
  RunUntil(0.55);
  EXPECT_FALSE(once->isPlaying());
  RunUntil(5.0);
  EXPECT_TRUE(looping->isPlaying());
  EXPECT_TRUE(silent->Stops().empty()) << "a clip that ends by itself is no stop call";
}

TEST_F(AudioSourceTest, StopDisableAndDestroyEachStopTheVoiceOnce) {
  AudioSource* stopped = Source("stopped", Clip("a", 9));
  AudioSource* disabled = Source("disabled", Clip("b", 9));
  AudioSource* destroyed = Source("destroyed", Clip("c", 9));
  for (AudioSource* s : {stopped, disabled, destroyed}) s->Play();

  stopped->Stop();
  // The second Stop finds no voice to end and must add no record, or the count below would be
  // four.
  stopped->Stop();
  disabled->gameObject()->SetActive(false);
  Destroy(destroyed->gameObject());
  // Destroy takes effect at the end of a frame, so the third stop is recorded only once a frame
  // has run.
  Frames(1);

  const auto stops = silent->Stops();
  ASSERT_EQ(stops.size(), 3u);
  EXPECT_EQ(stops[0].clip, "a");
  EXPECT_EQ(stops[1].clip, "b");
  EXPECT_EQ(stops[2].clip, "c");
  EXPECT_FALSE(stopped->isPlaying());
  EXPECT_FALSE(disabled->isPlaying());
}

TEST_F(AudioSourceTest, PlayRestartsAndNeedsAClipAndAnActiveObject) {
  AudioSource* source = Source("s", Clip("a", 1));
  source->Play();
  RunUntil(0.8);
  source->Play();  // from the top again: the first start is stopped
  // Restarted at 0.8, the one-second clip now runs until 1.8. Had the first start been kept, it
  // would have ended at 1.0 and the check below would fail.
  RunUntil(1.5);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(silent->Stops().size(), 1u);

  AudioSource* empty = Source("empty", nullptr);
  empty->Play();
  AudioSource* asleep = Source("asleep", Clip("b", 1));
  asleep->gameObject()->SetActive(false);
  asleep->Play();
  // Both plays come from the first source; the one without a clip and the inactive one never reach
  // the backend.
  EXPECT_EQ(silent->Plays().size(), 2u);
  EXPECT_FALSE(asleep->isPlaying());
}

TEST_F(AudioSourceTest, NewMusicReplacesTheMusicButEffectsPlayTogether) {
  AudioSource* first = Source("first", Clip("bgm_a", 30));
  AudioSource* second = Source("second", Clip("bgm_b", 30));
  // Only sources marked as music compete for the single music voice. Starting the second therefore
  // stops the first and leaves both effects alone.
  first->isMusic = second->isMusic = true;
  AudioSource* e1 = Source("e1", Clip("x", 1));
  AudioSource* e2 = Source("e2", Clip("y", 1));
  first->Play();
  e1->Play();
  e2->Play();
  second->Play();
  EXPECT_FALSE(first->isPlaying());
  EXPECT_TRUE(second->isPlaying());
  EXPECT_TRUE(e1->isPlaying() && e2->isPlaying());
  ASSERT_EQ(silent->Stops().size(), 1u);
  EXPECT_EQ(silent->Stops()[0].clip, "bgm_a");
}

TEST_F(AudioSourceTest, VolumeChangedWhilePlayingReachesTheOutputByTheEndOfTheFrame) {
  AudioSource* music = Source("music", Clip("bgm", 30));
  music->volume = 0.0f;
  music->Play();
  // Every value differs from the one before it, starting from the 0 that Play was given, so a gain
  // left over from the last frame cannot pass.
  for (float v : {0.25f, 1.0f, 0.0f}) {
    music->volume = v;
    Frames(1);
    EXPECT_FLOAT_EQ(silent->Find(music->voice())->mix.gain, v);
  }
  music->volume = 7.0f;  // out of range is held at full
  // ApplyMix sends the mix to the voice at once, so no frame is needed here.
  music->ApplyMix();
  EXPECT_FLOAT_EQ(silent->Find(music->voice())->mix.gain, 1.0f);
}

TEST_F(AudioSourceTest, SpatialSoundFollowsDistanceAndSideOfTheListener) {
  GameObject* ears = GameObject::Create("camera");
  ears->AddComponent<AudioListener>();
  AudioSource* source = Source("machine", Clip("sfx_cowStart", 1));
  source->minDistance = 5;
  source->maxDistance = 25;

  struct Case {
    float blend;
    glm::vec3 position;
    float gain, pan;
  };
  // The listener stands at the origin and gain falls in a straight line between the two distances:
  // at 15 it is (25 - 15) / (25 - 5) = 0.5. The blend then mixes this with the 2D result, so a
  // blend of 0.5 gives 0.5 * 1 + 0.5 * 0.5 = 0.75, and the pan of -1 becomes -0.5. A source
  // exactly on the listener has no direction, and its pan must come out as 0.
  const Case cases[] = {
      {0.0f, {20, 0, 0}, 1.0f, 0.0f},    // 2D: position does not matter
      {1.0f, {3, 0, 0}, 1.0f, 1.0f},     // within minDistance, to the right
      {1.0f, {-15, 0, 0}, 0.5f, -1.0f},  // half way out, to the left
      {1.0f, {0, 0, 30}, 0.0f, 0.0f},    // beyond maxDistance, straight ahead
      {0.5f, {-15, 0, 0}, 0.75f, -0.5f}, // half 2D, half 3D
      {1.0f, {0, 0, 0}, 1.0f, 0.0f},     // on the listener
  };
  for (const Case& c : cases) {
    source->spatialBlend = c.blend;
    source->transform()->SetPosition(c.position);
    const VoiceMix mix = source->ComputeMix();
    EXPECT_NEAR(mix.gain, c.gain, 1e-5) << c.position.x << "," << c.position.z;
    EXPECT_NEAR(mix.pan, c.pan, 1e-5) << c.position.x << "," << c.position.z;
  }

  // The listener's own right-hand side counts, and without a listener all is 2D.
  source->spatialBlend = 1.0f;
  source->transform()->SetPosition({10, 0, 0});
  // After a half turn about the vertical axis, the source at +10 on x lies to the listener's left,
  // so the pan changes sign.
  ears->transform()->SetEulerAngles({0, 180, 0});
  EXPECT_NEAR(source->ComputeMix().pan, -1.0f, 1e-5);
  // An inactive listener counts as none. The gain becomes 1, where the distance of 10 would have
  // given 15 / 20 = 0.75.
  ears->SetActive(false);
  EXPECT_FLOAT_EQ(source->ComputeMix().gain, 1.0f);
  EXPECT_FLOAT_EQ(source->ComputeMix().pan, 0.0f);
}

TEST_F(AudioSourceTest, MovingSpatialSourceUpdatesItsVoice) {
  GameObject::Create("camera")->AddComponent<AudioListener>();
  AudioSource* source = Source("van", Clip("engine", 5));
  source->spatialBlend = 1.0f;
  source->minDistance = 0;
  source->maxDistance = 10;
  source->Play();
  // Play already computes the spatial mix, so the gain is right before any frame has run. With
  // distances 0 and 10, moving 5 away then halves it.
  EXPECT_FLOAT_EQ(silent->Find(source->voice())->mix.gain, 1.0f);
  source->transform()->SetPosition({0, 0, 5});
  Frames(1);
  EXPECT_NEAR(silent->Find(source->voice())->mix.gain, 0.5f, 1e-5);
}

TEST_F(AudioSourceTest, MasterVolumeAndMuteCarryOverToANewBackend) {
  Audio::SetMasterVolume(0.3f);
  Audio::SetMuted(true);
  SilentAudio& fresh = Audio::UseSilent();
  EXPECT_FLOAT_EQ(fresh.masterVolume, 0.3f);
  EXPECT_TRUE(fresh.muted);
  // Values below zero are held at zero.
  Audio::SetMasterVolume(-2.0f);
  EXPECT_FLOAT_EQ(fresh.masterVolume, 0.0f);
  Audio::SetMuted(false);
  EXPECT_FALSE(fresh.muted);
}

TEST_F(AudioSourceTest, SourcesGoQuietWhenTheBackendIsReplaced) {
  AudioSource* source = Source("s", Clip("a", 10));
  source->Play();
  Audio::UseSilent();
  EXPECT_FALSE(source->isPlaying()) << "a voice of the old backend is unknown to the new one";
  // The source still belongs to a voice the new backend never issued, and stopping it must do
  // nothing.
  source->Stop();  // harmless
}

}  // namespace
}  // namespace sf::test
