#include "game/presentation/PingPongAlpha.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"

namespace sf {

REGISTER_COMPONENT(PingPongAlpha, FIELD(alphaMin, Between(0, 1)), FIELD(alphaMax, Between(0, 1)),
                   FIELD(flashSpeed, Between(0, 100)), FIELD(isFlashingToMin), FIELD(alpha, Between(0, 1)),
                   FIELD(canvasGroup));

void PingPongAlpha::Awake() {
  CanvasGroup* group = GetComponent<CanvasGroup>();
  if (!group) group = gameObject()->AddComponent<CanvasGroup>();
  canvasGroup = group;
}

void PingPongAlpha::Update() {
  CanvasGroup* group = canvasGroup.Get();
  if (!group) return;
  const float step = flashSpeed * Time::deltaTime;
  float value = group->alpha;
  if (isFlashingToMin) {
    value -= step;
    if (value <= alphaMin) {
      value = alphaMin;
      isFlashingToMin = false;
    }
  } else {
    value += step;
    if (value >= alphaMax) {
      value = alphaMax;
      isFlashingToMin = true;
    }
  }
  alpha = value;
  group->alpha = value;
}

}  // namespace sf
