/*
 * Plays one clip at a time through the installed backend and keeps its voice matched to the
 * source's fields. Play stores the voice number and the mix it started with, then registers with
 * AudioSystem, whose Step calls ApplyMix. That compares a fresh ComputeMix with sentMix and sends
 * only a change. Stop zeroes the voice, which also makes AudioSystem drop the source.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "engine/assets/ComponentRegistry.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace sf {

REGISTER_COMPONENT(AudioSource, FIELD(clip), FIELD(loop), FIELD(volume, Between(0, 1)),
                   FIELD(spatialBlend, Between(0, 1)), FIELD(minDistance, Between(0, 10000)),
                   FIELD(maxDistance, Between(0, 10000)), FIELD(isMusic));

void AudioSource::Play() {
  if (!clip) return;
  if (!isActiveAndEnabled()) {
    Log::Debug("{}: cannot play {} while the source is disabled or inactive", name(), clip->name);
    return;
  }
  Stop();
  sentMix = ComputeMix();
  currentVoice = Audio::Backend().Play(clip, loop, isMusic, sentMix);
  if (currentVoice != 0) Engine::Current().System<AudioSystem>().AddPlaying(this);
}

void AudioSource::Stop() {
  if (currentVoice != 0) Audio::Backend().Stop(currentVoice);
  currentVoice = 0;
}

bool AudioSource::isPlaying() const { return currentVoice != 0 && Audio::Backend().IsPlaying(currentVoice); }

VoiceMix AudioSource::ComputeMix() const {
  VoiceMix mix;
  const float base = std::clamp(volume, 0.0f, 1.0f);
  // Music is not positional, whatever spatialBlend says.
  const float blend = isMusic ? 0.0f : std::clamp(spatialBlend, 0.0f, 1.0f);
  AudioSystem* audio = blend > 0.0f ? Engine::Current().FindSystem<AudioSystem>() : nullptr;
  const AudioListener* listener = audio ? audio->listener() : nullptr;
  if (!listener) {
    mix.gain = base;
    return mix;
  }

  const glm::vec3 offset = transform()->position() - listener->transform()->position();
  const float distance = glm::length(offset);
  const float near = std::max(0.0f, minDistance);
  // Keeps the falloff from being empty or reversed when maxDistance is not above minDistance.
  const float far = std::max(near + 1e-3f, maxDistance);
  // With distances 5 and 40, a source at 22.5 is halfway: 1 - 17.5 / 35 = 0.5.
  float gain3D = 1.0f;
  if (distance >= far) gain3D = 0.0f;
  else if (distance > near) gain3D = 1.0f - (distance - near) / (far - near);
  // A source on top of the listener has no direction, so it stays centred and the division by a
  // near-zero distance is avoided.
  const float side = distance > 1e-4f ? glm::dot(offset / distance, listener->transform()->right()) : 0.0f;

  mix.gain = base * ((1.0f - blend) + blend * gain3D);
  mix.pan = std::clamp(blend * side, -1.0f, 1.0f);
  return mix;
}

void AudioSource::ApplyMix() {
  if (currentVoice == 0) return;
  const VoiceMix mix = ComputeMix();
  if (mix.gain == sentMix.gain && mix.pan == sentMix.pan) return;
  sentMix = mix;
  Audio::Backend().SetMix(currentVoice, mix);
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

}  // namespace sf
