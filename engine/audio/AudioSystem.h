#pragma once
// AudioSystem: the engine's audio system for one run. It knows the scene's enabled
// listeners (the one enabled last is in use) and, after LateUpdate, sends every playing
// source's volume, blend and position to the sound output, so a fade or a move made
// anywhere in the frame is heard at the end of it. The sound output itself (Audio.h) is
// the device of the whole program.

#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"

namespace sf {

class AudioListener;
class AudioSource;

class AudioSystem : public EngineSystem {
public:
  static constexpr SystemSlot kSlot = SystemSlot::Audio;

  void Step(float seconds) override;

  // ---- listeners -----------------------------------------------------------------------
  // The listener in use, or nullptr.
  AudioListener* listener();
  void AddListener(AudioListener* listener);  // enabled: it is the one in use now
  void RemoveListener(AudioListener* listener);

  // ---- sources -------------------------------------------------------------------------
  // A source that started a voice; it is followed until its voice ends or it goes.
  void AddPlaying(AudioSource* source);

private:
  std::vector<Ref<AudioListener>> listeners;  // enabled, the last enabled at the back
  std::vector<Ref<AudioSource>> playing;      // in the order they started
};

}  // namespace sf
