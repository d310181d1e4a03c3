// The bot at play, headless, as fast as the machine goes: game seconds played per wall
// second, from the boot scene on, the way `shopfloor --headless --autoplay` runs.
//   BM_AutoplayGameSecondsPerWallSecond/Map01   a fresh profile: Mart 1 from its first
//                                               build on, for 15 game minutes
//   BM_AutoplayGameSecondsPerWallSecond/Map03   a profile standing on Mart 3 with every
//                                               location built, the bot keeping it
//                                               supplied, for 5 game minutes
// game_s_per_wall_s is the figure (game_s_per_cpu_s counts the game thread's processor
// time instead, which a busy machine changes less); boot_ms is the boot scene's share (the half second it
// waits is game time). Run one after the other in one run, the two rows show how much
// a full store costs the bot against a young one.
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/storage/DataDir.h"
#include "engine/storage/PlayerPrefs.h"
#include "bench/FrameTimer.h"
#include "engine/ui/UiSystem.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/core/GameData.h"

namespace sf {
namespace {

using Clock = std::chrono::steady_clock;

struct BotRun {
  const char* map;
  int mapIndex;        // 0-based, as the profile stores it
  int builtLocations;  // 0: a fresh map; else every one of them built
  double gameMinutes;
};

// A temporary data directory holding a profile on the run's map (and its save).
std::filesystem::path PrepareData(const BotRun& run) {
  std::string pattern = (std::filesystem::temp_directory_path() / "shopfloor-bench-bot-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return {};
  const std::filesystem::path dir = pattern;
  if (run.mapIndex > 0) {
    nlohmann::json profile = {{"mapCurrent", run.mapIndex}, {"money", 2000}};
    nlohmann::json prefs = {{"string", {{"data_user_key", profile.dump()}}}, {"int", {{run.map, 1}}}};
    std::ofstream(dir / PlayerPrefs::fileName) << prefs.dump();
  }
  if (run.builtLocations > 0) {
    nlohmann::json save = {{"mapName", run.map}, {"locations", nlohmann::json::array()}};
    for (int i = 0; i < run.builtLocations; ++i) save["locations"].push_back({{"index", i}, {"isUnlock", true}});
    std::ofstream(dir / (std::string(run.map) + ".corlan")) << save.dump();
  }
  return dir;
}

void BM_AutoplayGameSecondsPerWallSecond(benchmark::State& state, BotRun run) {
  double wallSeconds = 0, cpuSeconds = 0, bootSeconds = 0, gameSeconds = 0;
  for (auto _ : state) {
    const std::filesystem::path dir = PrepareData(run);
    if (dir.empty()) {
      state.SkipWithError("no temporary data directory");
      return;
    }
    DataDir::Set(dir);
    PlayerPrefs::Unload();
    GameData::userData = UserData();
    Resources::SetRoot(SHOPFLOOR_ASSET_DIR);
    {
      Engine engine;
      engine.frameSeconds = 1.0 / 60.0;
      AutoPlayer::Options options;
      options.dataDir = dir;
      options.isKeepPlaying = true;
      AutoPlayer bot(options);
      Input& input = engine.System<Input>();
      UiSystem& ui = engine.System<UiSystem>();
      HookConnection capture = input.pointerCapture.Connect([&ui](int id, glm::vec2 at) { return ui.PointerDown(id, at); });
      HookConnection release = input.pointerRelease.Connect([&ui](int id, glm::vec2 at) { ui.PointerUp(id, at); });
      HookConnection feed = engine.onInput.Connect([&] {
        input.BeginFrame();
        bot.Tick();
      });
      const auto start = Clock::now();
      const double cpuStart = bench::ThreadCpuSeconds();
      if (!SceneManager::LoadSceneNow("Loading")) {
        state.SkipWithError(SceneManager::lastError().c_str());
        return;
      }
      // The boot scene's half second, until the map is on.
      long long frames = 0;
      for (; frames < 120 && engine.activeSceneName() != run.map; ++frames) engine.Frame(engine.frameSeconds);
      const auto booted = Clock::now();
      const long long total = static_cast<long long>(run.gameMinutes * 60.0 * 60.0);
      for (; frames < total && !engine.isQuitRequested(); ++frames) engine.Frame(engine.frameSeconds);
      const auto end = Clock::now();
      cpuSeconds += bench::ThreadCpuSeconds() - cpuStart;
      wallSeconds += std::chrono::duration<double>(end - start).count();
      bootSeconds += std::chrono::duration<double>(booted - start).count();
      gameSeconds += static_cast<double>(frames) / 60.0;
      if (!engine.quitError().empty()) state.SkipWithError(engine.quitError().c_str());
      engine.DeliverQuit();
    }
    GameData::userData = UserData();
    PlayerPrefs::Unload();
    std::filesystem::remove_all(dir);
  }
  state.counters["game_s_per_wall_s"] = wallSeconds > 0 ? gameSeconds / wallSeconds : 0;
  // The game's thread alone: on a busy machine the wall clock also counts waits for a core.
  state.counters["game_s_per_cpu_s"] = cpuSeconds > 0 ? gameSeconds / cpuSeconds : 0;
  state.counters["boot_ms"] = bootSeconds / static_cast<double>(state.iterations()) * 1e3;
  state.counters["game_s"] = gameSeconds / static_cast<double>(state.iterations());
}

const bool kAutoplayBenchmarksRegistered = [] {
  for (BotRun run : {BotRun{"Map01", 0, 0, 15.0}, BotRun{"Map03", 2, 35, 5.0}}) {
    benchmark::RegisterBenchmark((std::string("BM_AutoplayGameSecondsPerWallSecond/") + run.map).c_str(),
                                 BM_AutoplayGameSecondsPerWallSecond, run)
        ->Unit(benchmark::kSecond)
        ->Iterations(1);
  }
  return true;
}();

}  // namespace
}  // namespace sf
