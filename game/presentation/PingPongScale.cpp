#include "game/presentation/PingPongScale.h"

#include <glm/glm.hpp>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace sf {

REGISTER_COMPONENT(PingPongScale, FIELD(isAutoAnimating), FIELD(isLoop), FIELD(scaleSpeed, Between(0.01, 1000)),
                   FIELD(scaleRate, Between(1.001, 100)), FIELD(rectTransform), FIELD(isIncrease),
                   FIELD(isNormalize));

namespace {

glm::vec3 MoveTowards(const glm::vec3& from, const glm::vec3& to, float maxDelta) {
  const glm::vec3 d = to - from;
  const float length = glm::length(d);
  if (length <= maxDelta || length == 0.0f) return to;
  return from + d / length * maxDelta;
}

}  // namespace

void PingPongScale::Awake() {
  rectTransform = transform();
  if (isAutoAnimating) PlayAnimation(true);
}

void PingPongScale::PlayAnimation(bool loop) {
  Normalize();
  if (scaleRate <= 1.0f) {
    Log::Warning("'{}' cannot pulse to a scale of {} (it must be above 1)", name(), scaleRate);
    return;
  }
  isLoop = loop;
  isIncrease = true;
}

void PingPongScale::Normalize() {
  if (Transform* t = rectTransform.Get()) t->SetLocalScale(glm::vec3(1.0f));
  isIncrease = false;
  isNormalize = false;
}

void PingPongScale::Update() {
  Transform* t = rectTransform.Get();
  if (!t) return;
  const float step = scaleSpeed * Time::deltaTime;
  if (isIncrease) {
    t->SetLocalScale(MoveTowards(t->localScale(), glm::vec3(scaleRate), step));
    if (t->localScale().x >= scaleRate) {
      isIncrease = false;
      isNormalize = true;
    }
  } else if (isNormalize) {
    t->SetLocalScale(MoveTowards(t->localScale(), glm::vec3(1.0f), step));
    if (t->localScale().x <= 1.0f) {
      if (isLoop) {
        isIncrease = true;
        isNormalize = false;
      } else {
        Normalize();
      }
    }
  }
}

}  // namespace sf
