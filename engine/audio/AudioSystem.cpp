/*
 * Tracks listeners and started sources through Refs, and sweeps out those that test false before
 * using the rest.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"

namespace sf {

AudioListener* AudioSystem::listener() {
  std::erase_if(listeners, [](const Ref<AudioListener>& r) { return !r; });
  return listeners.empty() ? nullptr : listeners.back().Get();
}

void AudioSystem::AddListener(AudioListener* l) {
  // Removing first keeps the entry unique and moves a listener that is added again to the back,
  // where listener() looks.
  std::erase(listeners, Ref<AudioListener>(l));
  listeners.emplace_back(l);
}

void AudioSystem::RemoveListener(AudioListener* l) { std::erase(listeners, Ref<AudioListener>(l)); }

void AudioSystem::AddPlaying(AudioSource* source) {
  if (std::find(playing.begin(), playing.end(), Ref<AudioSource>(source)) == playing.end())
    playing.emplace_back(source);
}

void AudioSystem::Step(float /*seconds*/) {
  std::erase_if(playing, [](const Ref<AudioSource>& s) { return !s || s->voice() == 0; });
  // Each step recomputes the mix, but ApplyMix reaches the backend only when it changed.
  for (const Ref<AudioSource>& s : playing)
    if (s && s->isActiveAndEnabled()) s->ApplyMix();
}

}  // namespace sf
