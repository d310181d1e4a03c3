#pragma once
// SoundController: the one long-lived sound controller. Music plays on one channel with
// one-second fades; short effects play on a growing set of reusable one-shot players.
// Clips are found by name: first among the clips set in the scene, then among those
// loaded earlier, then in the resource folder "Sounds/". It lives in the boot scene and
// survives scene changes.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/assets/Template.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Hook.h"
#include "engine/core/Ref.h"
#include "game/core/Singleton.h"

namespace sf {

class AudioSource;
class SoundItem;

class SoundController : public LiveInstance<SoundController> {
public:
  SF_COMPONENT(SoundController)

  static constexpr std::string_view PATH = "Sounds/";  // resource folder of clips by name

  Ref<AudioSource> musicSource;     // the music channel
  AudioClipRef musicClipDefault;    // played when a requested music clip is missing
  TemplateRef soundItemPrefab;      // template of a one-shot player
  int numSoundInit = 5;             // [Limit: 0..64] players made on waking
  std::vector<AudioClipRef> audios;       // clips set in the scene, looked up first
  std::vector<AudioClipRef> audioCaches;  // clips loaded by name, named as requested
  std::vector<Ref<SoundItem>> soundItems; // the one-shot players
  AudioClipRef lastMusicClip;       // the music to go back to (PlayMusicLast)
  AudioClipRef musicClipNext;       // the clip a running swap fades over to, or empty
  bool isSoundOn = true;
  bool isMusicOn = true;

  // ---- music ---------------------------------------------------------------------------
  // Another clip fades the channel out, swaps and fades in; asking for the clip playing,
  // or for the one a running swap is heading to, changes nothing.
  void PlayMusic(std::string_view musicName);
  void PlayMusic(const AudioClipRef& clip);
  void PlayMusicLast();
  // Fades out over a second and stops the channel, then calls onStopDone (may be empty).
  void StopMusic(std::function<void()> onStopDone);
  // Plays the channel's clip from the start with a one-second fade-in (music on only).
  void StartMusic();

  // ---- effects (each returns the player used, or nullptr) ------------------------------
  SoundItem* PlaySound(std::string_view soundName);
  SoundItem* PlaySound(const AudioClipRef& clip);
  SoundItem* PlaySound3D(std::string_view soundName, glm::vec3 position);
  SoundItem* PlaySound3D(const AudioClipRef& clip, glm::vec3 position);

  // ---- clips and players ---------------------------------------------------------------
  AudioClipRef GetAudioByName(std::string_view name);
  void ClearAudioCache();
  // A free player, made from the template when every one is busy.
  SoundItem* GetSoundItem();

  // ---- settings ------------------------------------------------------------------------
  // Applies the profile's isOffSound / isOffMusic switches (also whenever GameData
  // changes one).
  void SettingSound();

  void Awake() override;

private:
  SoundItem* MakeSoundItem();
  // Cancels running fades; a swap cut short lands on its clip at once (unplayed).
  void KillFades();
  // Puts the swap's clip on the channel and notes the music to go back to.
  void LandSwap();
  // Lowers the volume to 0 over a second, stops the channel, then calls onStopDone.
  void FadeOut(std::function<void()> onStopDone);

  HookConnection settingsChanged;  // GameData::soundSettingChanged while the controller lives
};

}  // namespace sf
