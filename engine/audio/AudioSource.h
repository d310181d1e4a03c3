#pragma once
// AudioSource: plays a clip from its object. A source plays one clip at a time; Play
// starts it from the beginning. Fields may change while it plays (a fade sets volume
// every frame): the audio system sends them after LateUpdate, or ApplyMix() at once.
//
// Spatial sound: with spatialBlend above 0 the source is heard from its position by the
// enabled AudioListener, softer with distance and panned to its side (see the bottom of
// this file). Without a listener every source is heard as 2D.

#include "engine/audio/AudioBackend.h"
#include "engine/core/Component.h"

namespace sf {

class AudioSource : public Component {
public:
  SF_COMPONENT(AudioSource)

  // ---- settings ------------------------------------------------------------------------
  AudioClipRef clip;
  bool loop = false;
  float volume = 1.0f;         // [Limit: 0..1]
  float spatialBlend = 0.0f;   // [Limit: 0..1] 0 = heard everywhere alike (2D) .. 1 = fully positional (3D)
  float minDistance = 5.0f;    // [Limit: 0..10000] [Units: wu] full volume within it
  float maxDistance = 40.0f;   // [Limit: 0..10000] [Units: wu] > minDistance: silent beyond it
  bool isMusic = false;        // plays on the one music channel, replacing what plays there

  // ---- playing -------------------------------------------------------------------------
  // Starts the clip from the beginning (stopping what this source played). Nothing
  // without a clip, or while the object is inactive or the source disabled.
  void Play();
  void Stop();
  bool isPlaying() const;
  // Sends the current volume, blend and position to the sound output now.
  void ApplyMix();
  // The gain and pan this source would be heard with now.
  VoiceMix ComputeMix() const;
  // The running voice (0 when none has been started).
  VoiceId voice() const { return currentVoice; }

  void OnDisable() override;
  void OnDestroy() override;

private:
  VoiceId currentVoice = 0;
  VoiceMix sentMix;
};

}  // namespace sf

// Spatial mix. d is the distance from the listener. The 3D gain is 1 up to minDistance,
// falls linearly to 0 at maxDistance (a scene is small: a source across the room
// is faint but one beside the listener is full). The pan is how far the source
// lies along the listener's right axis (-1 left .. 1 right). With blend b:
//   gain = volume * ((1 - b) + b * gain3D),  pan = b * side.
