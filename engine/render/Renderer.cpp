#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <unordered_map>
#include <vector>

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/platform/QualitySettings.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/MeshRenderer.h"

namespace sf {
namespace {

const char* kSceneVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iModel3;
layout(location = 6) in vec4 iColor;
layout(location = 7) in vec3 iNormal0;
layout(location = 8) in vec3 iNormal1;
layout(location = 9) in vec3 iNormal2;
layout(location = 10) in vec4 aColor;
uniform mat4 uViewProjection;
uniform mat4 uShadowFromWorld;
uniform vec3 uLightDirection;
out vec3 vNormal;
out vec4 vColor;
out vec3 vShadow;
void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  vNormal = mat3(iNormal0, iNormal1, iNormal2) * aNormal;
  vColor = iColor * aColor;
  float facing = max(dot(normalize(vNormal), -uLightDirection), 0.0);
  // Where the point falls in the shadow map, pulled towards the light by a bias that
  // grows as the face turns edge-on to it (which keeps faces from shadowing themselves).
  vShadow = (uShadowFromWorld * world).xyz;
  vShadow.z -= mix(0.004, 0.0008, facing);
  gl_Position = uViewProjection * world;
}
)";

// The shadow look-up is one filtered depth comparison: the sampler weighs the four
// nearest texels of the map, which softens the edge about as much as a 3 x 3 grid of
// plain look-ups did, at a fraction of the cost on a software rasteriser. Without
// shadows the program is built without the look-up (IS_SHADOWED 0): a software
// rasteriser would run it and throw its result away.
const char* kSceneFragment = R"(
in vec3 vNormal;
in vec4 vColor;
in vec3 vShadow;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform sampler2DShadow uShadowMap;
uniform int uIsShadows;
uniform float uShadowStrength;
out vec4 outColor;
void main() {
  vec3 n = normalize(vNormal);
  float facing = max(dot(n, -uLightDirection), 0.0);
#if IS_SHADOWED
  float shadow = uIsShadows != 0 ? 1.0 - texture(uShadowMap, vShadow) : 0.0;
#else
  float shadow = 0.0;
#endif
  float lit = facing * (1.0 - shadow * uShadowStrength);
  outColor = vec4(vColor.rgb * (uAmbient + uLightColor * lit), vColor.a);
}
)";

const char* kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iModel3;
uniform mat4 uLightViewProjection;
void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  gl_Position = uLightViewProjection * model * vec4(aPosition, 1.0);
}
)";

const char* kDepthFragment = R"(#version 330 core
void main() {}
)";

GLuint CompileStage(GLenum stage, const char* source) {
  GLuint s = glCreateShader(stage);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char text[1024];
    glGetShaderInfoLog(s, sizeof text, nullptr, text);
    Log::Error("Renderer: shader does not compile: {}", text);
    glDeleteShader(s);
    return 0;
  }
  return s;
}

GLuint LinkProgram(const char* vertex, const char* fragment) {
  GLuint vs = CompileStage(GL_VERTEX_SHADER, vertex);
  GLuint fs = CompileStage(GL_FRAGMENT_SHADER, fragment);
  if (!vs || !fs) return 0;
  GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  glLinkProgram(p);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char text[1024];
    glGetProgramInfoLog(p, sizeof text, nullptr, text);
    Log::Error("Renderer: shaders do not link: {}", text);
    glDeleteProgram(p);
    return 0;
  }
  return p;
}

struct Instance {
  glm::mat4 model;
  glm::vec4 color;
  glm::mat3 normal;  // inverse transpose of the model's rotation and scale
};

struct GpuMesh {
  std::weak_ptr<const Mesh> source;  // the buffers go once the mesh is gone
  GLuint vao = 0, vertexBuffer = 0, indexBuffer = 0;
  GLsizei indexCount = 0;
  glm::vec3 boundsMin{0.0f}, boundsMax{0.0f};
};

// One instanced call: the meshes of a range of the instance array. Mirrored instances
// (a negative scale) turn their triangles round, so they go in their own call.
struct Batch {
  const Mesh* mesh;
  bool isMirrored;
  size_t first, count;  // range in the instance array
};

// A vertex of merged geometry: already in the world, with its renderer's colour.
struct WorldVertex {
  glm::vec3 position;
  glm::vec3 normal;
  glm::vec4 color;
};

// Where a renderer's object stood and how it looked when last seen, so that an object
// that did not change costs no matrices, and one that stays put can be merged.
struct Tracked {
  uint64_t stamp = 0;  // the transform's world stamp at the last look
  const Mesh* mesh = nullptr;
  glm::vec4 color{0.0f};
  bool isCastShadows = false;
  Instance instance{};
  glm::vec3 lo{0.0f}, hi{0.0f};  // world box around the mesh
  bool isMirrored = false;
  int stillFrames = 0;     // frames without a change
  bool isStatic = false;   // drawn from its cell's merged buffers
  bool hasMoved = false;   // changed after it was merged: it stays dynamic
  long long cell = 0;      // key of its cell while static
  uint64_t seenFrame = 0;
};

// Static geometry of one square of the floor, merged into one buffer. Its triangles come
// in four runs, so that one range draws the closed meshes (with back faces left out),
// one the open ones, and one the shadow casters:
//   [closed, not casting][closed, casting][open, casting][open, not casting]
struct Cell {
  std::vector<const MeshRenderer*> members;
  bool isDirty = true;
  GLuint vao = 0, vertexBuffer = 0, indexBuffer = 0;
  GLsizei runStart[5] = {0, 0, 0, 0, 0};  // index offsets of the four runs and the end
  glm::vec3 lo{0.0f}, hi{0.0f};            // world box of every member
  glm::vec3 casterLo{0.0f}, casterHi{0.0f};
  bool hasCasters = false;
};

// A world box seen by a projection: false only when the box lies wholly outside one of
// the six planes of its clip volume.
class Frustum {
public:
  explicit Frustum(const glm::mat4& m) {
    auto row = [&](int i) { return glm::vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    for (int i = 0; i < 3; ++i) {
      planes[2 * i] = row(3) + row(i);
      planes[2 * i + 1] = row(3) - row(i);
    }
  }
  bool Sees(const glm::vec3& lo, const glm::vec3& hi) const {
    for (const glm::vec4& p : planes) {
      glm::vec3 far{p.x >= 0 ? hi.x : lo.x, p.y >= 0 ? hi.y : lo.y, p.z >= 0 ? hi.z : lo.z};
      if (p.x * far.x + p.y * far.y + p.z * far.z + p.w < 0.0f) return false;
    }
    return true;
  }

private:
  glm::vec4 planes[6];
};

// The box in the light's view (anchored at the world's origin, looking along the light)
// that the shadow map covers.
struct LightWindow {
  glm::vec3 direction{0.0f};
  glm::vec3 lo{0.0f}, hi{0.0f};
  int mapSize = 0;
  bool operator==(const LightWindow&) const = default;
};

constexpr int kStillFramesToMerge = 30;  // frames an object must stay unchanged before it is merged
constexpr float kCellSize = 8.0f;        // world units, side of a square of merged geometry

long long CellKey(const glm::vec3& lo, const glm::vec3& hi) {
  glm::vec3 c = (lo + hi) * 0.5f;
  auto clampCell = [](float v) {
    return static_cast<long long>(std::clamp(std::floor(v / kCellSize), -1.0e6f, 1.0e6f));
  };
  if (!std::isfinite(c.x) || !std::isfinite(c.z)) return 0;
  return clampCell(c.x) * 4000003LL + clampCell(c.z);
}

void WorldBox(const GpuMesh& mesh, const glm::mat4& model, glm::vec3& lo, glm::vec3& hi) {
  const glm::vec3 bmin = mesh.boundsMin, bmax = mesh.boundsMax;
  lo = glm::vec3{std::numeric_limits<float>::max()};
  hi = glm::vec3{-std::numeric_limits<float>::max()};
  for (int c = 0; c < 8; ++c) {
    glm::vec3 corner{(c & 1) ? bmax.x : bmin.x, (c & 2) ? bmax.y : bmin.y, (c & 4) ? bmax.z : bmin.z};
    glm::vec3 w = glm::vec3(model * glm::vec4(corner, 1.0f));
    lo = glm::min(lo, w);
    hi = glm::max(hi, w);
  }
}

}  // namespace

struct Renderer::Impl {
  GLuint sceneProgram = 0, depthProgram = 0;
  GLuint plainSceneProgram = 0;  // the scene program without the shadow look-up
  GLuint instanceBuffer = 0;
  size_t instanceCapacity = 0;
  GLuint shadowFramebuffer = 0, shadowTexture = 0;
  // The merged casters' depth alone, copied into the shadow map each frame.
  GLuint staticShadowFramebuffer = 0, staticShadowTexture = 0;
  int shadowSize = 0;
  bool isShadowDepth16 = false;
  LightWindow lightWindow;               // where the light looks now
  LightWindow staticShadowWindow;        // where it looked when the merged casters were drawn
  uint64_t casterGeneration = 1;         // counts changes of the merged geometry
  uint64_t staticShadowGeneration = 0;   // the generation drawn in the static map; 0: none
  // The world drawn at the preset's internal resolution, scaled up onto the screen.
  GLuint sceneFramebuffer = 0, sceneColor = 0, sceneDepth = 0;
  int sceneWidth = 0, sceneHeight = 0;
  std::unordered_map<const Mesh*, GpuMesh> meshes;
  std::unordered_map<const MeshRenderer*, Tracked> tracked;
  std::unordered_map<long long, Cell> cells;
  uint64_t frame = 0;
  // This frame's renderers that are not merged, with their tracking.
  std::vector<std::pair<const MeshRenderer*, const Tracked*>> dynamic;
  std::vector<std::pair<const Mesh*, const Tracked*>> draws;
  std::vector<Instance> instances, shadowInstances;
  std::vector<Batch> batches, shadowBatches;
  // Renderers with a colour behind: their silhouettes (copies in that colour) and them.
  std::vector<Tracked> behindLooks;
  std::vector<std::pair<const Mesh*, const Tracked*>> behindDraws, frontDraws;
  std::vector<Instance> behindInstances, frontInstances;
  std::vector<Batch> behindBatches, frontBatches;
  std::vector<const Cell*> visibleCells, shadowCells;
  std::vector<WorldVertex> bakeVertices;
  std::vector<uint32_t> bakeIndices;

  ~Impl();
  GpuMesh& Upload(const std::shared_ptr<const Mesh>& mesh);
  void ForgetDeadMeshes();
  void EnsureShadowMap(int size, bool isDepth16);
  void EnsureSceneTarget(int width, int height);  // 0 x 0 frees it
  void UploadInstances(const std::vector<Instance>& list);
  void DrawBatches(const std::vector<Batch>& list, bool isTwoSidedPass);
  void DrawCells(const std::vector<const Cell*>& list, int firstRun, int endRun, bool isCulled);

  // Looks at every renderer: what changed, what stays put long enough to merge, what went.
  void Track(const std::vector<MeshRenderer*>& renderers);
  std::vector<MeshRenderer*> live;  // this frame's renderers, kept for its capacity
  void Unmerge(const MeshRenderer* r, Tracked& t);
  void Bake(Cell& cell);
  static void FreeCell(Cell& cell);
};

Renderer::Impl::~Impl() {
  // The context the buffers belong to must still be current (the runtime destroys the
  // renderer before its window).
  for (auto& [key, m] : meshes) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vertexBuffer);
    glDeleteBuffers(1, &m.indexBuffer);
  }
  for (auto& [key, c] : cells) FreeCell(c);
  if (instanceBuffer) glDeleteBuffers(1, &instanceBuffer);
  EnsureShadowMap(0, false);
  EnsureSceneTarget(0, 0);
  if (sceneProgram) glDeleteProgram(sceneProgram);
  if (plainSceneProgram) glDeleteProgram(plainSceneProgram);
  if (depthProgram) glDeleteProgram(depthProgram);
}

void Renderer::Impl::FreeCell(Cell& cell) {
  if (cell.vao) glDeleteVertexArrays(1, &cell.vao);
  if (cell.vertexBuffer) glDeleteBuffers(1, &cell.vertexBuffer);
  if (cell.indexBuffer) glDeleteBuffers(1, &cell.indexBuffer);
  cell.vao = cell.vertexBuffer = cell.indexBuffer = 0;
}

GpuMesh& Renderer::Impl::Upload(const std::shared_ptr<const Mesh>& mesh) {
  auto found = meshes.find(mesh.get());
  if (found != meshes.end() && !found->second.source.expired()) return found->second;
  GpuMesh& g = meshes[mesh.get()];
  if (g.vao) {  // an old mesh lived at this address
    glDeleteVertexArrays(1, &g.vao);
    glDeleteBuffers(1, &g.vertexBuffer);
    glDeleteBuffers(1, &g.indexBuffer);
  }
  g = GpuMesh{};
  g.source = mesh;
  g.boundsMin = mesh->boundsMin();
  g.boundsMax = mesh->boundsMax();
  glGenVertexArrays(1, &g.vao);
  glGenBuffers(1, &g.vertexBuffer);
  glGenBuffers(1, &g.indexBuffer);
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->vertices.size() * sizeof(MeshVertex)),
               mesh->vertices.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<void*>(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.indexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(uint32_t)),
               mesh->indices.data(), GL_STATIC_DRAW);
  g.indexCount = static_cast<GLsizei>(mesh->indices.size());
  for (GLuint a = 2; a <= 9; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribDivisor(a, 1);
  }
  glBindVertexArray(0);
  return g;
}

void Renderer::Impl::ForgetDeadMeshes() {
  for (auto it = meshes.begin(); it != meshes.end();) {
    if (it->second.source.expired()) {
      glDeleteVertexArrays(1, &it->second.vao);
      glDeleteBuffers(1, &it->second.vertexBuffer);
      glDeleteBuffers(1, &it->second.indexBuffer);
      it = meshes.erase(it);
    } else {
      ++it;
    }
  }
}

void Renderer::Impl::EnsureSceneTarget(int width, int height) {
  if (width == sceneWidth && height == sceneHeight) return;
  if (sceneColor) glDeleteRenderbuffers(1, &sceneColor);
  if (sceneDepth) glDeleteRenderbuffers(1, &sceneDepth);
  if (sceneFramebuffer) glDeleteFramebuffers(1, &sceneFramebuffer);
  sceneFramebuffer = sceneColor = sceneDepth = 0;
  sceneWidth = width;
  sceneHeight = height;
  if (width <= 0 || height <= 0) return;
  glGenRenderbuffers(1, &sceneColor);
  glBindRenderbuffer(GL_RENDERBUFFER, sceneColor);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  glGenRenderbuffers(1, &sceneDepth);
  glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  glGenFramebuffers(1, &sceneFramebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, sceneFramebuffer);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, sceneColor);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, sceneDepth);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    Log::Warning("Renderer: no framebuffer for the internal resolution; drawing at full size");
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteRenderbuffers(1, &sceneColor);
    glDeleteRenderbuffers(1, &sceneDepth);
    glDeleteFramebuffers(1, &sceneFramebuffer);
    sceneFramebuffer = sceneColor = sceneDepth = 0;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void Renderer::Impl::EnsureShadowMap(int size, bool isDepth16) {
  if (size == shadowSize && isDepth16 == isShadowDepth16) return;
  isShadowDepth16 = isDepth16;
  for (GLuint* texture : {&shadowTexture, &staticShadowTexture})
    if (*texture) glDeleteTextures(1, texture);
  for (GLuint* framebuffer : {&shadowFramebuffer, &staticShadowFramebuffer})
    if (*framebuffer) glDeleteFramebuffers(1, framebuffer);
  shadowTexture = shadowFramebuffer = staticShadowTexture = staticShadowFramebuffer = 0;
  staticShadowGeneration = 0;
  shadowSize = size;
  if (size <= 0) return;
  auto make = [&](GLuint& texture, GLuint& framebuffer) {
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, isDepth16 ? GL_DEPTH_COMPONENT16 : GL_DEPTH_COMPONENT24, size, size, 0,
                 GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
    // Filtered depth comparison: one look-up weighs the four nearest texels. Outside the
    // map reads as the far plane, so nothing there is in shadow.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
    const float border[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, border);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture, 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
  };
  make(shadowTexture, shadowFramebuffer);
  make(staticShadowTexture, staticShadowFramebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void Renderer::Impl::UploadInstances(const std::vector<Instance>& list) {
  if (!instanceBuffer) glGenBuffers(1, &instanceBuffer);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
  size_t bytes = list.size() * sizeof(Instance);
  // Orphan the old storage so the driver need not wait for the previous frame.
  if (bytes > instanceCapacity) instanceCapacity = std::max(bytes, instanceCapacity * 2);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), list.data());
}

void Renderer::Impl::DrawBatches(const std::vector<Batch>& list, bool isTwoSidedPass) {
  for (const Batch& b : list) {
    if (b.mesh->isTwoSided != isTwoSidedPass) continue;
    GpuMesh& g = meshes.at(b.mesh);
    // The projections are left-handed: a face turned to the viewer winds clockwise on
    // the screen, and a mirrored instance turns it round.
    glFrontFace(b.isMirrored ? GL_CCW : GL_CW);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    size_t base = b.first * sizeof(Instance);
    for (GLuint c = 0; c < 4; ++c)
      glVertexAttribPointer(2 + c, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                            reinterpret_cast<void*>(base + c * sizeof(glm::vec4)));
    glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          reinterpret_cast<void*>(base + offsetof(Instance, color)));
    for (GLuint c = 0; c < 3; ++c)
      glVertexAttribPointer(7 + c, 3, GL_FLOAT, GL_FALSE, sizeof(Instance),
                            reinterpret_cast<void*>(base + offsetof(Instance, normal) + c * sizeof(glm::vec3)));
    glDrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(b.count));
  }
  glFrontFace(GL_CW);
  glBindVertexArray(0);
}

void Renderer::Impl::DrawCells(const std::vector<const Cell*>& list, int firstRun, int endRun, bool isCulled) {
  if (isCulled) glEnable(GL_CULL_FACE);
  else glDisable(GL_CULL_FACE);
  // The merged vertices are in the world already: the instance inputs read as an
  // identity transform and white.
  const glm::mat4 identity{1.0f};
  for (GLuint c = 0; c < 4; ++c) glVertexAttrib4fv(2 + c, glm::value_ptr(identity[static_cast<int>(c)]));
  glVertexAttrib4f(6, 1.0f, 1.0f, 1.0f, 1.0f);
  glVertexAttrib3f(7, 1.0f, 0.0f, 0.0f);
  glVertexAttrib3f(8, 0.0f, 1.0f, 0.0f);
  glVertexAttrib3f(9, 0.0f, 0.0f, 1.0f);
  for (const Cell* c : list) {
    GLsizei first = c->runStart[firstRun], count = c->runStart[endRun] - first;
    if (count <= 0) continue;
    glBindVertexArray(c->vao);
    glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<size_t>(first) * sizeof(uint32_t)));
  }
  glBindVertexArray(0);
  glVertexAttrib4f(10, 1.0f, 1.0f, 1.0f, 1.0f);  // instanced meshes carry no vertex colour
}

void Renderer::Impl::Unmerge(const MeshRenderer* r, Tracked& t) {
  if (!t.isStatic) return;
  t.isStatic = false;
  auto found = cells.find(t.cell);
  if (found == cells.end()) return;
  std::erase(found->second.members, r);
  found->second.isDirty = true;
}

void Renderer::Impl::Track(const std::vector<MeshRenderer*>& renderers) {
  ++frame;
  dynamic.clear();
  for (MeshRenderer* r : renderers) {
    if (!r->isActiveAndEnabled() || !r->mesh || r->mesh->indices.empty()) continue;
    const GpuMesh& g = Upload(r->mesh);
    auto [it, isNew] = tracked.try_emplace(r);
    Tracked& t = it->second;
    t.seenFrame = frame;
    const uint64_t stamp = r->transform()->worldStamp();
    const bool isBehindDrawn = r->colorBehind.w > 0.0f;  // never merged: it has its own passes
    if (isNew || stamp != t.stamp || r->mesh.get() != t.mesh || r->color != t.color ||
        r->isCastShadows != t.isCastShadows || (t.isStatic && isBehindDrawn)) {
      if (t.isStatic) {
        Unmerge(r, t);
        t.hasMoved = true;
      }
      t.stamp = stamp;
      t.mesh = r->mesh.get();
      t.color = r->color;
      t.isCastShadows = r->isCastShadows;
      const glm::mat4 model = r->transform()->localToWorldMatrix();
      t.instance = {model, r->color, glm::transpose(glm::inverse(glm::mat3(model)))};
      t.isMirrored = glm::determinant(glm::mat3(model)) < 0.0f;
      WorldBox(g, model, t.lo, t.hi);
      t.stillFrames = 0;
    } else if (!t.isStatic && !t.hasMoved && !isBehindDrawn && ++t.stillFrames >= kStillFramesToMerge) {
      t.isStatic = true;
      t.cell = CellKey(t.lo, t.hi);
      Cell& cell = cells[t.cell];
      cell.members.push_back(r);
      cell.isDirty = true;
    }
    if (!t.isStatic) dynamic.push_back({r, &t});
  }
  // Renderers that went (switched off, destroyed) leave their cells.
  for (auto it = tracked.begin(); it != tracked.end();) {
    if (it->second.seenFrame == frame) {
      ++it;
      continue;
    }
    Unmerge(it->first, it->second);
    it = tracked.erase(it);
  }
  for (auto it = cells.begin(); it != cells.end();) {
    Cell& cell = it->second;
    if (cell.members.empty()) {
      if (cell.hasCasters) ++casterGeneration;
      FreeCell(cell);
      it = cells.erase(it);
      continue;
    }
    if (cell.isDirty) {
      const bool hadCasters = cell.hasCasters;
      Bake(cell);
      if (hadCasters || cell.hasCasters) ++casterGeneration;
    }
    ++it;
  }
}

// Writes the members' triangles into the cell's buffers in world space, run by run.
void Renderer::Impl::Bake(Cell& cell) {
  bakeVertices.clear();
  bakeIndices.clear();
  cell.lo = cell.casterLo = glm::vec3{std::numeric_limits<float>::max()};
  cell.hi = cell.casterHi = glm::vec3{-std::numeric_limits<float>::max()};
  cell.hasCasters = false;
  auto runOf = [](const MeshRenderer* r) {
    const bool open = r->mesh->isTwoSided, cast = r->isCastShadows;
    return open ? (cast ? 2 : 3) : (cast ? 1 : 0);
  };
  for (int run = 0; run < 4; ++run) {
    cell.runStart[run] = static_cast<GLsizei>(bakeIndices.size());
    for (const MeshRenderer* r : cell.members) {
      if (runOf(r) != run) continue;
      const Tracked& t = tracked.at(r);
      const Mesh& mesh = *r->mesh;
      const auto base = static_cast<uint32_t>(bakeVertices.size());
      for (const MeshVertex& v : mesh.vertices)
        bakeVertices.push_back({glm::vec3(t.instance.model * glm::vec4(v.position, 1.0f)),
                                t.instance.normal * v.normal, t.color});
      for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
        // In the world, a mirrored mesh's faces wind the other way round.
        if (t.isMirrored) bakeIndices.insert(bakeIndices.end(), {base + a, base + c, base + b});
        else bakeIndices.insert(bakeIndices.end(), {base + a, base + b, base + c});
      }
      cell.lo = glm::min(cell.lo, t.lo);
      cell.hi = glm::max(cell.hi, t.hi);
      if (r->isCastShadows) {
        cell.casterLo = glm::min(cell.casterLo, t.lo);
        cell.casterHi = glm::max(cell.casterHi, t.hi);
        cell.hasCasters = true;
      }
    }
  }
  cell.runStart[4] = static_cast<GLsizei>(bakeIndices.size());
  if (!cell.vao) {
    glGenVertexArrays(1, &cell.vao);
    glGenBuffers(1, &cell.vertexBuffer);
    glGenBuffers(1, &cell.indexBuffer);
    glBindVertexArray(cell.vao);
    glBindBuffer(GL_ARRAY_BUFFER, cell.vertexBuffer);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(WorldVertex),
                          reinterpret_cast<void*>(offsetof(WorldVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(WorldVertex),
                          reinterpret_cast<void*>(offsetof(WorldVertex, normal)));
    glEnableVertexAttribArray(10);
    glVertexAttribPointer(10, 4, GL_FLOAT, GL_FALSE, sizeof(WorldVertex),
                          reinterpret_cast<void*>(offsetof(WorldVertex, color)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, cell.indexBuffer);
  } else {
    glBindVertexArray(cell.vao);
    glBindBuffer(GL_ARRAY_BUFFER, cell.vertexBuffer);
  }
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bakeVertices.size() * sizeof(WorldVertex)),
               bakeVertices.data(), GL_STATIC_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(bakeIndices.size() * sizeof(uint32_t)),
               bakeIndices.data(), GL_STATIC_DRAW);
  glBindVertexArray(0);
  cell.isDirty = false;
}

Renderer::Renderer() : impl(std::make_unique<Impl>()) {}
Renderer::~Renderer() = default;

bool Renderer::Init() {
  const std::string shadowed = std::string("#version 330 core\n#define IS_SHADOWED 1\n") + kSceneFragment;
  const std::string plain = std::string("#version 330 core\n#define IS_SHADOWED 0\n") + kSceneFragment;
  impl->sceneProgram = LinkProgram(kSceneVertex, shadowed.c_str());
  impl->plainSceneProgram = LinkProgram(kSceneVertex, plain.c_str());
  impl->depthProgram = LinkProgram(kDepthVertex, kDepthFragment);
  return impl->sceneProgram && impl->plainSceneProgram && impl->depthProgram;
}

namespace {

// Groups the draws by mesh (and mirroring) into consecutive instance ranges.
void BuildBatches(std::vector<std::pair<const Mesh*, const Tracked*>>& draws, std::vector<Instance>& out,
                  std::vector<Batch>& batches) {
  std::stable_sort(draws.begin(), draws.end(), [](const auto& a, const auto& b) {
    return a.first != b.first ? a.first < b.first : a.second->isMirrored < b.second->isMirrored;
  });
  out.clear();
  batches.clear();
  for (const auto& [mesh, t] : draws) {
    if (batches.empty() || batches.back().mesh != mesh || batches.back().isMirrored != t->isMirrored)
      batches.push_back({mesh, t->isMirrored, out.size(), 0});
    out.push_back(t->instance);
    ++batches.back().count;
  }
}

constexpr float kLightRoom = 0.06f;  // share of the window's width kept spare on each axis

glm::mat4 LightView(const glm::vec3& direction) {
  const glm::vec3 up = std::abs(direction.y) > 0.99f ? glm::vec3{0, 0, 1} : glm::vec3{0, 1, 0};
  return glm::lookAtLH(glm::vec3{0.0f}, direction, up);
}

// The light's window over what the camera can see, given the world box around
// everything drawn; false when it sees nothing. The window in use is kept while it still
// holds that and is not much larger; otherwise a new one is laid with room to spare, its
// width rounded up to one of a fixed ladder of sizes and its edges on the map's texel
// grid, so that the texels fall where they fell before for a camera that only moved.
bool FitLight(const DirectionalLight& light, const Camera& camera, glm::vec3 lo, glm::vec3 hi, int mapSize,
              LightWindow& window) {
  // Keep to the part of the floor the camera sees (plus a margin for long shadows).
  glm::vec3 seenLo{std::numeric_limits<float>::max()}, seenHi{-std::numeric_limits<float>::max()};
  bool seen = true;
  for (glm::vec2 corner : {glm::vec2{0, 0}, glm::vec2{1, 0}, glm::vec2{0, 1}, glm::vec2{1, 1}}) {
    float plane = std::clamp(0.0f, lo.y, hi.y);
    auto p = camera.ScreenToPlane(corner * glm::vec2(static_cast<float>(Screen::width), static_cast<float>(Screen::height)), plane);
    if (!p) { seen = false; break; }
    seenLo = glm::min(seenLo, *p);
    seenHi = glm::max(seenHi, *p);
  }
  if (seen) {
    const float margin = 4.0f;  // world units
    lo.x = std::max(lo.x, seenLo.x - margin);
    lo.z = std::max(lo.z, seenLo.z - margin);
    hi.x = std::min(hi.x, seenHi.x + margin);
    hi.z = std::min(hi.z, seenHi.z + margin);
    if (lo.x > hi.x || lo.z > hi.z) return false;
  }
  const glm::vec3 dir = glm::normalize(light.direction());
  const glm::mat4 view = LightView(dir);
  glm::vec3 needLo{std::numeric_limits<float>::max()}, needHi{-std::numeric_limits<float>::max()};
  for (int c = 0; c < 8; ++c) {
    glm::vec3 corner{(c & 1) ? hi.x : lo.x, (c & 2) ? hi.y : lo.y, (c & 4) ? hi.z : lo.z};
    glm::vec3 v = glm::vec3(view * glm::vec4(corner, 1.0f));
    needLo = glm::min(needLo, v);
    needHi = glm::max(needHi, v);
  }
  needLo.z -= 1.0f;
  needHi.z += 1.0f;
  if (!std::isfinite(needLo.x + needLo.y + needLo.z + needHi.x + needHi.y + needHi.z)) return false;
  const glm::vec3 need = needHi - needLo;
  bool isKept = window.mapSize == mapSize && window.direction == dir;
  for (int a = 0; a < 3 && isKept; ++a) {
    const float width = window.hi[a] - window.lo[a];
    isKept = window.lo[a] <= needLo[a] && window.hi[a] >= needHi[a] &&
             width <= need[a] * (1.0f + 4.0f * kLightRoom) + 1e-3f;
  }
  if (isKept) return true;
  window.direction = dir;
  window.mapSize = mapSize;
  for (int a = 0; a < 3; ++a) {
    // Widths on a ladder of 1/16 octaves: the same sight gives the same width again.
    const float wanted = std::max(need[a] * (1.0f + 2.0f * kLightRoom), 1e-3f);
    const float width = std::exp2(std::ceil(std::log2(wanted) * 16.0f) / 16.0f);
    const float texel = width / static_cast<float>(mapSize);
    const float centre = (needLo[a] + needHi[a]) * 0.5f;
    window.lo[a] = std::floor((centre - width * 0.5f) / texel) * texel;
    window.hi[a] = window.lo[a] + width;
  }
  return true;
}

// The light's projection for its window.
glm::mat4 LightViewProjection(const LightWindow& w) {
  return glm::orthoLH_NO(w.lo.x, w.hi.x, w.lo.y, w.hi.y, w.lo.z, w.hi.z) * LightView(w.direction);
}

}  // namespace

void Renderer::Render(int width, int height) {
  // Below full resolution the world is drawn into a smaller picture that is stretched
  // (filtered) over the screen; the UI is drawn after this, at full resolution.
  const float scale = QualitySettings::RenderScale();
  const int drawWidth = std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * scale)));
  const int drawHeight = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * scale)));
  const bool isScaled = width > 0 && height > 0 && (drawWidth != width || drawHeight != height);
  impl->EnsureSceneTarget(isScaled ? drawWidth : 0, isScaled ? drawHeight : 0);
  if (!impl->sceneFramebuffer) {
    Draw(0, width, height);
    return;
  }
  Draw(impl->sceneFramebuffer, drawWidth, drawHeight);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, impl->sceneFramebuffer);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, drawWidth, drawHeight, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
}

void Renderer::Draw(unsigned target, int width, int height) {
  frameStats = {};
  Camera* camera = Camera::main();
  glBindFramebuffer(GL_FRAMEBUFFER, target);
  glViewport(0, 0, width, height);
  glm::vec4 clear = camera ? camera->backgroundColor : glm::vec4{0, 0, 0, 1};
  glClearColor(clear.x, clear.y, clear.z, clear.w);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (!camera || !impl->sceneProgram || !Engine::HasCurrent()) return;

  Impl& m = *impl;
  m.ForgetDeadMeshes();
  // The engine keeps its renderers listed: no walk over every object of the store.
  Engine& engine = Engine::Current();
  m.live.clear();
  for (MeshRenderer* r : engine.ComponentsOfType<MeshRenderer>())
    if (!r->gameObject()->isDestroying()) m.live.push_back(r);
  m.Track(m.live);

  // The box around everything drawn, which the shadow map is fitted in.
  glm::vec3 lo{std::numeric_limits<float>::max()}, hi{-std::numeric_limits<float>::max()};
  bool hasCasters = false;
  for (const auto& [r, t] : m.dynamic) {
    lo = glm::min(lo, t->lo);
    hi = glm::max(hi, t->hi);
    hasCasters = hasCasters || t->isCastShadows;
  }
  for (const auto& [key, cell] : m.cells) {
    lo = glm::min(lo, cell.lo);
    hi = glm::max(hi, cell.hi);
    hasCasters = hasCasters || cell.hasCasters;
  }

  DirectionalLight* light = nullptr;
  for (DirectionalLight* l : engine.ComponentsOfType<DirectionalLight>())
    if (l->isActiveAndEnabled() && !l->gameObject()->isDestroying()) { light = l; break; }

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDisable(GL_BLEND);
  glDisable(GL_SCISSOR_TEST);
  glCullFace(GL_BACK);
  glVertexAttrib4f(10, 1.0f, 1.0f, 1.0f, 1.0f);

  int shadowSize = (light && light->isShadows) ? QualitySettings::ShadowMapSize() : 0;
  glm::mat4 lightViewProjection{1.0f};
  bool isShadows = false;
  if (shadowSize > 0 && hasCasters && FitLight(*light, *camera, lo, hi, shadowSize, m.lightWindow)) {
    lightViewProjection = LightViewProjection(m.lightWindow);
    isShadows = true;
  }
  m.EnsureShadowMap(shadowSize, QualitySettings::Preset().isShadowDepth16);
  if (isShadows) {
    // Only casters inside the light's box can darken what the camera sees.
    const Frustum lightSees(lightViewProjection);
    m.draws.clear();
    for (const auto& [r, t] : m.dynamic)
      if (t->isCastShadows && lightSees.Sees(t->lo, t->hi)) m.draws.push_back({t->mesh, t});
    m.shadowCells.clear();
    for (const auto& [key, cell] : m.cells)
      if (cell.hasCasters && lightSees.Sees(cell.casterLo, cell.casterHi)) m.shadowCells.push_back(&cell);
    BuildBatches(m.draws, m.shadowInstances, m.shadowBatches);
    m.UploadInstances(m.shadowInstances);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    glUseProgram(m.depthProgram);
    glUniformMatrix4fv(glGetUniformLocation(m.depthProgram, "uLightViewProjection"), 1,
                       GL_FALSE, glm::value_ptr(lightViewProjection));
    glViewport(0, 0, shadowSize, shadowSize);
    // The merged casters: drawn into their own map when they or the window changed, and
    // that map copied under what moves. Depth keeps the nearest of all, in any order.
    const bool isStaticKept = m.staticShadowGeneration == m.casterGeneration && m.staticShadowWindow == m.lightWindow;
    if (isShadowCacheOn && !isStaticKept) {
      glBindFramebuffer(GL_FRAMEBUFFER, m.staticShadowFramebuffer);
      glClear(GL_DEPTH_BUFFER_BIT);
      m.DrawCells(m.shadowCells, 1, 2, true);
      m.DrawCells(m.shadowCells, 2, 3, false);
      m.staticShadowGeneration = m.casterGeneration;
      m.staticShadowWindow = m.lightWindow;
      frameStats.isStaticShadowDrawn = true;
    }
    if (isShadowCacheOn) {
      glBindFramebuffer(GL_READ_FRAMEBUFFER, m.staticShadowFramebuffer);
      glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m.shadowFramebuffer);
      glBlitFramebuffer(0, 0, shadowSize, shadowSize, 0, 0, shadowSize, shadowSize, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, m.shadowFramebuffer);
    if (!isShadowCacheOn) {
      glClear(GL_DEPTH_BUFFER_BIT);
      m.DrawCells(m.shadowCells, 1, 2, true);
      m.DrawCells(m.shadowCells, 2, 3, false);
      frameStats.isStaticShadowDrawn = true;
    }
    // The light sees the nearest faces of closed meshes, which are the ones turned to it.
    glEnable(GL_CULL_FACE);
    m.DrawBatches(m.shadowBatches, false);
    glDisable(GL_CULL_FACE);
    m.DrawBatches(m.shadowBatches, true);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(0, 0, width, height);
    frameStats.shadowCasters = static_cast<int>(m.shadowInstances.size());
    for (const Cell* c : m.shadowCells)
      for (const MeshRenderer* r : c->members) frameStats.shadowCasters += r->isCastShadows ? 1 : 0;
  }

  const glm::mat4 viewProjection = camera->viewProjectionMatrix();
  const Frustum cameraSees(viewProjection);
  m.draws.clear();
  m.frontDraws.clear();
  m.behindLooks.clear();
  for (const auto& [r, t] : m.dynamic) {
    if (!cameraSees.Sees(t->lo, t->hi)) {
      ++frameStats.culled;
    } else if (r->colorBehind.w > 0.0f) {
      m.frontDraws.push_back({t->mesh, t});
      m.behindLooks.push_back(*t);
      m.behindLooks.back().instance.color = r->colorBehind;
    } else {
      m.draws.push_back({t->mesh, t});
    }
  }
  m.behindDraws.clear();
  for (const Tracked& look : m.behindLooks) m.behindDraws.push_back({look.mesh, &look});
  m.visibleCells.clear();
  for (const auto& [key, cell] : m.cells) {
    if (cameraSees.Sees(cell.lo, cell.hi)) {
      m.visibleCells.push_back(&cell);
      frameStats.merged += static_cast<int>(cell.members.size());
    } else {
      frameStats.culled += static_cast<int>(cell.members.size());
    }
  }
  BuildBatches(m.draws, m.instances, m.batches);
  m.UploadInstances(m.instances);
  GLuint p = isShadows ? m.sceneProgram : m.plainSceneProgram;
  glUseProgram(p);
  glUniformMatrix4fv(glGetUniformLocation(p, "uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
  // Light clip space to shadow-map coordinates, 0..1 on every axis.
  const glm::mat4 toTexture = glm::translate(glm::mat4{1.0f}, glm::vec3{0.5f}) * glm::scale(glm::mat4{1.0f}, glm::vec3{0.5f});
  const glm::mat4 shadowFromWorld = toTexture * lightViewProjection;
  glUniformMatrix4fv(glGetUniformLocation(p, "uShadowFromWorld"), 1, GL_FALSE, glm::value_ptr(shadowFromWorld));
  glm::vec3 dir = light ? glm::normalize(light->direction()) : glm::vec3{0, -1, 0};
  glm::vec3 lightColor = light ? light->color * light->intensity : glm::vec3{0.0f};
  glm::vec3 ambient = light ? light->ambient : glm::vec3{1.0f};
  glUniform3fv(glGetUniformLocation(p, "uLightDirection"), 1, glm::value_ptr(dir));
  glUniform3fv(glGetUniformLocation(p, "uLightColor"), 1, glm::value_ptr(lightColor));
  glUniform3fv(glGetUniformLocation(p, "uAmbient"), 1, glm::value_ptr(ambient));
  glUniform1i(glGetUniformLocation(p, "uIsShadows"), isShadows ? 1 : 0);
  glUniform1f(glGetUniformLocation(p, "uShadowStrength"), light ? light->shadowStrength : 0.0f);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, isShadows ? m.shadowTexture : 0);
  glUniform1i(glGetUniformLocation(p, "uShadowMap"), 0);
  // Closed meshes first, without the faces turned away; the open surfaces (floors,
  // carpets) after them, so that what stands on them hides their pixels early.
  glEnable(GL_CULL_FACE);
  m.DrawBatches(m.batches, false);
  m.DrawCells(m.visibleCells, 0, 2, true);
  glDisable(GL_CULL_FACE);
  m.DrawBatches(m.batches, true);
  m.DrawCells(m.visibleCells, 2, 4, false);
  m.behindBatches.clear();
  m.frontBatches.clear();
  m.frontInstances.clear();
  if (!m.frontDraws.empty()) {
    // Silhouettes: only where what is drawn so far lies nearer than the mesh, in the flat
    // colour (full ambient, no light), blended, leaving the depth as it is. The meshes
    // themselves come after, so they cover their own silhouettes wherever they are seen.
    BuildBatches(m.behindDraws, m.behindInstances, m.behindBatches);
    m.UploadInstances(m.behindInstances);
    glUniform3f(glGetUniformLocation(p, "uLightColor"), 0.0f, 0.0f, 0.0f);
    glUniform3f(glGetUniformLocation(p, "uAmbient"), 1.0f, 1.0f, 1.0f);
    glUniform1i(glGetUniformLocation(p, "uIsShadows"), 0);
    glDepthFunc(GL_GREATER);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_CULL_FACE);
    m.DrawBatches(m.behindBatches, false);
    glDisable(GL_CULL_FACE);
    m.DrawBatches(m.behindBatches, true);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    glUniform3fv(glGetUniformLocation(p, "uLightColor"), 1, glm::value_ptr(lightColor));
    glUniform3fv(glGetUniformLocation(p, "uAmbient"), 1, glm::value_ptr(ambient));
    glUniform1i(glGetUniformLocation(p, "uIsShadows"), isShadows ? 1 : 0);
    BuildBatches(m.frontDraws, m.frontInstances, m.frontBatches);
    m.UploadInstances(m.frontInstances);
    glEnable(GL_CULL_FACE);
    m.DrawBatches(m.frontBatches, false);
    glDisable(GL_CULL_FACE);
    m.DrawBatches(m.frontBatches, true);
  }
  glUseProgram(0);
  glDisable(GL_DEPTH_TEST);

  frameStats.drawCalls = static_cast<int>(m.batches.size() + m.visibleCells.size() + m.behindBatches.size() +
                                         m.frontBatches.size());
  frameStats.instances = static_cast<int>(m.instances.size() + m.frontInstances.size()) + frameStats.merged;
}

ImageFile Renderer::ReadPixels(int width, int height) {
  ImageFile image;
  if (width <= 0 || height <= 0) return image;
  image.width = width;
  image.height = height;
  image.pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  std::vector<uint8_t> rows(image.pixels.size());
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  size_t stride = static_cast<size_t>(width) * 4;
  for (int y = 0; y < height; ++y)  // GL rows start at the bottom
    std::copy_n(&rows[static_cast<size_t>(height - 1 - y) * stride], stride,
                &image.pixels[static_cast<size_t>(y) * stride]);
  for (size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;
  return image;
}

}  // namespace sf
