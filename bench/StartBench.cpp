// From the start of the program to the first frame of the map in a window (offscreen,
// 1280 x 720), as `shopfloor` does it: the sound device, the window and its OpenGL
// context, the renderers, the boot scene and its first frame, the map's load and its
// first drawn frame. The boot scene's half second before it asks for the map is game
// time and is skipped here (one frame of half a second).
//   BM_StartToFirstMapFrame/fresh      a new player: Mart 1
//   BM_StartToFirstMapFrame/map03      a player on Mart 3 with every location built
// Side by side in the same iterations: a window that is opened, cleared and swapped once
// (window_ms), the floor under any start. Also each step's share: sound_ms, window_ms,
// boot_ms (the boot scene loaded and its first frame drawn), map_ms (the map loaded and
// its first frame drawn). The UI's fonts are made once a process, on a thread of their
// own from the start as the game makes them: first_start_ms is the first iteration of the
// process, the one that made them (the first benchmark run is the cold start).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <epoxy/gl.h>
#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"
#include "engine/assets/SceneManager.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/storage/DataDir.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/UiSystem.h"
#include "game/core/GameData.h"

namespace sf {
namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

std::filesystem::path PrepareData(bool isMap03) {
  std::string pattern = (std::filesystem::temp_directory_path() / "shopfloor-bench-start-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return {};
  const std::filesystem::path dir = pattern;
  if (isMap03) {
    nlohmann::json profile = {{"mapCurrent", 2}};
    std::ofstream(dir / PlayerPrefs::fileName)
        << nlohmann::json{{"string", {{"data_user_key", profile.dump()}}}, {"int", {{"Map03", 1}}}}.dump();
    nlohmann::json save = {{"mapName", "Map03"}, {"locations", nlohmann::json::array()}};
    for (int i = 0; i < 35; ++i) save["locations"].push_back({{"index", i}, {"isUnlock", true}});
    std::ofstream(dir / "Map03.corlan") << save.dump();
  }
  return dir;
}

void BM_StartToFirstMapFrame(benchmark::State& state, bool isMap03) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  const std::string mapName = isMap03 ? "Map03" : "Map01";
  double total = 0, sound = 0, windowed = 0, boot = 0, map = 0, floor = 0, first = -1;
  for (auto _ : state) {
    state.PauseTiming();
    const std::filesystem::path dir = PrepareData(isMap03);
    DataDir::Set(dir);
    PlayerPrefs::Unload();
    GameData::userData = UserData();
    Resources::SetRoot(SHOPFLOOR_ASSET_DIR);
    // The floor: a window opened, cleared and swapped once.
    {
      const auto a = Clock::now();
      Window window;
      WindowSettings settings;
      settings.isHidden = true;
      settings.width = 1280;
      settings.height = 720;
      if (!window.Open(settings)) {
        state.SkipWithError(("no OpenGL context: " + window.error()).c_str());
        return;
      }
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      window.SwapBuffers();
      glFinish();
      floor += Ms(a, Clock::now());
      window.Close();
    }
    state.ResumeTiming();

    const auto t0 = Clock::now();
    UiSystem::PrepareFonts();
    std::string error;
    const bool hasSound = Audio::UseDevice(&error);
    const auto t1 = Clock::now();
    {
      Engine engine;
      engine.frameSeconds = 1.0 / 60.0;
      Window window;
      WindowSettings settings;
      settings.isHidden = true;
      settings.width = 1280;
      settings.height = 720;
      if (!window.Open(settings)) {
        state.SkipWithError(("no OpenGL context: " + window.error()).c_str());
        return;
      }
      Renderer renderer;
      renderer.Init();
      UiSystem& ui = engine.System<UiSystem>();
      UiRenderer uiRenderer(ui);
      uiRenderer.Init();
      HookConnection draw = engine.onRender.Connect([&] {
        renderer.Render(Screen::width, Screen::height);
        uiRenderer.Render(Time::deltaTime);
      });
      auto frame = [&](double seconds) {
        engine.Frame(seconds);
        window.SwapBuffers();
      };
      const auto t2 = Clock::now();
      if (!SceneManager::LoadSceneNow("Loading")) {
        state.SkipWithError(SceneManager::lastError().c_str());
        return;
      }
      frame(engine.frameSeconds);
      glFinish();
      const auto t3 = Clock::now();
      frame(0.5);  // the boot scene's half second, which asks for the map at its end
      for (int i = 0; i < 10 && engine.activeSceneName() != mapName; ++i) frame(engine.frameSeconds);
      if (engine.activeSceneName() != mapName) {
        state.SkipWithError(("the boot scene did not open " + mapName).c_str());
        return;
      }
      frame(engine.frameSeconds);
      glFinish();
      const auto t4 = Clock::now();
      sound += Ms(t0, t1);
      windowed += Ms(t1, t2);
      boot += Ms(t2, t3);
      map += Ms(t3, t4);
      total += Ms(t0, t4);
      if (first < 0) first = Ms(t0, t4);
      state.PauseTiming();
      draw.Disconnect();
      engine.DeliverQuit();
    }
    if (hasSound) Audio::Shutdown();
    GameData::userData = UserData();
    PlayerPrefs::Unload();
    std::filesystem::remove_all(dir);
    state.ResumeTiming();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["start_ms"] = total / n;
  state.counters["first_start_ms"] = first;
  state.counters["floor_ms"] = floor / n;
  state.counters["sound_ms"] = sound / n;
  state.counters["window_ms"] = windowed / n;
  state.counters["boot_ms"] = boot / n;
  state.counters["map_ms"] = map / n;
}

BENCHMARK_CAPTURE(BM_StartToFirstMapFrame, fresh, false)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_StartToFirstMapFrame, map03, true)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace sf
