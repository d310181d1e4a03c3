// What a rendered frame costs in the windowed runtime (offscreen, 1280 x 720): a frame
// that only clears and swaps, against a frame with 500 lit, shadowed meshes and a UI
// canvas, with the shadow map on (shadows:1) and off (shadows:0). Both frames are
// measured in the same loop, so the ratio reads directly.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <malloc.h>
#include <string>

#include <epoxy/gl.h>

#include "bench/FrameTimer.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/platform/QualitySettings.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/UiSystem.h"

namespace sf {
namespace {

// Fills the scene through GameObject::Create, so the benchmark calls it only once its Engine
// exists.
void BuildStore() {
  GameObject* cam = GameObject::Create("cam");
  cam->transform()->SetPosition({-20, 25, -20});
  cam->transform()->LookAt({0, 0, 0});
  cam->AddComponent<Camera>()->orthographicSize = 14;
  GameObject* sun = GameObject::Create("sun");
  sun->transform()->SetPosition({5, 12, -3});
  sun->transform()->LookAt({0, 0, 0});
  sun->AddComponent<DirectionalLight>();
  const std::shared_ptr<const Mesh> meshes[] = {Mesh::Box(), Mesh::Cylinder(), Mesh::Sphere(), Mesh::Capsule(), Mesh::Cone()};
  for (int i = 0; i < 500; ++i) {
    GameObject* g = GameObject::Create("part");
    // A grid of 25 columns by 20 rows, one unit apart: x runs from -12 to 12 and z from -10 to 9.
    // For i = 37 the place is x 0, z -9.
    g->transform()->SetPosition({static_cast<float>(i % 25) - 12.0f, 0.5f, static_cast<float>(i / 25) - 10.0f});
    g->transform()->SetLocalScale(glm::vec3{0.7f});
    auto* r = g->AddComponent<MeshRenderer>();
    // 25 is a multiple of 5, so a column holds one shape throughout, and each shape appears 100
    // times. Red repeats every 7 parts and blue every 5, which gives 35 different colours.
    r->mesh = meshes[i % 5];
    r->color = {0.3f + 0.1f * (i % 7), 0.5f, 0.8f - 0.1f * (i % 5), 1.0f};
  }
  GameObject* canvas = GameObject::Create("canvas");
  canvas->AddComponent<RectTransform>();
  canvas->AddComponent<Canvas>()->referenceResolution = {1280, 720};
  for (int i = 0; i < 8; ++i) {
    GameObject* panel = GameObject::Create("panel", canvas);
    auto* rt = panel->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = rt->pivot = {0, 1};
    // Panels are 140 wide at a step of 150, leaving gaps of 10. The eighth spans 1070 to 1210,
    // still inside the canvas's reference width of 1280.
    rt->anchoredPosition = {20.0f + 150.0f * i, -20.0f};
    rt->sizeDelta = {140, 60};
    panel->AddComponent<Image>()->color = {0.1f, 0.1f, 0.2f, 0.8f};
    GameObject* label = GameObject::Create("label", panel);
    label->AddComponent<RectTransform>()->Stretch();
    auto* t = label->AddComponent<Text>();
    t->text = "$ " + std::to_string(1000 * (i + 1));
    t->fontSize = 24;
    t->alignment = TextAnchor::MiddleCenter;
  }
}

void BM_RenderFrame500MeshesAndCanvasAgainstClearAndSwap(benchmark::State& state) {
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
  QualitySettings::isShadowOn = state.range(0) != 0;
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  Window window;
  WindowSettings settings;
  settings.isHidden = true;
  if (!window.Open(settings)) {
    state.SkipWithError(("no OpenGL context: " + window.error()).c_str());
    return;
  }
  double clearSeconds = 0.0, sceneSeconds = 0.0;
  {
    Engine engine;
    BuildStore();
    Renderer renderer;
    renderer.Init();
    UiSystem& ui = engine.System<UiSystem>();
    UiRenderer uiRenderer(ui);
    uiRenderer.Init();
    bool isScene = true;
    HookConnection draw = engine.onRender.Connect([&] {
      if (!isScene) {
        glViewport(0, 0, Screen::width, Screen::height);
        glClearColor(0.2f, 0.3f, 0.5f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
      }
      renderer.Render(Screen::width, Screen::height);
      uiRenderer.Render(1.0f / 60.0f);
    });
    auto frame = [&](bool scene) {
      isScene = scene;
      return bench::TimeDrawnFrame(engine, window).wall;
    };
    frame(true);  // shaders and buffers are made on the first frame
    for (auto _ : state) {
      clearSeconds += frame(false);
      sceneSeconds += frame(true);
    }
    state.counters["draw_calls"] = renderer.stats().drawCalls;
    draw.Disconnect();
  }
  auto n = static_cast<double>(state.iterations());
  state.counters["clear_ms"] = clearSeconds / n * 1e3;
  state.counters["scene_ms"] = sceneSeconds / n * 1e3;
  state.counters["ratio"] = clearSeconds > 0 ? sceneSeconds / clearSeconds : 0.0;
}
BENCHMARK(BM_RenderFrame500MeshesAndCanvasAgainstClearAndSwap)->ArgName("shadows")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
}  // namespace sf
