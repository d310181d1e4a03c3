#include "engine/render/DirectionalLight.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Transform.h"

namespace sf {

REGISTER_COMPONENT(DirectionalLight, FIELD(color), FIELD(intensity), FIELD(ambient), FIELD(isShadows),
                   FIELD(shadowStrength));

glm::vec3 DirectionalLight::direction() const { return transform()->forward(); }

}  // namespace sf
