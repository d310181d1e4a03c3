#pragma once
// SoundItem: one reusable one-shot effect player of the sound controller. It is free
// while inactive; playing a clip activates it and it frees itself once the clip ends.

#include <glm/glm.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sf {

class AudioSource;

class SoundItem : public Component {
public:
  SF_COMPONENT(SoundItem)

  Ref<AudioSource> mAudio;  // its audio source (the one on this object when unset)
  bool isPlay = false;      // a clip was started and not yet cleared

  // Plays the clip once, heard alike everywhere.
  void PlayAudio(const AudioClipRef& clip);
  // Plays the clip once from a world position, fully positional.
  void PlayAudio3D(const AudioClipRef& clip, glm::vec3 position);
  // Clears the clip and deactivates the player (free again).
  void RemoveAudio();

  void Update() override;

private:
  AudioSource* Source();
  void Play(const AudioClipRef& clip, float spatialBlend);
};

}  // namespace sf
