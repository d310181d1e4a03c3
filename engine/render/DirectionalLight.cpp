#include "engine/render/DirectionalLight.h"

#include "engine/core/Transform.h"

namespace sf {

glm::vec3 DirectionalLight::direction() const { return transform()->forward(); }

}  // namespace sf
