#pragma once
// PingPongScale: pulses an element's scale from 1 up to scaleRate and back, once or
// without end. A scaleRate of 1 or less would be no pulse at all: a scene cannot set
// one, and a pulse asked for with one is refused (one log line, the scale stays at 1).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sf {

class Transform;

class PingPongScale : public Component {
public:
  SF_COMPONENT(PingPongScale)

  bool isAutoAnimating = false;  // pulses without end from the start
  bool isLoop = false;           // pulses again after each shrink
  float scaleSpeed = 3;          // [Limit: 0.01..1000] [Units: scale/s] along the whole vector
  float scaleRate = 1.3f;        // [Limit: 1.001..100] the largest scale
  Ref<Transform> rectTransform;  // the element's transform (its own)
  bool isIncrease = false;       // growing now
  bool isNormalize = false;      // shrinking back now

  // Starts one pulse (endless with isLoop) from scale 1.
  void PlayAnimation(bool isLoop);
  // Stops at scale 1.
  void Normalize();

  void Awake() override;
  void Update() override;
};

}  // namespace sf
