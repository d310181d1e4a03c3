#include "engine/render/Silhouette.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

namespace sf {

REGISTER_COMPONENT(Silhouette, FIELD(color));

void Silhouette::OnEnable() { Mark(color); }

void Silhouette::OnDisable() { Mark(glm::vec4(0.0f)); }

void Silhouette::Mark(const glm::vec4& behind) {
  for (MeshRenderer* r : gameObject()->GetComponentsInChildren<MeshRenderer>(true)) r->colorBehind = behind;
}

}  // namespace sf
