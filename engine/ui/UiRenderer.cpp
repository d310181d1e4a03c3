#include "engine/ui/UiRenderer.h"

#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>

#include "engine/ui/UiSystem.h"

namespace sf {

bool UiRenderer::Init() {
  ImGuiContext* previous = ImGui::GetCurrentContext();
  ImGui::SetCurrentContext(ui.context());
  isReady = ImGui_ImplOpenGL3_Init("#version 330 core");
  if (previous) ImGui::SetCurrentContext(previous);
  return isReady;
}

UiRenderer::~UiRenderer() {
  if (!isReady) return;
  ImGuiContext* previous = ImGui::GetCurrentContext();
  ImGui::SetCurrentContext(ui.context());
  ImGui_ImplOpenGL3_Shutdown();
  if (previous && previous != ui.context()) ImGui::SetCurrentContext(previous);
}

void UiRenderer::Render(float deltaSeconds) {
  if (!isReady) return;
  ImGuiContext* previous = ImGui::GetCurrentContext();
  ImGui::SetCurrentContext(ui.context());
  ImGui_ImplOpenGL3_NewFrame();
  ImDrawData* data = ui.BuildFrame(deltaSeconds);
  ImGui::SetCurrentContext(ui.context());
  ImGui_ImplOpenGL3_RenderDrawData(data);
  if (previous && previous != ui.context()) ImGui::SetCurrentContext(previous);
}

}  // namespace sf
