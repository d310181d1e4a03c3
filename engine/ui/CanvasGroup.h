#pragma once
// CanvasGroup: fades and switches off the input of everything below it at once.

#include "engine/core/Component.h"

namespace sf {

class CanvasGroup : public Component {
public:
  SF_COMPONENT(CanvasGroup)

  float alpha = 1.0f;          // [Limit: 0..1] multiplies the opacity of everything below
  bool interactable = true;    // false: buttons and toggles below do not react
  bool blocksRaycasts = true;  // false: the pointer passes through everything below
};

}  // namespace sf
