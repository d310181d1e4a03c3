#pragma once
// PingPongAlpha: fades an interface element's opacity back and forth between alphaMin
// and alphaMax, through the CanvasGroup of its object (added when there is none).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sf {

class CanvasGroup;

class PingPongAlpha : public Component {
public:
  SF_COMPONENT(PingPongAlpha)

  float alphaMin = 0.4f;         // [Limit: 0..1]
  float alphaMax = 1;            // [Limit: 0..1]
  float flashSpeed = 1;          // [Limit: 0..100] [Units: opacity/s]
  bool isFlashingToMin = false;  // fading down now
  float alpha = 0;               // [Limit: 0..1] the opacity now
  Ref<CanvasGroup> canvasGroup;

  void Awake() override;
  void Update() override;
};

}  // namespace sf
