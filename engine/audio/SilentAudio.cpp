/*
 * Plays nothing but keeps the books as if it did: voices holds the state of each start, and log
 * the Play and Stop events in order. Whether a voice still plays is worked out from Time::time and
 * the clip's length, so a clip that runs out ends without an event.
 */
#include "engine/audio/SilentAudio.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace sf {

VoiceId SilentAudio::Play(const AudioClipRef& clip, bool loop, bool music, VoiceMix mix) {
  if (!clip) return 0;
  // Stopped before the new voice is recorded, so the log shows the old music's Stop ahead of the
  // Play that replaces it.
  if (music && currentMusic != 0) Stop(currentMusic);
  // Finished voices stay available to Find until the map is this full; after the sweep they count
  // as unknown.
  if (voices.size() >= kVoicesBeforeSweep) ForgetFinished();
  const VoiceId id = NextVoiceId();
  Voice& voice = voices[id];
  voice.clip = clip;
  voice.loop = loop;
  voice.music = music;
  voice.mix = mix;
  voice.startTime = Time::time;
  if (music) currentMusic = id;
  Record(EventKind::Play, id, voice);
  return id;
}

void SilentAudio::Stop(VoiceId id) {
  auto it = voices.find(id);
  if (it == voices.end()) return;
  Voice& voice = it->second;
  // Asked before isStopped is set, which would make the answer false. A voice that had already run
  // out gets no Stop event.
  const bool wasPlaying = IsPlaying(id);
  voice.isStopped = true;
  if (id == currentMusic) currentMusic = 0;
  if (wasPlaying) Record(EventKind::Stop, id, voice);
}

void SilentAudio::SetMix(VoiceId id, VoiceMix mix) {
  if (auto it = voices.find(id); it != voices.end()) it->second.mix = mix;
}

bool SilentAudio::IsPlaying(VoiceId id) const {
  auto it = voices.find(id);
  if (it == voices.end()) return false;
  const Voice& voice = it->second;
  if (voice.isStopped) return false;
  // A 2-second clip started at time 10 plays until Time::time reaches 12.
  return voice.loop || Time::time - voice.startTime < voice.clip->length();
}

void SilentAudio::StopAll() {
  // Stop marks a voice without erasing it, so the loop over the map stays valid.
  for (auto& [id, voice] : voices)
    if (IsPlaying(id)) Stop(id);
}

std::vector<SilentAudio::Event> SilentAudio::Plays() const {
  std::vector<Event> out;
  std::copy_if(log.begin(), log.end(), std::back_inserter(out),
               [](const Event& e) { return e.kind == EventKind::Play; });
  return out;
}

std::vector<SilentAudio::Event> SilentAudio::Stops() const {
  std::vector<Event> out;
  std::copy_if(log.begin(), log.end(), std::back_inserter(out),
               [](const Event& e) { return e.kind == EventKind::Stop; });
  return out;
}

int SilentAudio::PlayCount(std::string_view clipName) const {
  return int(std::count_if(log.begin(), log.end(), [&](const Event& e) {
    return e.kind == EventKind::Play && e.clip == clipName;
  }));
}

const SilentAudio::Voice* SilentAudio::Find(VoiceId id) const {
  auto it = voices.find(id);
  return it == voices.end() ? nullptr : &it->second;
}

void SilentAudio::ForgetFinished() {
  std::erase_if(voices, [this](const auto& entry) { return !IsPlaying(entry.first); });
}

void SilentAudio::Record(EventKind kind, VoiceId id, const Voice& voice) {
  // At the limit the older half goes in one move: of 1000 events 501 are dropped and 499 stay, and
  // PlayCount no longer sees the dropped ones.
  if (log.size() >= eventLimit) log.erase(log.begin(), log.begin() + std::ptrdiff_t(log.size() / 2 + 1));
  log.push_back(Event{kind, id, voice.clip->name, voice.loop, voice.music, voice.mix.gain, Time::time});
}

}  // namespace sf
