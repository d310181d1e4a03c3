#pragma once
// MeshRenderer: draws a mesh at its object's transform in one flat material colour.
// Renderers that share a mesh are drawn together in one instanced call.

#include <memory>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace sf {

class MeshRenderer : public Component {
public:
  SF_COMPONENT(MeshRenderer)

  std::shared_ptr<const Mesh> mesh;           // nothing is drawn while empty
  glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};    // linear RGBA, 0..1
  bool isCastShadows = true;
  // Drawn in this flat colour wherever something nearer the camera hides the mesh, so a
  // character stays in sight behind a tall shelf; alpha 0 (the default): not drawn.
  glm::vec4 colorBehind{0.0f};
};

}  // namespace sf
