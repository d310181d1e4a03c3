/*
 * Turns the meshes below an object into flat-shaded triangles in view space, draws them with a
 * depth buffer on an enlarged canvas and averages that down to the final pixels. All triangles are
 * gathered before any is drawn, because scale and centring come from their common bounds. When
 * there is nothing to draw, the picture returned is empty.
 */
#include "engine/render/IconBaker.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"

namespace sf {
namespace {

// Samples along each side of a pixel: 3 gives 9 per pixel, so a 64-pixel icon is drawn on a 192 x
// 192 canvas.
constexpr int kSupersample = 3;
const glm::vec3 kLight = glm::normalize(glm::vec3(-0.45f, 0.8f, -0.4f));  // towards the light, world
constexpr float kAmbient = 0.45f;

struct Triangle {
  glm::vec3 p[3];  // view space: x right, y up, z towards the viewer
  glm::vec3 color;
};

}  // namespace

ImageFile BakeIcon(const GameObject& root, int size, const IconView& view) {
  ImageFile out;
  if (size <= 0) return out;
  // Yaw is applied first, so the tilt stays about the picture's horizontal axis. Pitch is negated
  // so that the front, at -z, sinks and the top comes into view.
  glm::mat4 turn = glm::rotate(glm::mat4(1.0f), glm::radians(-view.pitchDegrees), glm::vec3(1, 0, 0)) *
                   glm::rotate(glm::mat4(1.0f), glm::radians(view.yawDegrees), glm::vec3(0, 1, 0));
  // The icon looks from -z towards +z in world terms; flip so the viewer sits at +z.
  glm::mat4 toView = glm::scale(glm::mat4(1.0f), glm::vec3(-1, 1, -1)) * turn;
  // Placing parts relative to the root makes the icon independent of the root's own position,
  // rotation and scale.
  glm::mat4 rootInverse = root.transform()->worldToLocalMatrix();

  std::vector<Triangle> triangles;
  for (const MeshRenderer* r : root.GetComponentsInChildren<MeshRenderer>(true)) {
    if (!r->enabled() || !r->mesh) continue;
    glm::mat4 model = rootInverse * r->transform()->localToWorldMatrix();
    glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
    const Mesh& mesh = *r->mesh;
    // Judged by the highest vertex: with groundMarks 0.05 a pad topping out at 0.02 is dropped,
    // while a tall mesh standing on the floor stays whole.
    if (view.groundMarks > 0.0f && !mesh.vertices.empty()) {
      float top = -FLT_MAX;
      for (const MeshVertex& v : mesh.vertices) top = std::max(top, (model * glm::vec4(v.position, 1.0f)).y);
      if (top < view.groundMarks) continue;
    }
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
      Triangle t;
      glm::vec3 normal{0.0f};
      for (int k = 0; k < 3; ++k) {
        const MeshVertex& v = mesh.vertices[mesh.indices[i + k]];
        t.p[k] = glm::vec3(toView * model * glm::vec4(v.position, 1.0f));
        normal += normalMatrix * v.normal;
      }
      // One shade per triangle, from the summed corner normals in the root's space, so changing
      // the view angles does not move the light over the object.
      float light = std::max(0.0f, glm::dot(glm::normalize(normal), kLight));
      t.color = glm::vec3(r->color) * std::min(1.0f, kAmbient + (1.0f - kAmbient) * light);
      triangles.push_back(t);
    }
  }
  if (triangles.empty()) return out;

  glm::vec2 lo{FLT_MAX}, hi{-FLT_MAX};
  for (const Triangle& t : triangles)
    for (const glm::vec3& p : t.p) {
      lo = glm::min(lo, glm::vec2(p));
      hi = glm::max(hi, glm::vec2(p));
    }
  const int big = size * kSupersample;
  float extent = std::max(hi.x - lo.x, hi.y - lo.y);
  if (extent <= 0.0f) return out;
  float margin = std::clamp(view.margin, 0.0f, 0.4f);
  // The longer side sets the scale, so both fit: 192 samples with margin 0.08 leave 192 * 0.84,
  // about 161, for the object.
  float scale = big * (1.0f - 2.0f * margin) / extent;
  glm::vec2 center = (lo + hi) * 0.5f;
  auto toPixel = [&](glm::vec3 p) {
    return glm::vec3((p.x - center.x) * scale + big * 0.5f, (center.y - p.y) * scale + big * 0.5f, p.z);
  };

  std::vector<float> depth(static_cast<size_t>(big) * big, -FLT_MAX);
  std::vector<glm::vec4> color(static_cast<size_t>(big) * big, glm::vec4(0.0f));
  for (const Triangle& t : triangles) {
    glm::vec3 a = toPixel(t.p[0]), b = toPixel(t.p[1]), c = toPixel(t.p[2]);
    // Twice the signed area. Dividing the weights by it makes them positive inside for either
    // winding, so back faces are drawn too and depth sorts them out.
    float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    if (std::abs(area) < 1e-8f) continue;
    int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
    int x1 = std::min(big - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
    int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
    int y1 = std::min(big - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        float px = x + 0.5f, py = y + 0.5f;
        float w0 = ((b.x - px) * (c.y - py) - (b.y - py) * (c.x - px)) / area;
        float w1 = ((c.x - px) * (a.y - py) - (c.y - py) * (a.x - px)) / area;
        float w2 = 1.0f - w0 - w1;
        if (w0 < 0 || w1 < 0 || w2 < 0) continue;
        float z = w0 * a.z + w1 * b.z + w2 * c.z;
        size_t at = static_cast<size_t>(y) * big + x;
        // Larger z is nearer; at equal depth the triangle drawn first stays.
        if (z <= depth[at]) continue;
        depth[at] = z;
        color[at] = glm::vec4(t.color, 1.0f);
      }
  }

  out.width = out.height = size;
  out.pixels.assign(static_cast<size_t>(size) * size * 4, 0);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      glm::vec4 sum{0.0f};
      for (int sy = 0; sy < kSupersample; ++sy)
        for (int sx = 0; sx < kSupersample; ++sx) {
          const glm::vec4& c = color[static_cast<size_t>(y * kSupersample + sy) * big + x * kSupersample + sx];
          // Weighting by coverage keeps empty samples from darkening the edge: with 3 of 9 samples
          // pure red, alpha becomes 85 while the colour stays full red.
          sum += glm::vec4(glm::vec3(c) * c.w, c.w);
        }
      float n = static_cast<float>(kSupersample * kSupersample);
      float alpha = sum.w / n;
      glm::vec3 rgb = alpha > 0 ? glm::vec3(sum) / sum.w : glm::vec3(0.0f);
      uint8_t* p = &out.pixels[(static_cast<size_t>(y) * size + x) * 4];
      for (int k = 0; k < 3; ++k) p[k] = static_cast<uint8_t>(std::clamp(rgb[k], 0.0f, 1.0f) * 255.0f + 0.5f);
      p[3] = static_cast<uint8_t>(std::clamp(alpha, 0.0f, 1.0f) * 255.0f + 0.5f);
    }
  return out;
}

}  // namespace sf
