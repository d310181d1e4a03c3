#pragma once
// Silhouette: its object's meshes, and those of its children, are drawn in one flat colour
// wherever something nearer the camera hides them (MeshRenderer::colorBehind). Put it on
// a character so the player still sees it behind a tall shelf. It marks the renderers it
// finds when it is enabled; renderers added later (carried goods) are not marked.

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace sf {

class Silhouette : public Component {
public:
  SF_COMPONENT(Silhouette)

  glm::vec4 color{0.2f, 0.8f, 1.0f, 0.7f};  // linear RGBA, 0..1; alpha 0: no silhouette

  void OnEnable() override;
  void OnDisable() override;

private:
  void Mark(const glm::vec4& behind);
};

}  // namespace sf
