#pragma once
// UILookAtCamera: turns its object to look at the main camera every frame (a label or
// a sign over the floor that always faces the player's view).

#include "engine/core/Component.h"

namespace sf {

class UILookAtCamera : public Component {
public:
  SF_COMPONENT(UILookAtCamera)

  void Update() override;
};

}  // namespace sf
