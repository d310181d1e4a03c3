#pragma once
// MeshSimplifier: fewer triangles for a mesh, on meshoptimizer. The vertices are welded
// by position (a box's corners carry one normal per face, so they would otherwise be
// separate islands that nothing can collapse), the welded triangles are reduced to about
// the asked share, and each corner of a kept triangle takes back the normal of the
// original vertex at that place that best fits the triangle, so hard edges stay hard
// and round surfaces stay smooth.
//
// Results are kept per source mesh and quality: simplifying a shared mesh again with
// the same quality returns the same mesh (every renderer that drew the source draws
// one mesh again, so instanced drawing survives), and simplifying a result again with
// its own quality returns it unchanged instead of reducing it twice.

#include <memory>
#include <string>

#include "engine/render/Mesh.h"

namespace sf {

struct MeshSimplifier {
  // The mesh reduced to about quality (0..1, clamped) of its triangles. The source itself
  // for quality >= 1, for an empty mesh, and for one that cannot be simplified (an index
  // beyond its vertices): that last case also says why in *error, when given.
  static std::shared_ptr<const Mesh> Simplify(const std::shared_ptr<const Mesh>& source, float quality,
                                              std::string* error = nullptr);
  // Forgets every kept result (tests).
  static void ClearCache();
};

}  // namespace sf
