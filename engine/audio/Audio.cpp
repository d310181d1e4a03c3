/*
 * Keeps one process-wide backend and the volume and mute chosen for it. Backends are installed
 * through Use, so a new one receives the stored settings before anything plays on it. After
 * Shutdown the settings remain, and the next call that needs a backend installs a silent recorder.
 */
#include "engine/audio/Audio.h"

#include <algorithm>
#include <atomic>

#include "engine/audio/SdlAudio.h"

namespace sf {

namespace {
struct AudioState {
  std::unique_ptr<AudioBackend> backend;
  float volume = 1.0f;
  bool muted = false;
};

AudioState& State() {
  static AudioState state;
  return state;
}

std::atomic<VoiceId> lastVoice{0};
}  // namespace

// Incrementing before returning makes the first voice 1, which leaves 0 free to mean no voice.
VoiceId NextVoiceId() { return ++lastVoice; }

AudioBackend& Audio::Backend() {
  AudioState& s = State();
  if (!s.backend) Use(std::make_unique<SilentAudio>());
  return *s.backend;
}

SilentAudio& Audio::UseSilent() {
  auto silent = std::make_unique<SilentAudio>();
  // Taken before the move: ownership passes to the state but the object stays where it is, so the
  // reference holds until the backend is replaced or shut down.
  SilentAudio& ref = *silent;
  Use(std::move(silent));
  return ref;
}

bool Audio::UseDevice(std::string* error) {
  Shutdown();  // one device at a time: close ours before opening it again
  auto device = SdlAudio::Open(nullptr, error);
  if (!device) {
    UseSilent();
    return false;
  }
  Use(std::move(device));
  return true;
}

void Audio::Use(std::unique_ptr<AudioBackend> backend) {
  AudioState& s = State();
  // Close the old device before the new one opens its channels.
  if (s.backend) s.backend->StopAll();
  s.backend.reset();
  s.backend = std::move(backend);
  if (s.backend) {
    s.backend->SetMasterVolume(s.volume);
    s.backend->SetMuted(s.muted);
  }
}

void Audio::Shutdown() {
  AudioState& s = State();
  if (s.backend) s.backend->StopAll();
  s.backend.reset();
}

void Audio::SetMasterVolume(float volume) {
  State().volume = std::clamp(volume, 0.0f, 1.0f);
  Backend().SetMasterVolume(State().volume);
}

float Audio::masterVolume() { return State().volume; }

void Audio::SetMuted(bool muted) {
  State().muted = muted;
  Backend().SetMuted(muted);
}

bool Audio::isMuted() { return State().muted; }

void Audio::StopAll() { Backend().StopAll(); }

}  // namespace sf
