#include "game/ui/UIMaxPlayer.h"

#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Transform.h"

namespace sf {

REGISTER_COMPONENT(UIMaxPlayer, FIELD(transPlayer));

float UIMaxPlayer::LocalYaw(float y) { return y > 180.0f ? 360.0f - y : -y; }

void UIMaxPlayer::Update() {
  if (!transPlayer) return;
  // The character turns about the up axis only: its heading from its forward, in [0, 360).
  glm::vec3 forward = transPlayer->rotation() * glm::vec3(0, 0, 1);
  float yaw = glm::degrees(std::atan2(forward.x, forward.z));
  if (yaw < 0) yaw += 360.0f;
  temp = glm::vec3(kTiltDegrees, LocalYaw(yaw), 0.0f);
  // Euler angles applied as the editor does: the tilt about x, then the heading about y.
  tempQuaternion = glm::angleAxis(glm::radians(temp.y), glm::vec3(0, 1, 0)) *
                   glm::angleAxis(glm::radians(temp.x), glm::vec3(1, 0, 0));
  transform()->SetLocalRotation(tempQuaternion);
}

}  // namespace sf
