#include "game/services/SoundAutoItem.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/audio/AudioSource.h"
#include "game/services/SoundController.h"

namespace sf {

REGISTER_COMPONENT(SoundAutoItem);

namespace {
bool AreEffectsOn() {
  SoundController* sound = SoundController::Live();
  return !sound || sound->isSoundOn;
}
}  // namespace

void SoundAutoItem::OnEnable() {
  if (!mAudio) mAudio = GetComponent<AudioSource>();
  isPlayPending = false;
  if (!mAudio || !AreEffectsOn()) return;
  // The source may come later on the object and not be enabled yet.
  if (mAudio->isActiveAndEnabled()) mAudio->Play();
  else isPlayPending = true;
}

void SoundAutoItem::Update() {
  if (!isPlayPending) return;
  isPlayPending = false;
  if (mAudio && mAudio->isActiveAndEnabled()) mAudio->Play();
}

}  // namespace sf
