/*
 * Keeps the AudioSystem's listeners in step with enabling and disabling; removal is skipped when
 * FindSystem gives no system.
 */
#include "engine/audio/AudioListener.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"

namespace sf {

REGISTER_COMPONENT(AudioListener);

void AudioListener::OnEnable() { Engine::Current().System<AudioSystem>().AddListener(this); }

void AudioListener::OnDisable() {
  if (AudioSystem* audio = Engine::Current().FindSystem<AudioSystem>()) audio->RemoveListener(this);
}

}  // namespace sf
