/*
 * Registers the light's fields with their allowed ranges and reads its direction from the
 * transform, so turning the object turns the light.
 */
#include "engine/render/DirectionalLight.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Transform.h"

namespace sf {

REGISTER_COMPONENT(DirectionalLight, FIELD(color), FIELD(intensity, Between(0, 10)), FIELD(ambient), FIELD(isShadows),
                   FIELD(shadowStrength, Between(0, 1)));

glm::vec3 DirectionalLight::direction() const { return transform()->forward(); }

}  // namespace sf
