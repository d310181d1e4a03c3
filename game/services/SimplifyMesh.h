#pragma once
// SimplifyMesh: reduces the listed meshes when it starts, by the quality level's factor
// (TamselGameConfig::simplyMesh) or by this object's own entry for the level. The
// renderers' shared mesh is replaced, so every renderer of that mesh that is simplified
// with the same factor draws one mesh again (MeshSimplifier keeps the results).
//
// A mesh that cannot be simplified is kept as it was, with one log line.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sf {

class MeshRenderer;

class SimplifyMesh : public Component {
public:
  SF_COMPONENT(SimplifyMesh)

  std::vector<Ref<MeshRenderer>> meshFillters;  // the static meshes to reduce
  std::vector<Ref<MeshRenderer>> skinnedMeshs;  // the characters' meshes to reduce, after them
  std::vector<float> quanlity;                  // [Limit: 0..1] per level, overriding simplyMesh

  void Start() override;
};

// Simplifies a renderer's mesh with the quality; false (after one log line naming the
// object) when it had to be kept.
bool SimplifyRendererMesh(MeshRenderer& renderer, float quality);

}  // namespace sf
