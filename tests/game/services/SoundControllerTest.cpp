#include <functional>

#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/core/GameData.h"
#include "game/services/SoundAutoItem.h"
#include "game/services/SoundCode.h"
#include "game/services/SoundController.h"
#include "game/services/SoundItem.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/MemoryClip.h"

namespace sf::test {
namespace {

class SoundControllerTest : public EngineTest {
protected:
  SilentAudio* silent = nullptr;
  SoundController* sound = nullptr;
  AudioSource* music = nullptr;

  void SetUp() override {
    EngineTest::SetUp();
    silent = &Audio::UseSilent();
    GameData::userData.isOffMusic = false;
    GameObject* go = engine.CreateObject("SoundController", nullptr, false);
    sound = go->AddComponent<SoundController>();
    go->SetActive(true);
    music = sound->musicSource.Get();
  }

  // The stored flags say "off", hence the negation. Writing them is not enough: SettingSound makes
  // the controller act on them.
  void Switch(bool soundOn, bool musicOn) {
    GameData::userData.isOffSound = !soundOn;
    GameData::userData.isOffMusic = !musicOn;
    sound->SettingSound();
  }
  int ActivePlayers() const {
    int n = 0;
    // Adds 1 for each player that still exists and whose object is active; the reference is tested
    // first so that a destroyed player is not dereferenced.
    for (const Ref<SoundItem>& item : sound->soundItems) n += item && item->gameObject()->activeSelf();
    return n;
  }
};

TEST_F(SoundControllerTest, WakesWithItsPlayersInactiveAndAMusicChannel) {
  EXPECT_EQ(SoundController::Live(), sound);
  ASSERT_EQ(sound->soundItems.size(), 5u);
  EXPECT_EQ(ActivePlayers(), 0);
  ASSERT_NE(music, nullptr);
  EXPECT_TRUE(music->isMusic);
}

TEST_F(SoundControllerTest, ASecondControllerRemovesItselfAndTheFirstStays) {
  Ref<GameObject> other = GameObject::Create("Other");
  other->AddComponent<SoundController>();
  Frames();
  EXPECT_FALSE(other);
  EXPECT_EQ(SoundController::Live(), sound);

  // The game state's switches still reach the first one.
  GameData* data = GameObject::Create("GameData")->AddComponent<GameData>();
  data->SetMucsicSetting(true);
  EXPECT_FALSE(sound->isMusicOn);
  data->SetMucsicSetting(false);
  EXPECT_TRUE(sound->isMusicOn);
}

TEST_F(SoundControllerTest, EffectsOffPlaysNothingAndLoadsNothing) {
  Switch(false, true);
  // The read counter keeps growing, so it is compared with its value at the start. An unchanged
  // count proves that the switch is checked before the clip is looked up.
  const int64_t reads = AudioClip::FilesRead();
  EXPECT_EQ(sound->PlaySound(SoundCode::SFX_CASHIN), nullptr);
  EXPECT_EQ(sound->PlaySound3D(SoundCode::SFX_CASHIN, {1, 0, 1}), nullptr);
  EXPECT_EQ(sound->PlaySound(Clip("x", 1)), nullptr);
  EXPECT_EQ(AudioClip::FilesRead(), reads);
  EXPECT_EQ(silent->PlayCount("sfx_cashIn"), 0);
}

TEST_F(SoundControllerTest, ClipsAreLoadedOnceCachedUnderTheirNameAndSceneClipsComeFirst) {
  const int64_t reads = AudioClip::FilesRead();
  AudioClipRef first = sound->GetAudioByName(SoundCode::SFX_THIEF);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->name, "sfx_thief");
  EXPECT_EQ(sound->GetAudioByName(SoundCode::SFX_THIEF), first);
  // Two lookups of the same name cost one file read; the second came from the cache.
  EXPECT_EQ(AudioClip::FilesRead(), reads + 1);
  EXPECT_EQ(sound->audioCaches.size(), 1u);

  // This clip shares its name with a game sound. Getting it back without another read shows that
  // the controller's own list is searched before the cache and the files.
  AudioClipRef own = Clip("sfx_cashIn", 0.1);
  sound->audios.push_back(own);
  EXPECT_EQ(sound->GetAudioByName("sfx_cashIn"), own);
  EXPECT_EQ(AudioClip::FilesRead(), reads + 1);

  EXPECT_EQ(sound->GetAudioByName("no_such_clip"), nullptr);
  EXPECT_EQ(sound->PlaySound("no_such_clip"), nullptr);
  // With the cache emptied the same name is read again and gives a new clip object, which makes
  // two reads in all.
  sound->ClearAudioCache();
  EXPECT_NE(sound->GetAudioByName(SoundCode::SFX_THIEF), first);
  EXPECT_EQ(AudioClip::FilesRead(), reads + 2);
}

TEST_F(SoundControllerTest, PlayersGrowWhenAllAreBusyAndAreReusedOnceFree) {
  AudioClipRef pop = Clip("pop", 0.2);
  // Ten effects in one frame with five players: five more are made, none is dropped.
  for (int i = 0; i < 10; ++i) ASSERT_NE(sound->PlaySound(pop), nullptr);
  EXPECT_EQ(sound->soundItems.size(), 10u);
  EXPECT_EQ(ActivePlayers(), 10);
  EXPECT_EQ(silent->PlayCount("pop"), 10);
  for (const Ref<SoundItem>& item : sound->soundItems) EXPECT_TRUE(item);

  // The clip lasts 0.2 s, so by 0.3 s all ten players must have finished, released their clip and
  // gone inactive.
  RunUntil(0.3);
  EXPECT_EQ(ActivePlayers(), 0);
  for (const Ref<SoundItem>& item : sound->soundItems) {
    EXPECT_FALSE(item->isPlay);
    EXPECT_EQ(item->mAudio->clip, nullptr);
  }
  // The second burst finds ten free players, so the pool must stay at ten.
  for (int i = 0; i < 10; ++i) sound->PlaySound(pop);
  EXPECT_EQ(sound->soundItems.size(), 10u);
}

TEST_F(SoundControllerTest, EffectsAreFlatAndPositionalEffectsComeFromTheirPoint) {
  SoundItem* flat = sound->PlaySound(Clip("flat", 1));
  SoundItem* placed = sound->PlaySound3D(Clip("placed", 1), {3, 0, -2});
  ASSERT_NE(flat, nullptr);
  ASSERT_NE(placed, nullptr);
  EXPECT_EQ(flat->mAudio->spatialBlend, 0.0f);
  EXPECT_FALSE(flat->mAudio->loop);
  EXPECT_EQ(placed->mAudio->spatialBlend, 1.0f);
  EXPECT_EQ(placed->transform()->position(), glm::vec3(3, 0, -2));
  // A player reused for a flat effect is flat again.
  RunUntil(1.1);
  // Both one-second clips have ended by 1.1 s, so this call can take a player that was positional
  // before. The blend must be set on each play, not only when a player is made.
  SoundItem* again = sound->PlaySound(Clip("flat2", 1));
  EXPECT_EQ(again->mAudio->spatialBlend, 0.0f);
}

TEST_F(SoundControllerTest, SwitchingMusicOnFadesInOverASecond) {
  // The clip is put on the channel directly, so the switch alone has to start it.
  music->clip = Clip("bgm", 30);
  Switch(true, true);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_TRUE(music->loop);
  EXPECT_EQ(music->volume, 0.0f);
  RunUntil(0.5);
  // The fade is linear over one second, so half the time gives half the volume; the tolerance
  // absorbs the length of a frame.
  EXPECT_NEAR(music->volume, 0.5f, 0.03f);
  RunUntil(1.05);
  EXPECT_EQ(music->volume, 1.0f);
}

TEST_F(SoundControllerTest, SwitchingMusicOffFadesOutOverASecondAndStopsTheChannel) {
  music->clip = Clip("bgm", 30);
  Switch(true, true);
  RunUntil(1.1);
  Switch(true, false);
  // The flag changes at once, but the channel keeps playing until the fade that began at 1.1 s
  // ends near 2.1 s.
  EXPECT_FALSE(sound->isMusicOn);
  EXPECT_TRUE(music->isPlaying());
  RunUntil(1.6);
  EXPECT_NEAR(music->volume, 0.5f, 0.03f);
  RunUntil(2.15);
  EXPECT_EQ(music->volume, 0.0f);
  EXPECT_FALSE(music->isPlaying());
  EXPECT_NE(music->clip, nullptr);  // kept for when music comes back
}

TEST_F(SoundControllerTest, MusicSwitchedBackOnDuringItsFadeOutKeepsPlaying) {
  music->clip = Clip("bgm", 30);
  Switch(true, true);
  RunUntil(1.1);
  Switch(true, false);
  // The fade-out is 0.4 s old here and would stop the channel near 2.1 s.
  RunUntil(1.5);
  Switch(true, true);
  // Late enough for both fades to be over: if the old fade-out were still running, it would have
  // stopped the channel by now.
  RunUntil(3.0);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_EQ(music->volume, 1.0f);
}

TEST_F(SoundControllerTest, PlayMusicSwapsClipsWithFadesAndRemembersTheLastOne) {
  Switch(true, true);
  AudioClipRef home = Clip("home", 30), shop = Clip("shop", 30);
  sound->PlayMusic(home);  // empty channel: straight fade-in
  EXPECT_EQ(music->clip, home);
  RunUntil(1.1);
  // Counts the plays of all clips so far, so a restart of home by the next call would show up.
  const size_t plays = silent->Plays().size();
  sound->PlayMusic(home);  // already playing: nothing
  EXPECT_EQ(silent->Plays().size(), plays);
  EXPECT_EQ(music->volume, 1.0f);

  sound->PlayMusic(shop);  // fades home out, then shop in
  RunUntil(1.6);
  EXPECT_EQ(music->clip, home);
  EXPECT_LT(music->volume, 0.6f);
  // The fade-out that began at 1.1 s is over near 2.1 s. Only then does the channel change its
  // clip, start it and begin a second fade that lasts until about 3.1 s.
  RunUntil(2.15);
  EXPECT_EQ(music->clip, shop);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_EQ(sound->lastMusicClip, home);
  RunUntil(3.2);
  EXPECT_EQ(music->volume, 1.0f);

  sound->PlayMusicLast();  // back to home: the remembered clip is used up
  // Called at 3.2 s, the swap back reaches home near 4.2 s, after shop has faded out.
  RunUntil(4.3);
  EXPECT_EQ(music->clip, home);
  EXPECT_EQ(sound->lastMusicClip, nullptr);
}

TEST_F(SoundControllerTest, MusicAskedForDuringASwapFadeEndsOnTheLastRequest) {
  // Each case starts with home playing and asks for shop (the fade-out runs until 2.1 s);
  // half-way through the fade something else happens.
  struct Case {
    const char* what;
    // Receives both clips because the cases need different ones; the action runs 0.5 s into the
    // fade-out.
    std::function<void(SoundController*, const AudioClipRef& home, const AudioClipRef& shop)> during;
    const char* endsOn;
    int shopPlays;
  };
  const Case cases[] = {
      {"back to home", [](SoundController* s, auto& home, auto&) { s->PlayMusic(home); }, "home", 0},
      {"shop again", [](SoundController* s, auto&, auto& shop) { s->PlayMusic(shop); }, "shop", 1},
      {"music switched on again (a map start)", [](SoundController* s, auto&, auto&) { s->SettingSound(); }, "shop", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AudioClipRef home = Clip("home", 30), shop = Clip("shop", 30);
    Switch(true, true);
    sound->PlayMusic(home);
    // The cases share one fixture and one clock, so their times are counted from here.
    const double t0 = Time::time;
    RunUntil(t0 + 1.1);
    sound->PlayMusic(shop);
    RunUntil(t0 + 1.6);
    c.during(sound, home, shop);
    RunUntil(t0 + 5.0);
    ASSERT_NE(music->clip, nullptr);
    EXPECT_EQ(music->clip->name, c.endsOn);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(music->volume, 1.0f);
    // Zero plays means that the pending swap was cancelled before shop started; one means that the
    // repeated request did not start it twice.
    EXPECT_EQ(silent->PlayCount("shop"), c.shopPlays);
    // The next request after it compares with what plays now.
    sound->PlayMusic(home);
    // If shop is playing, this swap needs about two seconds, one for each fade, and so is over
    // well before the 8 s mark.
    RunUntil(t0 + 8.0);
    EXPECT_EQ(music->clip, home);
    EXPECT_EQ(music->volume, 1.0f);
    // The fade-out starts at 8.0 s and ends near 9.0 s. The clip is cleared only after that, so no
    // running fade touches the next case, and clearing the events resets the play counts.
    sound->StopMusic({});  // an empty, silent channel for the next case
    RunUntil(t0 + 9.1);
    music->clip = nullptr;
    sound->lastMusicClip = nullptr;
    silent->ClearEvents();
  }
}

TEST_F(SoundControllerTest, MusicOffKeepsTheClipForLaterAndAMissingClipFallsBackToTheDefault) {
  // With music off, PlayMusic only places a clip on the channel. The single play counted at the
  // end therefore comes from switching music on.
  Switch(true, false);
  AudioClipRef fallback = Clip("fallback", 30);
  sound->musicClipDefault = fallback;
  sound->PlayMusic("no_such_music");
  EXPECT_EQ(music->clip, fallback);
  EXPECT_FALSE(music->isPlaying());
  Switch(true, true);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_EQ(silent->PlayCount("fallback"), 1);
}

TEST_F(SoundControllerTest, MusicAskedForDuringTheSwitchOffFadeStaysSilent) {
  // A map starting within a second of the player switching music off.
  AudioClipRef home = Clip("home", 30), shop = Clip("shop", 30);
  Switch(true, true);
  sound->PlayMusic(home);
  RunUntil(1.1);
  Switch(true, false);
  RunUntil(1.5);
  // The switch-off fade began at 1.1 s and is still running. The request may replace the clip, but
  // must not start it or raise the volume.
  sound->PlayMusic(shop);
  RunUntil(3.0);
  EXPECT_FALSE(music->isPlaying());
  EXPECT_EQ(music->volume, 0.0f);
  EXPECT_EQ(music->clip, shop);
  // Shop is heard for the first time now, which the play count of one confirms.
  Switch(true, true);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_EQ(silent->PlayCount("shop"), 1);
}

TEST_F(SoundControllerTest, TheGameMusicIsFoundInTheSoundsFolder) {
  Switch(true, true);
  sound->PlayMusic("bgm_03");
  ASSERT_NE(music->clip, nullptr);
  EXPECT_EQ(music->clip->name, "bgm_03");
  EXPECT_EQ(silent->PlayCount("bgm_03"), 1);
}

TEST_F(SoundControllerTest, StopMusicCallsBackAfterTheFadeOrAtOnceWhenMusicIsOff) {
  int done = 0;
  // Without music there is no fade to wait for, so the callback runs before StopMusic returns.
  Switch(true, false);
  sound->StopMusic([&] { ++done; });
  EXPECT_EQ(done, 1);
  EXPECT_EQ(music->volume, 0.0f);

  Switch(true, true);
  music->clip = Clip("bgm", 30);
  // The channel was still empty when music was switched on, so the music has to be started
  // explicitly once the clip is there.
  sound->StartMusic();
  // The clock has not moved yet, so the fade ends near 1.0 s: the count is still 1 at 0.9 s and
  // becomes 2 by 1.05 s.
  sound->StopMusic([&] { ++done; });
  RunUntil(0.9);
  EXPECT_EQ(done, 1);
  RunUntil(1.05);
  EXPECT_EQ(done, 2);
  EXPECT_FALSE(music->isPlaying());
}

TEST_F(SoundControllerTest, AutoItemPlaysItsOwnSourceWhenEnabledWhileEffectsAreOn) {
  for (bool effectsOn : {true, false}) {
    SCOPED_TRACE(effectsOn);
    // Music is off in both rounds, and each round has its own clip name, so the counts cannot mix.
    Switch(effectsOn, false);
    GameObject* go = engine.CreateObject(effectsOn ? "on" : "off", nullptr, false);
    go->AddComponent<SoundAutoItem>();  // before its source: plays once the source is up
    go->AddComponent<AudioSource>()->clip = Clip(effectsOn ? "autoOn" : "autoOff", 1);
    go->SetActive(true);
    Frames();
    EXPECT_EQ(silent->PlayCount(effectsOn ? "autoOn" : "autoOff"), effectsOn ? 1 : 0);
    // Enabling the object again must play the source again, so the count goes from 1 to 2; with
    // effects off it stays at 0.
    go->SetActive(false);
    go->SetActive(true);
    Frames();
    EXPECT_EQ(silent->PlayCount(effectsOn ? "autoOn" : "autoOff"), effectsOn ? 2 : 0);
  }
}

}  // namespace
}  // namespace sf::test
