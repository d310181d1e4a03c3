/*
 * Plays one clip and returns itself to the pool. Both public play methods go through Play, which
 * activates the object and sets isPlay; Update then watches the source and calls RemoveAudio when
 * it falls silent.
 */
#include "game/services/SoundItem.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace sf {

REGISTER_COMPONENT(SoundItem, FIELD(mAudio));

AudioSource* SoundItem::Source() {
  if (!mAudio) mAudio = GetComponent<AudioSource>();
  return mAudio.Get();
}

void SoundItem::Play(const AudioClipRef& clip, float spatialBlend) {
  AudioSource* source = Source();
  if (!source) return;
  source->clip = clip;
  source->loop = false;
  source->spatialBlend = spatialBlend;
  // Activation comes before Play and also marks the player as taken for GetSoundItem.
  gameObject()->SetActive(true);
  source->Play();
  isPlay = true;
}

void SoundItem::PlayAudio(const AudioClipRef& clip) { Play(clip, 0.0f); }

void SoundItem::PlayAudio3D(const AudioClipRef& clip, glm::vec3 position) {
  // Placed before playback starts, so the sound begins at its position.
  transform()->SetPosition(position);
  Play(clip, 1.0f);
}

void SoundItem::RemoveAudio() {
  isPlay = false;
  if (AudioSource* source = Source()) {
    source->Stop();
    source->clip.reset();
  }
  gameObject()->SetActive(false);
}

void SoundItem::Update() {
  if (!isPlay) return;
  AudioSource* source = Source();
  // A vanished source also frees the player, which would otherwise stay taken.
  if (!source || !source->isPlaying()) RemoveAudio();
}

}  // namespace sf
