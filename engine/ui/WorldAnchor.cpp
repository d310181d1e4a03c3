#include "engine/ui/WorldAnchor.h"

#include "engine/core/Transform.h"

namespace sf {

glm::vec3 WorldAnchor::point() const {
  if (Transform* t = target.Get()) return t->position() + worldOffset;
  return worldPoint + worldOffset;
}

}  // namespace sf
