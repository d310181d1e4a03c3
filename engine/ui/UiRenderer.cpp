/*
 * Draws the UI system's frame through ImGui's OpenGL 3 backend, uploading new pictures first. Init
 * has to succeed before Render does anything, and the destructor shuts the backend down only after
 * such an Init. Each of them makes the UI's own ImGui context current for its calls and then puts
 * back the earlier one, if there was one.
 */
#include "engine/ui/UiRenderer.h"

#include <epoxy/gl.h>
#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>

#include "engine/ui/Sprite.h"
#include "engine/ui/UiSystem.h"

namespace sf {

bool UiRenderer::Init() {
  ImGuiContext* previous = ImGui::GetCurrentContext();
  ImGui::SetCurrentContext(ui.context());
  isReady = ImGui_ImplOpenGL3_Init("#version 330 core");
  if (previous) ImGui::SetCurrentContext(previous);
  return isReady;
}

namespace {
// Turns pictures loaded since the last frame into textures.
void UploadSprites() {
  for (const auto& sprite : Sprite::TakePendingUploads()) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, static_cast<GLsizei>(sprite->size.x), static_cast<GLsizei>(sprite->size.y),
                 0, GL_RGBA, GL_UNSIGNED_BYTE, sprite->pixels.data());
    sprite->texture = texture;
  }
}
}  // namespace

UiRenderer::~UiRenderer() {
  if (!isReady) return;
  ImGuiContext* previous = ImGui::GetCurrentContext();
  // Reaches into the UI system, which therefore has to outlive this object.
  ImGui::SetCurrentContext(ui.context());
  ImGui_ImplOpenGL3_Shutdown();
  if (previous && previous != ui.context()) ImGui::SetCurrentContext(previous);
}

void UiRenderer::Render(float deltaSeconds) {
  if (!isReady) return;
  ImGuiContext* previous = ImGui::GetCurrentContext();
  ImGui::SetCurrentContext(ui.context());
  ImGui_ImplOpenGL3_NewFrame();
  // Comes before BuildFrame because the draw list records texture names: a sprite still at 0 would
  // show as plain colour in this frame.
  UploadSprites();
  ImDrawData* data = ui.BuildFrame(deltaSeconds);
  ImGui::SetCurrentContext(ui.context());
  ImGui_ImplOpenGL3_RenderDrawData(data);
  if (previous && previous != ui.context()) ImGui::SetCurrentContext(previous);
}

}  // namespace sf
