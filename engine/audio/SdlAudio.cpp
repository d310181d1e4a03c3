/*
 * Puts sound out through SDL2_mixer, one voice per mixer channel. Open takes the device and sizes
 * the mixer's channels and the channels vector alike; the two must stay the same size. Play gets a
 * converted chunk from ChunkFor, starts it and writes a fresh voice number into the channel's
 * slot. Stop, SetMix and IsPlaying find the slot by that number, so a voice whose channel was
 * reused is no longer found.
 */
#include "engine/audio/SdlAudio.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/core/Log.h"

namespace sf {

namespace {
constexpr int kMusicChannel = 0;
constexpr int kFirstEffectChannels = 16;
bool isDeviceOpen = false;

// Opens the mixer with one driver (nullptr: SDL's own choice); false with the reason.
bool TryOpen(const char* driver, std::string& why) {
  // The override priority outranks the SDL_AUDIODRIVER variable for this attempt; the reset below
  // lets a later open choose freely again.
  if (driver) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
  bool ok = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  if (!ok) {
    why = SDL_GetError();
  } else if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    why = Mix_GetError();
    // SDL counts subsystem starts, so the one made above is given back before another driver is
    // tried.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    ok = false;
  }
  if (driver) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  return ok;
}

// MIX_MAX_VOLUME is 128, so a gain of 0.5 gives 64.
int Volume128(float gain) { return int(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
}  // namespace

std::unique_ptr<SdlAudio> SdlAudio::Open(const char* driver, std::string* error) {
  if (isDeviceOpen) {
    if (error) *error = "the sound device is already open";
    return nullptr;
  }
  std::string why;
  if (!TryOpen(driver, why)) {
    Log::Info("sound device did not open ({}); playing through the dummy driver", why);
    std::string dummyWhy;
    if (!TryOpen("dummy", dummyWhy)) {
      const std::string message = "no sound output: " + why + "; dummy driver: " + dummyWhy;
      Log::Warning("{}", message);
      if (error) *error = message;
      return nullptr;
    }
  }
  isDeviceOpen = true;

  std::unique_ptr<SdlAudio> audio(new SdlAudio());
  const char* current = SDL_GetCurrentAudioDriver();
  audio->driverName = current ? current : "";
  Mix_AllocateChannels(1 + kFirstEffectChannels);
  // Keeps channel 0 out of the mixer's search for a free channel, so effects started with -1 do
  // not land on the music channel.
  Mix_ReserveChannels(1);
  audio->channels.resize(1 + kFirstEffectChannels);
  audio->ApplyMaster();
  Log::Info("sound through SDL2_mixer, driver {}", audio->driverName);
  return audio;
}

SdlAudio::~SdlAudio() {
  // Channels are halted before their chunks are freed, and the chunks are freed while the mixer is
  // still open.
  Mix_HaltChannel(-1);
  channels.clear();
  for (auto& [serial, converted] : chunks) Mix_FreeChunk(converted.chunk);
  chunks.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  isDeviceOpen = false;
}

Mix_Chunk* SdlAudio::ChunkFor(const AudioClipRef& clip) {
  if (auto it = chunks.find(clip->serial()); it != chunks.end()) return it->second.chunk;
  // Reached only when a clip has no chunk yet, so repeated plays skip the sweep.
  FreeUnusedChunks();
  const std::vector<uint8_t> bytes = WavFile::Encode(clip->sound());
  // The mixer converts the file to the device format into a buffer of its own.
  Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1);
  if (!chunk) {
    Log::Warning("{}: the mixer cannot take this sound: {}", clip->name, Mix_GetError());
    return nullptr;
  }
  // The key is the serial because a later clip could reuse a dead clip's address. The weak
  // reference lets the clip die, which marks the chunk for the next sweep.
  chunks[clip->serial()] = Converted{clip, chunk};
  return chunk;
}

void SdlAudio::FreeUnusedChunks() {
  // A clip nobody holds any more is on no channel either (channels hold their clip).
  for (auto it = chunks.begin(); it != chunks.end();) {
    if (it->second.clip.expired()) {
      Mix_FreeChunk(it->second.chunk);
      it = chunks.erase(it);
    } else {
      ++it;
    }
  }
}

VoiceId SdlAudio::Play(const AudioClipRef& clip, bool loop, bool music, VoiceMix mix) {
  if (!clip || clip->sound().samples.empty()) return 0;
  Mix_Chunk* chunk = ChunkFor(clip);
  if (!chunk) return 0;
  const int loops = loop ? -1 : 0;

  int channel = -1;
  if (music) {
    Mix_HaltChannel(kMusicChannel);
    channel = Mix_PlayChannel(kMusicChannel, chunk, loops);
  } else {
    channel = Mix_PlayChannel(-1, chunk, loops);
    // With every channel busy the pool doubles, from 16 to 32, 64, 128 and then 255; at that size
    // a further effect gets no voice.
    if (channel < 0 && effectChannels() < kMaxEffectChannels) {
      const int grown = std::min(kMaxEffectChannels, effectChannels() * 2);
      Mix_AllocateChannels(1 + grown);
      channels.resize(size_t(1 + grown));
      channel = Mix_PlayChannel(-1, chunk, loops);
    }
  }
  if (channel < 0 || channel >= int(channels.size())) {
    Log::Warning("{}: no mixer channel to play on: {}", clip->name, Mix_GetError());
    return 0;
  }
  const VoiceId id = NextVoiceId();
  // Overwriting the slot also lets go of the clip held for the channel's previous voice.
  channels[size_t(channel)] = Channel{id, clip};
  ApplyMix(channel, mix);
  return id;
}

int SdlAudio::ChannelOf(VoiceId voice) const {
  if (voice == 0) return -1;
  for (size_t i = 0; i < channels.size(); ++i)
    if (channels[i].voice == voice) return int(i);
  return -1;
}

void SdlAudio::Stop(VoiceId voice) {
  const int channel = ChannelOf(voice);
  if (channel < 0) return;
  Mix_HaltChannel(channel);
  // Only the number is cleared, so ChannelOf stops finding the voice; the clip stays held until
  // the slot is reused.
  channels[size_t(channel)].voice = 0;
}

void SdlAudio::SetMix(VoiceId voice, VoiceMix mix) {
  const int channel = ChannelOf(voice);
  if (channel >= 0) ApplyMix(channel, mix);
}

bool SdlAudio::IsPlaying(VoiceId voice) const {
  const int channel = ChannelOf(voice);
  // A voice that ended by itself keeps its number in the slot, so the mixer has to be asked too.
  return channel >= 0 && Mix_Playing(channel) != 0;
}

void SdlAudio::StopAll() {
  Mix_HaltChannel(-1);
  for (Channel& c : channels) c.voice = 0;
}

void SdlAudio::ApplyMix(int channel, VoiceMix mix) {
  Mix_Volume(channel, Volume128(mix.gain));
  // Balance panning: the near side stays at full level, the far side fades out.
  const float pan = std::clamp(mix.pan, -1.0f, 1.0f);
  // A pan of 0.5 gives left 128 and right 255; 0 leaves both at 255.
  const auto left = uint8_t(std::lround(255.0f * std::min(1.0f, 1.0f - pan)));
  const auto right = uint8_t(std::lround(255.0f * std::min(1.0f, 1.0f + pan)));
  Mix_SetPanning(channel, left, right);
}

void SdlAudio::SetMasterVolume(float volume) {
  masterVolume = std::clamp(volume, 0.0f, 1.0f);
  ApplyMaster();
}

void SdlAudio::SetMuted(bool muted) {
  isMuted = muted;
  ApplyMaster();
}

// Muting leaves masterVolume alone, so unmuting brings back the level set last, even one set while
// muted.
void SdlAudio::ApplyMaster() { Mix_MasterVolume(isMuted ? 0 : Volume128(masterVolume)); }

}  // namespace sf
