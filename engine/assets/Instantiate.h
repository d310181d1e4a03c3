#pragma once
// Instantiate: a new copy of a template in the active scene, built, wired and then
// activated as the template says. The copy is named as the template's root (no suffix).
// Returns nullptr for an empty reference or a broken template (the reason is logged and
// nothing of the copy is left in the scene).

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/assets/Template.h"

namespace sf {

class GameObject;

// At the template's own local position, rotation and scale, under parent (or at the top).
GameObject* Instantiate(const TemplateRef& t, GameObject* parent = nullptr);
// At a world position and rotation, under parent (or at the top); scale as the template.
GameObject* Instantiate(const TemplateRef& t, GameObject* parent, const glm::vec3& position,
                        const glm::quat& rotation);

}  // namespace sf
