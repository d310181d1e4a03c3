#pragma once
// SoundAutoItem: plays its object's own audio source each time the object is enabled,
// while effects are switched on (a sound that belongs to an object appearing).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sf {

class AudioSource;

class SoundAutoItem : public Component {
public:
  SF_COMPONENT(SoundAutoItem)

  Ref<AudioSource> mAudio;  // the audio source on the same object, found once

  void OnEnable() override;
  void Update() override;

private:
  bool isPlayPending = false;  // enabled before its source was: plays on the next update
};

}  // namespace sf
