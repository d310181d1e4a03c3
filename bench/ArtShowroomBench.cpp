// What the game's look costs to draw (offscreen, 1280 x 720, shadows on): the showroom
// scene, which holds every visual (more locations, goods and people than any map), with
// its animations playing, plus `goods` extra goods items standing in stacks as a busy
// store has them, against a frame that only clears and swaps, measured in the same loop.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <malloc.h>
#include <string>
#include <vector>

#include <epoxy/gl.h>

#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneManager.h"
#include "bench/FrameTimer.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/platform/QualitySettings.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"

namespace sf {
namespace {

// Stacks of goods, eight high, in a block in front of the showroom's rows.
void AddStacks(int count) {
  const std::vector<std::string> files = Resources::ListFiles("templates/visual/goods");
  for (int i = 0; i < count; ++i) {
    TemplateRef t = Resources::Load(files[static_cast<size_t>(i / 8) % files.size()]);
    if (!t) continue;
    const int stack = i / 8, level = i % 8;
    Instantiate(t, nullptr, {static_cast<float>(stack % 30) * 0.6f - 9.0f, 0.3f * static_cast<float>(level),
                             -10.5f - 0.6f * static_cast<float>(stack / 30)},
                glm::quat(1, 0, 0, 0));
  }
}

size_t Triangles(const Engine& engine) {
  size_t n = 0;
  for (GameObject* g : engine.objects())
    if (g && g->activeInHierarchy())
      if (auto* r = g->GetComponent<MeshRenderer>(); r && r->mesh) n += r->mesh->triangleCount();
  return n;
}

void BM_ShowroomFrameAgainstClearAndSwap(benchmark::State& state) {
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
  QualitySettings::isShadowOn = true;
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  Window window;
  WindowSettings settings;
  settings.isHidden = true;
  if (!window.Open(settings)) {
    state.SkipWithError(("no OpenGL context: " + window.error()).c_str());
    return;
  }
  Resources::SetRoot(SHOPFLOOR_ASSET_DIR);
  double clearSeconds = 0.0, sceneSeconds = 0.0;
  {
    Engine engine;
    if (!SceneManager::LoadSceneNow("ArtShowroom")) {
      state.SkipWithError(SceneManager::lastError().c_str());
      return;
    }
    AddStacks(static_cast<int>(state.range(0)));
    Renderer renderer;
    renderer.Init();
    bool isScene = true;
    HookConnection draw = engine.onRender.Connect([&] {
      if (!isScene) {
        glViewport(0, 0, Screen::width, Screen::height);
        glClearColor(0.2f, 0.3f, 0.5f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
      }
      renderer.Render(Screen::width, Screen::height);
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
    state.counters["triangles"] = static_cast<double>(Triangles(engine));
    state.counters["instances"] = renderer.stats().instances;
    state.counters["draw_calls"] = renderer.stats().drawCalls;
    draw.Disconnect();
  }
  auto n = static_cast<double>(state.iterations());
  state.counters["clear_ms"] = clearSeconds / n * 1e3;
  state.counters["scene_ms"] = sceneSeconds / n * 1e3;
  state.counters["ratio"] = clearSeconds > 0 ? sceneSeconds / clearSeconds : 0.0;
}
BENCHMARK(BM_ShowroomFrameAgainstClearAndSwap)->ArgName("goods")->Arg(0)->Arg(240)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
}  // namespace sf
