#pragma once
// Renderer: draws the active MeshRenderers through the main camera with OpenGL 3.3,
// lit by the first active DirectionalLight, with its shadow map when the quality allows.
// Renderers that share a mesh go to the GPU in one instanced call.
//
// The shadow map is made of two layers: the depth of the merged geometry (what has stood
// still for a while: the store, its shelves and machines) is drawn into a map of its own
// and kept while that geometry and the light's window stay as they were; every frame
// starts from a copy of it and draws what moves (characters, carried goods) on top. The
// light's window covers what the camera sees with some room to spare and lies on the
// map's texel grid, so a walking camera neither moves it nor makes the shadows swim.
//
// Needs a current OpenGL context from Init to destruction; everything else in
// engine/render (meshes, cameras, projections) works without one.

#include <memory>

#include "engine/render/ImageFile.h"

namespace sf {

struct RenderStats {
  int drawCalls = 0;     // calls of the colour pass (an instanced mesh or a merged square)
  int instances = 0;     // meshes drawn
  int merged = 0;        // of those, meshes drawn from merged static geometry
  int culled = 0;        // meshes left out because the camera cannot see them
  int shadowCasters = 0; // meshes drawn into the shadow map
  bool isStaticShadowDrawn = false;  // the merged casters' depth was drawn again this frame
};

class Renderer {
public:
  Renderer();
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Compiles the shaders; false (with a diagnostic) when the context cannot run them.
  bool Init();
  // Clears and draws the world into the window's framebuffer of the given pixel size, at
  // the quality preset's internal resolution. Without a camera it only clears.
  void Render(int framebufferWidth, int framebufferHeight);
  // The current framebuffer as a picture, rows from the top.
  static ImageFile ReadPixels(int width, int height);

  const RenderStats& stats() const { return frameStats; }

  // Keep the merged casters' shadow depth from frame to frame (off: every caster is drawn
  // into the shadow map every frame; the picture is the same).
  bool isShadowCacheOn = true;

private:
  // Draws the world into the framebuffer `target` (0: the window's) of that size.
  void Draw(unsigned target, int width, int height);
  struct Impl;
  std::unique_ptr<Impl> impl;
  RenderStats frameStats;
};

}  // namespace sf
