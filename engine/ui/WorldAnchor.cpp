#include "engine/ui/WorldAnchor.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/render/Camera.h"
#include "engine/core/Transform.h"

namespace sf {

REGISTER_COMPONENT(WorldAnchor, FIELD(target), FIELD(worldOffset), FIELD(worldPoint), FIELD(camera));

glm::vec3 WorldAnchor::point() const {
  if (Transform* t = target.Get()) return t->position() + worldOffset;
  return worldPoint + worldOffset;
}

}  // namespace sf
