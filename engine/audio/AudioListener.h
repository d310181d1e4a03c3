#pragma once
// AudioListener: the ears of the scene, usually on the camera. Spatial sources are heard
// from where the listener stands, with its right-hand side as the right channel. The
// listener enabled last is the one in use (AudioSystem::listener()).

#include "engine/core/Component.h"

namespace sf {

class AudioListener : public Component {
public:
  SF_COMPONENT(AudioListener)

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace sf
