#pragma once
// SilentAudio: the backend of headless runs and tests. It plays nothing and writes down
// everything it was asked to do. A voice "plays" for its clip's length in game time
// (Time::time), so code that waits for a sound to end behaves as with real sound.

#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace sf {

class SilentAudio : public AudioBackend {
public:
  enum class EventKind { Play, Stop };

  // One request, in the order they came.
  struct Event {
    EventKind kind = EventKind::Play;
    VoiceId voice = 0;
    std::string clip;    // the clip's name when the voice started
    bool loop = false;
    bool music = false;  // on the music channel
    float gain = 1.0f;   // the voice's gain when it started (Play) or was stopped (Stop)
    double time = 0.0;   // game seconds
  };

  // The state of one voice now.
  struct Voice {
    AudioClipRef clip;
    bool loop = false;
    bool music = false;
    VoiceMix mix;
    double startTime = 0.0;  // game seconds
    bool isStopped = false;
  };

  std::string_view name() const override { return "silent"; }

  VoiceId Play(const AudioClipRef& clip, bool loop, bool music, VoiceMix mix) override;
  void Stop(VoiceId voice) override;
  void SetMix(VoiceId voice, VoiceMix mix) override;
  bool IsPlaying(VoiceId voice) const override;
  void StopAll() override;
  void SetMasterVolume(float volume) override { masterVolume = volume; }
  void SetMuted(bool value) override { muted = value; }

  // ---- what was asked ------------------------------------------------------------------
  const std::vector<Event>& events() const { return log; }
  std::vector<Event> Plays() const;
  std::vector<Event> Stops() const;
  // Starts of the clip of this name.
  int PlayCount(std::string_view clipName) const;
  // The voice as it is now, or nullptr for a number it does not know (never handed out
  // here, or finished and forgotten after many later voices).
  const Voice* Find(VoiceId voice) const;
  // The music voice started last, or 0.
  VoiceId musicVoice() const { return currentMusic; }
  void ClearEvents() { log.clear(); }

  // A long headless run keeps only the latest requests and forgets finished voices.
  size_t eventLimit = 20000;  // events kept, > 0

  float masterVolume = 1.0f;
  bool muted = false;

private:
  void Record(EventKind kind, VoiceId id, const Voice& voice);
  void ForgetFinished();
  static constexpr size_t kVoicesBeforeSweep = 512;

  std::map<VoiceId, Voice> voices;
  std::vector<Event> log;
  VoiceId currentMusic = 0;
};

}  // namespace sf
