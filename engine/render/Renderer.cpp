#include "engine/render/Renderer.h"

#include <algorithm>
#include <limits>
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
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
out vec3 vNormal;
out vec4 vColor;
out vec4 vLightPosition;
void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  vNormal = mat3(iNormal0, iNormal1, iNormal2) * aNormal;
  vColor = iColor;
  vLightPosition = uLightViewProjection * world;
  gl_Position = uViewProjection * world;
}
)";

const char* kSceneFragment = R"(#version 330 core
in vec3 vNormal;
in vec4 vColor;
in vec4 vLightPosition;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform sampler2D uShadowMap;
uniform int uIsShadows;
uniform float uShadowStrength;
out vec4 outColor;
float Shadow(float facing) {
  if (uIsShadows == 0) return 0.0;
  vec3 p = vLightPosition.xyz / vLightPosition.w * 0.5 + 0.5;
  if (p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0 || p.z > 1.0) return 0.0;
  vec2 texel = 1.0 / vec2(textureSize(uShadowMap, 0));
  float bias = mix(0.004, 0.0008, facing);
  float dark = 0.0;
  for (int x = -1; x <= 1; ++x)
    for (int y = -1; y <= 1; ++y)
      dark += p.z - bias > texture(uShadowMap, p.xy + vec2(x, y) * texel).r ? 1.0 : 0.0;
  return dark / 9.0;
}
void main() {
  vec3 n = normalize(vNormal);
  float facing = max(dot(n, -uLightDirection), 0.0);
  float lit = facing * (1.0 - Shadow(facing) * uShadowStrength);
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
};

struct Batch {
  const Mesh* mesh;
  size_t first, count;  // range in the instance array
};

}  // namespace

struct Renderer::Impl {
  GLuint sceneProgram = 0, depthProgram = 0;
  GLuint instanceBuffer = 0;
  size_t instanceCapacity = 0;
  GLuint shadowFramebuffer = 0, shadowTexture = 0;
  int shadowSize = 0;
  std::unordered_map<const Mesh*, GpuMesh> meshes;
  std::vector<std::pair<const Mesh*, Instance>> drawList;
  std::vector<Instance> instances;
  std::vector<Batch> batches, shadowBatches;
  std::vector<Instance> shadowInstances;

  ~Impl();
  GpuMesh& Upload(const std::shared_ptr<const Mesh>& mesh);
  void ForgetDeadMeshes();
  void EnsureShadowMap(int size);
  void UploadInstances(const std::vector<Instance>& list);
  void DrawBatches(const std::vector<Batch>& list);
};

Renderer::Impl::~Impl() {
  // The context the buffers belong to must still be current (the runtime destroys the
  // renderer before its window).
  for (auto& [key, m] : meshes) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vertexBuffer);
    glDeleteBuffers(1, &m.indexBuffer);
  }
  if (instanceBuffer) glDeleteBuffers(1, &instanceBuffer);
  if (shadowTexture) glDeleteTextures(1, &shadowTexture);
  if (shadowFramebuffer) glDeleteFramebuffers(1, &shadowFramebuffer);
  if (sceneProgram) glDeleteProgram(sceneProgram);
  if (depthProgram) glDeleteProgram(depthProgram);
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

void Renderer::Impl::EnsureShadowMap(int size) {
  if (size == shadowSize) return;
  if (shadowTexture) glDeleteTextures(1, &shadowTexture);
  if (shadowFramebuffer) glDeleteFramebuffers(1, &shadowFramebuffer);
  shadowTexture = shadowFramebuffer = 0;
  shadowSize = size;
  if (size <= 0) return;
  glGenTextures(1, &shadowTexture);
  glBindTexture(GL_TEXTURE_2D, shadowTexture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
               GL_FLOAT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenFramebuffers(1, &shadowFramebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture, 0);
  glDrawBuffer(GL_NONE);
  glReadBuffer(GL_NONE);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void Renderer::Impl::UploadInstances(const std::vector<Instance>& list) {
  if (!instanceBuffer) glGenBuffers(1, &instanceBuffer);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
  size_t bytes = list.size() * sizeof(Instance);
  if (bytes > instanceCapacity) {
    instanceCapacity = std::max(bytes, instanceCapacity * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity), nullptr, GL_STREAM_DRAW);
  } else {
    // Orphan the old storage so the driver need not wait for the previous frame.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), list.data());
}

void Renderer::Impl::DrawBatches(const std::vector<Batch>& list) {
  for (const Batch& b : list) {
    GpuMesh& g = meshes.at(b.mesh);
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
  glBindVertexArray(0);
}

Renderer::Renderer() : impl(std::make_unique<Impl>()) {}
Renderer::~Renderer() = default;

bool Renderer::Init() {
  impl->sceneProgram = LinkProgram(kSceneVertex, kSceneFragment);
  impl->depthProgram = LinkProgram(kDepthVertex, kDepthFragment);
  return impl->sceneProgram && impl->depthProgram;
}

namespace {

// Groups the draw list by mesh into consecutive instance ranges.
void BuildBatches(std::vector<std::pair<const Mesh*, Instance>>& draws,
                  std::vector<Instance>& out, std::vector<Batch>& batches) {
  std::stable_sort(draws.begin(), draws.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  out.clear();
  batches.clear();
  for (const auto& [mesh, inst] : draws) {
    if (batches.empty() || batches.back().mesh != mesh) batches.push_back({mesh, out.size(), 0});
    out.push_back(inst);
    ++batches.back().count;
  }
}

// A light-space projection that holds every caster and receiver the camera can see.
glm::mat4 FitLight(const DirectionalLight& light, const Camera& camera,
                   const std::vector<std::pair<const Mesh*, Instance>>& draws) {
  glm::vec3 lo{std::numeric_limits<float>::max()}, hi{-std::numeric_limits<float>::max()};
  for (const auto& [mesh, inst] : draws) {
    glm::vec3 bmin = mesh->boundsMin(), bmax = mesh->boundsMax();
    for (int c = 0; c < 8; ++c) {
      glm::vec3 corner{(c & 1) ? bmax.x : bmin.x, (c & 2) ? bmax.y : bmin.y, (c & 4) ? bmax.z : bmin.z};
      glm::vec3 w = glm::vec3(inst.model * glm::vec4(corner, 1.0f));
      lo = glm::min(lo, w);
      hi = glm::max(hi, w);
    }
  }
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
    if (lo.x > hi.x || lo.z > hi.z) return glm::mat4{0.0f};
  }
  glm::vec3 centre = (lo + hi) * 0.5f;
  glm::vec3 dir = glm::normalize(light.direction());
  glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3{0, 0, 1} : glm::vec3{0, 1, 0};
  glm::mat4 view = glm::lookAtLH(centre, centre + dir, up);
  glm::vec3 llo{std::numeric_limits<float>::max()}, lhi{-std::numeric_limits<float>::max()};
  for (int c = 0; c < 8; ++c) {
    glm::vec3 corner{(c & 1) ? hi.x : lo.x, (c & 2) ? hi.y : lo.y, (c & 4) ? hi.z : lo.z};
    glm::vec3 v = glm::vec3(view * glm::vec4(corner, 1.0f));
    llo = glm::min(llo, v);
    lhi = glm::max(lhi, v);
  }
  return glm::orthoLH_NO(llo.x, lhi.x, llo.y, lhi.y, llo.z - 1.0f, lhi.z + 1.0f) * view;
}

}  // namespace

void Renderer::Render(int width, int height) {
  frameStats = {};
  Camera* camera = Camera::main();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  glm::vec4 clear = camera ? camera->backgroundColor : glm::vec4{0, 0, 0, 1};
  glClearColor(clear.x, clear.y, clear.z, clear.w);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (!camera || !impl->sceneProgram || !Engine::HasCurrent()) return;

  impl->ForgetDeadMeshes();
  impl->drawList.clear();
  std::vector<std::pair<const Mesh*, Instance>> casters;
  for (MeshRenderer* r : Engine::Current().FindObjectsOfType<MeshRenderer>()) {
    if (!r->isActiveAndEnabled() || !r->mesh || r->mesh->indices.empty()) continue;
    impl->Upload(r->mesh);
    glm::mat4 model = r->transform()->localToWorldMatrix();
    Instance inst{model, r->color, glm::transpose(glm::inverse(glm::mat3(model)))};
    impl->drawList.push_back({r->mesh.get(), inst});
    if (r->isCastShadows) casters.push_back({r->mesh.get(), inst});
  }

  DirectionalLight* light = nullptr;
  for (DirectionalLight* l : Engine::Current().FindObjectsOfType<DirectionalLight>())
    if (l->isActiveAndEnabled()) { light = l; break; }

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDisable(GL_CULL_FACE);  // primitives are drawn from both sides
  glDisable(GL_BLEND);
  glDisable(GL_SCISSOR_TEST);

  int shadowSize = (light && light->isShadows) ? QualitySettings::ShadowMapSize() : 0;
  glm::mat4 lightViewProjection{1.0f};
  bool isShadows = false;
  if (shadowSize > 0 && !casters.empty()) {
    lightViewProjection = FitLight(*light, *camera, impl->drawList);
    isShadows = lightViewProjection != glm::mat4{0.0f};
  }
  impl->EnsureShadowMap(shadowSize);
  if (isShadows) {
    BuildBatches(casters, impl->shadowInstances, impl->shadowBatches);
    impl->UploadInstances(impl->shadowInstances);
    glBindFramebuffer(GL_FRAMEBUFFER, impl->shadowFramebuffer);
    glViewport(0, 0, shadowSize, shadowSize);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    glUseProgram(impl->depthProgram);
    glUniformMatrix4fv(glGetUniformLocation(impl->depthProgram, "uLightViewProjection"), 1,
                       GL_FALSE, glm::value_ptr(lightViewProjection));
    impl->DrawBatches(impl->shadowBatches);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    frameStats.shadowCasters = static_cast<int>(impl->shadowInstances.size());
  }

  BuildBatches(impl->drawList, impl->instances, impl->batches);
  impl->UploadInstances(impl->instances);
  GLuint p = impl->sceneProgram;
  glUseProgram(p);
  glm::mat4 viewProjection = camera->viewProjectionMatrix();
  glUniformMatrix4fv(glGetUniformLocation(p, "uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
  glUniformMatrix4fv(glGetUniformLocation(p, "uLightViewProjection"), 1, GL_FALSE,
                     glm::value_ptr(lightViewProjection));
  glm::vec3 dir = light ? glm::normalize(light->direction()) : glm::vec3{0, -1, 0};
  glm::vec3 lightColor = light ? light->color * light->intensity : glm::vec3{0.0f};
  glm::vec3 ambient = light ? light->ambient : glm::vec3{1.0f};
  glUniform3fv(glGetUniformLocation(p, "uLightDirection"), 1, glm::value_ptr(dir));
  glUniform3fv(glGetUniformLocation(p, "uLightColor"), 1, glm::value_ptr(lightColor));
  glUniform3fv(glGetUniformLocation(p, "uAmbient"), 1, glm::value_ptr(ambient));
  glUniform1i(glGetUniformLocation(p, "uIsShadows"), isShadows ? 1 : 0);
  glUniform1f(glGetUniformLocation(p, "uShadowStrength"), light ? light->shadowStrength : 0.0f);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, isShadows ? impl->shadowTexture : 0);
  glUniform1i(glGetUniformLocation(p, "uShadowMap"), 0);
  impl->DrawBatches(impl->batches);
  glUseProgram(0);
  glDisable(GL_DEPTH_TEST);

  frameStats.drawCalls = static_cast<int>(impl->batches.size());
  frameStats.instances = static_cast<int>(impl->instances.size());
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
