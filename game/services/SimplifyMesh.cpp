#include "game/services/SimplifyMesh.h"

#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MeshSimplifier.h"
#include "game/services/TamselGameConfig.h"

namespace sf {

REGISTER_COMPONENT(SimplifyMesh, FIELD(meshFillters), FIELD(skinnedMeshs), FIELD(quanlity, Between(0, 1)));

bool SimplifyRendererMesh(MeshRenderer& renderer, float quality) {
  if (!renderer.mesh) return true;
  std::string error;
  std::shared_ptr<const Mesh> simpler = MeshSimplifier::Simplify(renderer.mesh, quality, &error);
  if (!error.empty()) {
    Log::Warning("'{}' keeps its mesh unsimplified: {}", renderer.name(), error);
    return false;
  }
  renderer.mesh = std::move(simpler);
  return true;
}

void SimplifyMesh::Start() {
  const int level = TamselGameConfig::quanlityLevel;
  const bool hasOwnEntry = level >= 0 && static_cast<size_t>(level) < quanlity.size();
  if (TamselGameConfig::simplyMesh >= 1.0f && !hasOwnEntry) return;
  const float q = hasOwnEntry ? quanlity[static_cast<size_t>(level)] : TamselGameConfig::simplyMesh;
  for (const auto* list : {&meshFillters, &skinnedMeshs})
    for (const Ref<MeshRenderer>& renderer : *list)
      if (MeshRenderer* r = renderer.Get()) SimplifyRendererMesh(*r, q);
}

}  // namespace sf
