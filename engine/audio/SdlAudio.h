#pragma once
// SdlAudio: sound through SDL2_mixer. Every clip is converted once to the device's format
// (kept while the clip lives); effects play on a pool of mixer channels that grows when
// all are busy, music on one reserved channel.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace sf {

class SdlAudio : public AudioBackend {
public:
  // Opens the device with the named SDL audio driver (nullptr: SDL's choice or the
  // SDL_AUDIODRIVER variable). When that fails, as on a machine without a sound card,
  // it tries again with the "dummy" driver. Empty, with the reason in error (when
  // given), if that fails too or a device is already open.
  static std::unique_ptr<SdlAudio> Open(const char* driver = nullptr, std::string* error = nullptr);
  ~SdlAudio() override;

  std::string_view name() const override { return "sdl"; }
  // The SDL driver in use ("pulseaudio", "alsa", "dummy", ...).
  const std::string& driver() const { return driverName; }

  VoiceId Play(const AudioClipRef& clip, bool loop, bool music, VoiceMix mix) override;
  void Stop(VoiceId voice) override;
  void SetMix(VoiceId voice, VoiceMix mix) override;
  bool IsPlaying(VoiceId voice) const override;
  void StopAll() override;
  void SetMasterVolume(float volume) override;
  void SetMuted(bool muted) override;

  // Mixer channels for effects (grows on demand up to kMaxEffectChannels).
  int effectChannels() const { return int(channels.size()) - 1; }
  static constexpr int kMaxEffectChannels = 255;

private:
  SdlAudio() = default;

  struct Channel {
    VoiceId voice = 0;
    AudioClipRef clip;  // held while the channel may still play it
  };
  struct Converted {
    std::weak_ptr<AudioClip> clip;
    Mix_Chunk* chunk = nullptr;
  };

  Mix_Chunk* ChunkFor(const AudioClipRef& clip);
  void FreeUnusedChunks();
  int ChannelOf(VoiceId voice) const;  // -1 when the voice is not on a channel now
  void ApplyMix(int channel, VoiceMix mix);
  void ApplyMaster();

  std::string driverName;
  std::vector<Channel> channels;  // [0] is the music channel
  std::unordered_map<uint64_t, Converted> chunks;  // by clip serial
  float masterVolume = 1.0f;
  bool isMuted = false;
};

}  // namespace sf
