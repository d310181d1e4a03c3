// A map with every location built, every customer it can hold and every hired worker at
// work, measured two ways:
//   BM_MapHeadlessFrame  one headless frame of the whole game, against the navigation
//                        crowd step and the physics steps alone for the same agents:
//                        the frame's own crowd stepped once more by the frame time, and
//                        its physics world stepped as many times as the frame's fixed
//                        steps were (5 in 6 frames at 60 Hz), both in the CPU time of
//                        the game's thread;
//   BM_MapWindowedFrame  one windowed frame (offscreen, 1280 x 720, the home screen over
//                        it, the welcome gift taken) at a quality level's engine preset
//                        and shadows (level 4: the best, shadows on; level 0: the
//                        cheapest), against a frame that only clears and swaps; at
//                        level 0 also with the meshes left whole (the game started at
//                        level 4, whose factor is 1, and switched to level 0's preset
//                        and shadows before the frames measured), to show what the
//                        simplified goods, crops and people save. triangles counts
//                        those of every mesh switched on in the store. With shadows,
//                        each iteration also draws a frame that draws every shadow
//                        caster afresh instead of keeping the merged casters' depth
//                        (fresh_shadow_ms, cache_ratio = scene over it);
//                        static_shadow_redraws is the share of the scene frames that
//                        drew the merged casters' depth again.
// Both sides of a ratio are timed in the same iterations. The headless frame runs on the
// one-loop map, Mart 1 and Mart 3, the windowed one on the two marts; a map whose scene
// has no game play controller is skipped with a note.
// cpu_ms counts the time of every thread of the process (the software renderer draws on
// many), which a busy machine changes less than the wall-clock time. Mesa's llvmpipe
// draws on as many threads as LP_NUM_THREADS says (all cores when unset; 0 draws on
// the calling thread alone); lp_threads reports it, -1 for unset.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <malloc.h>
#include <string>

#include <epoxy/gl.h>

#include "bench/FrameTimer.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavSurface.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/QualitySettings.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/storage/DataDir.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/UiSystem.h"
#include "game/core/GameData.h"
#include "game/floor/GamePlayController.h"
#include "game/services/TamselGameConfig.h"

namespace sf {
namespace {

// A temporary data directory whose map save marks every location of the map built.
class BuiltMap {
public:
  explicit BuiltMap(std::string name) : mapName(std::move(name)) {
    std::string pattern = (std::filesystem::temp_directory_path() / "shopfloor-bench-XXXXXX").string();
    if (mkdtemp(pattern.data())) dir = pattern;
  }
  ~BuiltMap() {
    GameData::userData = UserData();
    if (!dir.empty()) std::filesystem::remove_all(dir);
  }

  // Loads the map once to count its locations, writes the save, and loads it again;
  // then runs frames until every customer and worker is out on the floor. Empty on
  // success, else what went wrong.
  std::string Open(Engine& engine) {
    if (dir.empty()) return "no temporary data directory";
    DataDir::Set(dir);
    GameData::userData = UserData();
    Resources::SetRoot(SHOPFLOOR_ASSET_DIR);
    if (!SceneManager::LoadSceneNow(mapName)) return SceneManager::lastError();
    GamePlayController* map = FindObjectOfType<GamePlayController>();
    if (!map || map->_builds.empty()) return mapName + " has no game play controller with locations yet";
    std::ofstream save(dir / (mapName + ".corlan"));
    save << R"({"mapName":")" << mapName << R"(","locations":[)";
    for (size_t i = 0; i < map->_builds.size(); ++i) save << (i ? "," : "") << R"({"index":)" << i << R"(,"isUnlock":true})";
    save << "]}";
    save.close();
    if (!SceneManager::LoadSceneNow(mapName)) return SceneManager::lastError();
    map = nullptr;
    for (int i = 0; i < 30 && !(map && map->allowSaveGame); ++i) {
      engine.Frame(engine.frameSeconds);
      map = GamePlayController::Live();
    }
    if (!map) return "the map did not start";
    map->countCustomer = static_cast<int>(map->_playerShopings.size());
    map->RequestActiveCustomer();
    for (int i = 0; i < 30 * 60; ++i) engine.Frame(engine.frameSeconds);  // half a minute of trade
    return {};
  }

  std::string mapName;
  std::filesystem::path dir;
};

void BM_MapHeadlessFrame(benchmark::State& state, const std::string& mapName) {
  BuiltMap built(mapName);
  Engine engine;
  if (std::string error = built.Open(engine); !error.empty()) {
    state.SkipWithError(error.c_str());
    return;
  }
  NavSurface* surface = NavSurface::Find();
  PhysicsWorld* physics = &engine.System<PhysicsWorld>();
  // Timed in this thread's CPU time: on a busy machine the wall clock also counts the
  // time the thread waited for a core, which lands on either side at random.
  double frameSeconds = 0, stepSeconds = 0;
  for (auto _ : state) {
    const double fixedBefore = Time::fixedTime;
    const double t0 = bench::ThreadCpuSeconds();
    engine.Frame(engine.frameSeconds);
    const double t1 = bench::ThreadCpuSeconds();
    const auto fixedSteps = std::lround((Time::fixedTime - fixedBefore) / Time::fixedDeltaTime);
    if (surface) surface->Step(static_cast<float>(engine.frameSeconds));
    for (long i = 0; i < fixedSteps; ++i) physics->Step(Time::fixedDeltaTime);
    const double t2 = bench::ThreadCpuSeconds();
    frameSeconds += t1 - t0;
    stepSeconds += t2 - t1;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["frame_us"] = frameSeconds / n * 1e6;
  state.counters["crowd_physics_us"] = stepSeconds / n * 1e6;
  state.counters["ratio"] = stepSeconds > 0 ? frameSeconds / stepSeconds : 0;
  state.counters["agents"] = surface ? surface->agentCount() : 0;
}

void BM_MapWindowedFrame(benchmark::State& state, const std::string& mapName) {
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
  // The quality level's engine preset and shadows, as TamselGameConfig applies them.
  const int level = static_cast<int>(state.range(0));
  const bool isSimplified = state.range(1) != 0;
  const TamselGameConfig::LevelRow row = TamselGameConfig::RowOf(level);
  QualitySettings::SetQualityLevel(row.presetIndex);
  QualitySettings::isShadowOn = row.isShadows;
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  Window window;
  WindowSettings settings;
  settings.isHidden = true;
  settings.width = 1280;
  settings.height = 720;
  if (!window.Open(settings)) {
    state.SkipWithError(("no OpenGL context: " + window.error()).c_str());
    return;
  }
  BuiltMap built(mapName);
  // The map's welcome gift counts as taken, so that no popup dims the store: the frame
  // measured is the store at work under the home screen, as a player sees it.
  if (!built.dir.empty()) {
    std::ofstream prefs(built.dir / PlayerPrefs::fileName);
    // The level stored as a start would find it, so that the game applies the same.
    prefs << R"({"int":{")" << mapName << R"(":1,"QUANLITY_LEVEL":)" << (isSimplified ? level : 4)
          << R"(,"SHADOW_ON":)" << (row.isShadows ? 1 : 0) << "}}";
  }
  PlayerPrefs::Unload();
  double clearSeconds = 0, sceneSeconds = 0, clearCpu = 0, sceneCpu = 0;
  // The fastest frame of each kind: on a shared machine the other processes slow the
  // average down far more than the best case.
  double clearBest = 1e9, sceneBest = 1e9;
  RenderStats stats;
  double triangles = 0, staticShadowRedraws = 0, freshSeconds = 0, freshCpu = 0;
  {
    Engine engine;
    Renderer renderer;
    renderer.Init();
    const bool isFreshToo = row.isShadows;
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
    isScene = false;  // the half minute of trade is not drawn
    if (std::string error = built.Open(engine); !error.empty()) {
      state.SkipWithError(error.c_str());
      return;
    }
    QualitySettings::SetQualityLevel(row.presetIndex);  // the meshes left whole: level 4 started
    QualitySettings::isShadowOn = row.isShadows;
    auto frame = [&](bool scene, double& cpu) {
      isScene = scene;
      const bench::FrameTime t = bench::TimeDrawnFrame(engine, window);
      cpu += t.cpu;
      return t.wall;
    };
    double unused = 0;
    for (int i = 0; i < 60; ++i) frame(true, unused);  // what stays put gets merged
    for (auto _ : state) {
      const double clear = frame(false, clearCpu), scene = frame(true, sceneCpu);
      staticShadowRedraws += renderer.stats().isStaticShadowDrawn ? 1 : 0;
      if (isFreshToo) {
        renderer.isShadowCacheOn = false;
        freshSeconds += frame(true, freshCpu);
        renderer.isShadowCacheOn = true;
      }
      clearSeconds += clear;
      sceneSeconds += scene;
      clearBest = std::min(clearBest, clear);
      sceneBest = std::min(sceneBest, scene);
    }
    stats = renderer.stats();
    for (MeshRenderer* r : engine.ComponentsOfType<MeshRenderer>())
      if (r->mesh && r->isActiveAndEnabled()) triangles += static_cast<double>(r->mesh->triangleCount());
    draw.Disconnect();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["clear_ms"] = clearSeconds / n * 1e3;
  state.counters["scene_ms"] = sceneSeconds / n * 1e3;
  state.counters["ratio"] = clearSeconds > 0 ? sceneSeconds / clearSeconds : 0.0;
  state.counters["clear_best_ms"] = clearBest * 1e3;
  state.counters["scene_best_ms"] = sceneBest * 1e3;
  state.counters["best_ratio"] = clearBest > 0 ? sceneBest / clearBest : 0.0;
  state.counters["clear_cpu_ms"] = clearCpu / n * 1e3;
  state.counters["scene_cpu_ms"] = sceneCpu / n * 1e3;
  const char* threads = std::getenv("LP_NUM_THREADS");
  state.counters["lp_threads"] = threads ? std::atoi(threads) : -1;
  state.counters["draw_calls"] = stats.drawCalls;
  state.counters["meshes"] = stats.instances;
  state.counters["merged"] = stats.merged;
  state.counters["culled"] = stats.culled;
  state.counters["shadow_casters"] = stats.shadowCasters;
  state.counters["static_shadow_redraws"] = staticShadowRedraws / n;
  if (freshSeconds > 0) {
    state.counters["fresh_shadow_ms"] = freshSeconds / n * 1e3;
    state.counters["fresh_shadow_cpu_ms"] = freshCpu / n * 1e3;
    state.counters["cache_ratio"] = sceneSeconds / freshSeconds;
    state.counters["cache_cpu_ratio"] = sceneCpu / freshCpu;
  }
  state.counters["level"] = level;
  state.counters["triangles"] = triangles;
  QualitySettings::SetQualityLevel(2);
  QualitySettings::isShadowOn = true;
}

const bool kMapFrameBenchmarksRegistered = [] {
  for (const char* map : {"OneLoop", "Map01", "Map03"})
    benchmark::RegisterBenchmark((std::string("BM_MapHeadlessFrame/") + map).c_str(), BM_MapHeadlessFrame, std::string(map))
        ->Unit(benchmark::kMicrosecond)
        ->Iterations(3000);
  for (const char* map : {"Map01", "Map03"})
    benchmark::RegisterBenchmark((std::string("BM_MapWindowedFrame/") + map).c_str(), BM_MapWindowedFrame, std::string(map))
        ->ArgNames({"level", "simplified"})
        ->Args({4, 1})
        ->Args({0, 1})
        ->Args({0, 0})
        ->Unit(benchmark::kMillisecond)
        ->MinTime(2.0);
  return true;
}();

}  // namespace
}  // namespace sf
