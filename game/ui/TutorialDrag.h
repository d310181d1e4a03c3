#pragma once
// TutorialDrag: the hint that asks a new player to drag the stick. It hides itself for
// good once its target object shows up.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sf {

class TutorialDrag : public Component {
public:
  SF_COMPONENT(TutorialDrag)

  Ref<GameObject> goTarget;  // its appearance ends the hint

  void Update() override;
};

}  // namespace sf
