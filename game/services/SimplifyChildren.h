#pragma once
// SimplifyChildren: reduces, when it starts, the mesh of every renderer on its object and
// below it by a fixed quality, whatever the quality level; skinned (when set) draws the
// last of the simplified meshes as well.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sf {

class MeshRenderer;

class SimplifyChildren : public Component {
public:
  SF_COMPONENT(SimplifyChildren)

  float quality = 0.5f;        // [Limit: 0..1] share of the triangles kept
  Ref<MeshRenderer> skinned;   // receives each simplified mesh too

  void Start() override;
};

}  // namespace sf
