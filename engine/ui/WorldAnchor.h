#pragma once
// WorldAnchor: keeps a UI element over a point of the 3D world (labels over
// props, speech bubbles over characters). The element's pivot sits where the point appears
// on screen; its anchors are ignored. Hidden while the point is behind the camera.

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sf {

class Camera;
class Transform;

class WorldAnchor : public Component {
public:
  SF_COMPONENT(WorldAnchor)

  Ref<Transform> target;           // the followed object; empty: worldPoint alone
  glm::vec3 worldOffset{0.0f};     // world units added to the target's position
  glm::vec3 worldPoint{0.0f};      // used when there is no target
  Ref<Camera> camera;              // empty: the canvas camera, else the main camera

  glm::vec3 point() const;         // the followed world point
};

}  // namespace sf
