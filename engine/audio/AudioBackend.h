#pragma once
// AudioBackend: where sound goes. One backend is installed at a time (see Audio.h):
// SDL2_mixer on a machine that can play sound, a silent recorder for headless runs and
// tests. Sources talk to it through voices: one voice is one start of one clip.

#include <cstdint>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace sf {

// Names one playing (or finished) start of a clip; 0 is no voice. Numbers are never
// reused within a run, even across backends.
using VoiceId = uint64_t;

// How a voice sounds. gain and pan are what the source computed (volume, distance);
// the master volume and mute are applied by the backend on top.
struct VoiceMix {
  float gain = 1.0f;  // 0..1
  float pan = 0.0f;   // -1 (left) .. 1 (right)
};

class AudioBackend {
public:
  virtual ~AudioBackend() = default;
  virtual std::string_view name() const = 0;

  // ---- voices --------------------------------------------------------------------------
  // Starts the clip (the whole clip once, or looping until stopped). A music voice
  // plays on the one music channel and replaces the music playing there. Returns 0
  // when the clip cannot be played.
  virtual VoiceId Play(const AudioClipRef& clip, bool loop, bool music, VoiceMix mix) = 0;
  // Stopping a finished or unknown voice does nothing.
  virtual void Stop(VoiceId voice) = 0;
  virtual void SetMix(VoiceId voice, VoiceMix mix) = 0;
  // True from Play until the clip ends (never, when looping) or the voice is stopped.
  virtual bool IsPlaying(VoiceId voice) const = 0;
  virtual void StopAll() = 0;

  // ---- the whole output ----------------------------------------------------------------
  virtual void SetMasterVolume(float volume) = 0;  // 0..1
  virtual void SetMuted(bool muted) = 0;           // silence without stopping anything
};

// Hands out voice numbers for every backend of the run.
VoiceId NextVoiceId();

}  // namespace sf
