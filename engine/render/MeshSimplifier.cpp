#include "engine/render/MeshSimplifier.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include <meshoptimizer.h>

namespace sf {

namespace {

struct Kept {
  std::weak_ptr<const Mesh> source;  // a freed source's address may come back
  std::shared_ptr<const Mesh> result;
};

// By source address and quality in thousandths.
std::map<std::pair<const Mesh*, int>, Kept>& SimplifiedMeshes() {
  static std::map<std::pair<const Mesh*, int>, Kept> cache;
  return cache;
}

int QualityKey(float quality) { return static_cast<int>(std::lround(quality * 1000.0f)); }

std::shared_ptr<const Mesh> Reduce(const Mesh& source, float quality) {
  const size_t vertexCount = source.vertices.size();
  std::vector<glm::vec3> positions(vertexCount);
  for (size_t i = 0; i < vertexCount; ++i) positions[i] = source.vertices[i].position;

  // Weld by position.
  std::vector<unsigned int> remap(vertexCount);
  const size_t welded = meshopt_generateVertexRemap(remap.data(), source.indices.data(), source.indices.size(),
                                                    positions.data(), vertexCount, sizeof(glm::vec3));
  std::vector<glm::vec3> weldedPositions(welded);
  meshopt_remapVertexBuffer(weldedPositions.data(), positions.data(), vertexCount, sizeof(glm::vec3), remap.data());
  std::vector<unsigned int> weldedIndices(source.indices.size());
  meshopt_remapIndexBuffer(weldedIndices.data(), source.indices.data(), source.indices.size(), remap.data());
  // The original vertices at each welded place, for their normals. A vertex no triangle
  // names (a cone's spare tip) has no place (~0).
  std::vector<std::vector<uint32_t>> originals(welded);
  for (size_t i = 0; i < vertexCount; ++i)
    if (remap[i] != ~0u) originals[remap[i]].push_back(static_cast<uint32_t>(i));

  const size_t target = std::max<size_t>(3, static_cast<size_t>(static_cast<float>(source.indices.size() / 3) * quality) * 3);
  std::vector<unsigned int> kept(weldedIndices.size());
  float resultError = 0;
  size_t keptCount = meshopt_simplify(kept.data(), weldedIndices.data(), weldedIndices.size(),
                                      &weldedPositions[0].x, welded, sizeof(glm::vec3), target, 1.0f, 0,
                                      &resultError);
  // The game's meshes are small primitives (a 16 to 100 triangle sphere) in which nearly
  // every edge collapse would fold a triangle over, so the careful pass stops far above
  // the factor; then the sloppy pass (it merges vertices by a grid, ignoring the
  // surface's topology) is taken, when it reaches nearer and leaves a triangle.
  if (keptCount > target + target / 2) {
    std::vector<unsigned int> sloppy(weldedIndices.size());
    const size_t sloppyCount = meshopt_simplifySloppy(sloppy.data(), weldedIndices.data(), weldedIndices.size(),
                                                      &weldedPositions[0].x, welded, sizeof(glm::vec3), target,
                                                      1.0f, &resultError);
    if (sloppyCount >= 3 && sloppyCount < keptCount) {
      kept = std::move(sloppy);
      keptCount = sloppyCount;
    }
  }
  kept.resize(keptCount);

  auto mesh = std::make_shared<Mesh>();
  mesh->isTwoSided = source.isTwoSided;
  std::map<uint32_t, uint32_t> used;  // original vertex -> its index in the result
  for (size_t t = 0; t + 2 < kept.size(); t += 3) {
    const glm::vec3 a = weldedPositions[kept[t]], b = weldedPositions[kept[t + 1]], c = weldedPositions[kept[t + 2]];
    glm::vec3 face = glm::cross(b - a, c - a);
    const float length = glm::length(face);
    if (length > 0) face /= length;
    for (size_t k = 0; k < 3; ++k) {
      uint32_t best = originals[kept[t + k]].front();
      float bestFit = -2.0f;
      for (uint32_t v : originals[kept[t + k]]) {
        const float fit = glm::dot(source.vertices[v].normal, face);
        if (fit > bestFit) {
          bestFit = fit;
          best = v;
        }
      }
      auto [at, isNew] = used.try_emplace(best, static_cast<uint32_t>(mesh->vertices.size()));
      if (isNew) mesh->vertices.push_back(source.vertices[best]);
      mesh->indices.push_back(at->second);
    }
  }
  return mesh;
}

}  // namespace

std::shared_ptr<const Mesh> MeshSimplifier::Simplify(const std::shared_ptr<const Mesh>& source, float quality,
                                                     std::string* error) {
  if (!source) return source;
  quality = std::clamp(std::isfinite(quality) ? quality : 1.0f, 0.0f, 1.0f);
  if (quality >= 1.0f || source->indices.size() < 3) return source;
  auto& cache = SimplifiedMeshes();
  const int key = QualityKey(quality);
  // A result of this quality is not reduced again.
  for (const auto& [from, kept] : cache)
    if (kept.result == source && from.second == key && !kept.source.expired()) return source;
  if (auto it = cache.find({source.get(), key}); it != cache.end()) {
    if (it->second.source.lock() == source) return it->second.result;
    cache.erase(it);
  }
  if (source->indices.size() % 3 != 0 ||
      std::any_of(source->indices.begin(), source->indices.end(),
                  [&](uint32_t i) { return i >= source->vertices.size(); })) {
    if (error) *error = "its triangles name vertices it does not have";
    return source;
  }
  std::shared_ptr<const Mesh> result = Reduce(*source, quality);
  if (result->indices.empty()) result = source;  // nothing left to draw: keep the shape
  cache[{source.get(), key}] = Kept{source, result};
  return result;
}

void MeshSimplifier::ClearCache() { SimplifiedMeshes().clear(); }

}  // namespace sf
