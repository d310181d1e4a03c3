#pragma once
// UiRenderer: hands the UI system's draw data to the GPU (Dear ImGui's OpenGL 3 backend).
// Needs a current OpenGL context from Init to destruction.

namespace sf {

class UiSystem;

class UiRenderer {
public:
  explicit UiRenderer(UiSystem& ui) : ui(ui) {}
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  bool Init();
  // Draws the canvases over whatever the framebuffer holds.
  void Render(float deltaSeconds);

private:
  UiSystem& ui;
  bool isReady = false;
};

}  // namespace sf
