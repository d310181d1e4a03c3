#pragma once
// UIMaxPlayer: keeps the player's stack-full sign (a child of the character, on top of
// its stack) at one heading, tilted 48 degrees, whichever way the character turns.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sf {

class Transform;

class UIMaxPlayer : public Component {
public:
  SF_COMPONENT(UIMaxPlayer)

  Ref<Transform> transPlayer;  // the player character, set per scene
  glm::vec3 temp{0.0f};        // scratch: Euler angles, degrees
  glm::quat tempQuaternion{1.0f, 0.0f, 0.0f, 0.0f};

  static constexpr float kTiltDegrees = 48.0f;

  void Update() override;
  // The sign's local yaw (degrees) for the character's yaw in [0, 360).
  static float LocalYaw(float playerYaw);
};

}  // namespace sf
