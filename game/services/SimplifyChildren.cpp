#include "game/services/SimplifyChildren.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "game/services/SimplifyMesh.h"

namespace sf {

REGISTER_COMPONENT(SimplifyChildren, FIELD(quality, Between(0, 1)), FIELD(skinned));

void SimplifyChildren::Start() {
  for (MeshRenderer* r : gameObject()->GetComponentsInChildren<MeshRenderer>(true)) {
    if (!r->mesh || r == skinned.Get()) continue;
    if (SimplifyRendererMesh(*r, quality))
      if (MeshRenderer* s = skinned.Get()) s->mesh = r->mesh;
  }
}

}  // namespace sf
