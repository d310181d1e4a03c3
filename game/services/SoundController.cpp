#include "game/services/SoundController.h"

#include <algorithm>
#include <utility>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Instantiate.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "game/core/GameData.h"
#include "game/services/SoundItem.h"

namespace sf {

REGISTER_COMPONENT(SoundController, FIELD(musicSource), FIELD(musicClipDefault), FIELD(soundItemPrefab),
                   FIELD(numSoundInit, Between(0, 64)), FIELD(audios));

namespace {
constexpr float kFadeSeconds = 1.0f;
}

void SoundController::Awake() {
  if (!KeepFirst()) return;
  settingsChanged = GameData::soundSettingChanged.Connect([this] { SettingSound(); });
  audioCaches.clear();
  DontDestroyOnLoad(gameObject());
  if (!musicSource) {
    AudioSource* channel = gameObject()->AddComponent<AudioSource>();
    channel->isMusic = true;
    musicSource = channel;
  }
  soundItems.clear();
  for (int i = 0; i < numSoundInit; ++i) MakeSoundItem();
}

// ---- clips and players -------------------------------------------------------------------

AudioClipRef SoundController::GetAudioByName(std::string_view name) {
  auto named = [name](const AudioClipRef& c) { return c && c->name == name; };
  if (auto it = std::find_if(audios.begin(), audios.end(), named); it != audios.end()) return *it;
  if (auto it = std::find_if(audioCaches.begin(), audioCaches.end(), named); it != audioCaches.end()) return *it;
  AudioClipRef loaded = AudioClip::Load(std::string(PATH) + std::string(name));
  if (!loaded) return nullptr;
  // The cache lookup compares this name, so it must equal the requested one or the next request
  // would load the clip again. Failed loads are not cached and are tried again each time.
  loaded->name = std::string(name);
  audioCaches.push_back(loaded);
  return loaded;
}

void SoundController::ClearAudioCache() { audioCaches.clear(); }

SoundItem* SoundController::MakeSoundItem() {
  GameObject* made = soundItemPrefab ? Instantiate(soundItemPrefab, gameObject()) : nullptr;
  if (!made) {
    // Without a template a bare player does the same job.
    made = Engine::Current().CreateObject("SoundItem", gameObject(), false);
    made->AddComponent<AudioSource>();
    made->AddComponent<SoundItem>();
  }
  // Inactive means free, so a new player must start inactive for GetSoundItem to find it later.
  made->SetActive(false);
  SoundItem* item = made->GetComponent<SoundItem>();
  if (!item) {
    Destroy(made);
    return nullptr;
  }
  soundItems.push_back(item);
  return item;
}

SoundItem* SoundController::GetSoundItem() {
  // References to destroyed players read empty and are skipped; the list itself never shrinks
  // here.
  for (const Ref<SoundItem>& item : soundItems)
    if (item && !item->gameObject()->activeSelf()) return item.Get();
  return MakeSoundItem();
}

// ---- effects -------------------------------------------------------------------------------

SoundItem* SoundController::PlaySound(std::string_view soundName) {
  if (!isSoundOn) return nullptr;
  return PlaySound(GetAudioByName(soundName));
}

SoundItem* SoundController::PlaySound(const AudioClipRef& clip) {
  // Callers may come here directly with a clip, so the switch is checked again; a null clip covers
  // a failed name lookup.
  if (!isSoundOn || !clip) return nullptr;
  SoundItem* item = GetSoundItem();
  if (item) item->PlayAudio(clip);
  return item;
}

SoundItem* SoundController::PlaySound3D(std::string_view soundName, glm::vec3 position) {
  if (!isSoundOn) return nullptr;
  return PlaySound3D(GetAudioByName(soundName), position);
}

SoundItem* SoundController::PlaySound3D(const AudioClipRef& clip, glm::vec3 position) {
  if (!isSoundOn || !clip) return nullptr;
  SoundItem* item = GetSoundItem();
  if (item) item->PlayAudio3D(clip, position);
  return item;
}

// ---- music ---------------------------------------------------------------------------------

void SoundController::KillFades() {
  Tween::KillAll(gameObject());
  LandSwap();
}

// Taking the clip out with exchange makes a second call do nothing. Going from A to B remembers A;
// going on to C still remembers A; returning to A clears the memory, so the next change can set a
// new one.
void SoundController::LandSwap() {
  AudioClipRef clip = std::exchange(musicClipNext, nullptr);
  AudioSource* channel = musicSource.Get();
  if (!clip || !channel) return;
  if (!lastMusicClip) lastMusicClip = channel->clip;
  else if (lastMusicClip == clip) lastMusicClip = nullptr;
  channel->clip = std::move(clip);
}

void SoundController::StartMusic() {
  AudioSource* channel = musicSource.Get();
  if (!channel) return;
  // A fade still running (a fade-out switched back on) would fight this one.
  KillFades();
  channel->loop = true;
  channel->volume = 0.0f;
  // With music off the channel stays silent but keeps its clip, ready for the next StartMusic.
  if (!isMusicOn) return;
  channel->Play();
  // The fade holds a Ref rather than a raw pointer, so it does nothing if the source is destroyed
  // midway.
  Ref<AudioSource> target = channel;
  Tween::Value(gameObject(), 0.0f, 1.0f, kFadeSeconds, [target](float v) {
    if (target) target->volume = v;
  }).OnComplete([target] {
    if (target) target->volume = 1.0f;
  });
}

void SoundController::StopMusic(std::function<void()> onStopDone) {
  // A pending swap lands first, so a later StartMusic plays the newly requested clip, not the old
  // one.
  KillFades();
  FadeOut(std::move(onStopDone));
}

// Leaves musicClipNext alone, unlike StopMusic. PlayMusic relies on this, since the next clip must
// wait until the old one has faded.
void SoundController::FadeOut(std::function<void()> onStopDone) {
  AudioSource* channel = musicSource.Get();
  if (!channel) {
    if (onStopDone) onStopDone();
    return;
  }
  Tween::KillAll(gameObject());
  // Music just switched off still fades out what is audible.
  if (!isMusicOn && !channel->isPlaying()) {
    channel->volume = 0.0f;
    if (onStopDone) onStopDone();
    return;
  }
  Ref<AudioSource> target = channel;
  // Starts from the current volume, so a fade-in interrupted at 0.4 goes from 0.4 to 0 without a
  // jump, still over the full second.
  Tween::Value(gameObject(), channel->volume, 0.0f, kFadeSeconds, [target](float v) {
    if (target) target->volume = v;
  }).OnComplete([target, done = std::move(onStopDone)] {
    if (target) {
      target->volume = 0.0f;
      target->Stop();
    }
    // Must come after Stop: during a swap this callback starts the new clip, which a later Stop
    // would silence.
    if (done) done();
  });
}

void SoundController::PlayMusic(std::string_view musicName) { PlayMusic(GetAudioByName(musicName)); }

void SoundController::PlayMusic(const AudioClipRef& requested) {
  AudioSource* channel = musicSource.Get();
  if (!channel) return;
  // This copy matters: PlayMusicLast passes lastMusicClip by reference, and LandSwap may clear
  // that field before the clip is used below.
  AudioClipRef clip = requested ? requested : musicClipDefault;
  if (!clip) return;
  if (!isMusicOn) {
    // Kept on the channel; it starts when music is switched on. A fade-out still
    // running from the switch-off is cut short, or the old music would go on playing.
    Tween::KillAll(gameObject());
    // Without this, the next StartMusic would land the abandoned swap over the clip set here.
    musicClipNext = nullptr;
    channel->volume = 0.0f;
    channel->Stop();
    channel->clip = clip;
    return;
  }
  // With nothing to fade out, the first clip starts directly and lastMusicClip is left as it is.
  if (!channel->clip) {
    Tween::KillAll(gameObject());
    musicClipNext = nullptr;
    channel->clip = clip;
    StartMusic();
    return;
  }
  // During a swap the channel still holds the clip fading out: compare with where the
  // swap is heading, or asking for the old clip again would end on the new one.
  if ((musicClipNext ? musicClipNext : channel->clip) == clip) return;
  KillFades();  // a swap under way counts as done: its clip lands, unplayed
  // Set only after KillFades, which would otherwise land this clip at once. If C is requested
  // while A fades to B, B lands first and A is remembered, then C becomes the target.
  musicClipNext = clip;
  FadeOut([this] {
    LandSwap();
    StartMusic();
  });
}

void SoundController::PlayMusicLast() {
  if (lastMusicClip) PlayMusic(lastMusicClip);
}

// ---- settings ------------------------------------------------------------------------------

void SoundController::SettingSound() {
  // The profile stores "off" switches, hence the negation. Both flags are set before the music
  // calls because StartMusic and FadeOut read isMusicOn.
  isSoundOn = !GameData::userData.isOffSound;
  isMusicOn = !GameData::userData.isOffMusic;
  if (!isMusicOn) StopMusic({});
  else StartMusic();
}

}  // namespace sf
