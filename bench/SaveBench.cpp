// The saves taken while playing (after each build, every 30 s of play): Mart 1 with every
// location built and half a minute of trade behind it, its map save and the profile each
// made and written as a save does it (a file beside the old one, synced to the disk,
// renamed over it), the sold counts and the money moved each time so that every write
// has a new text. Each save is timed both ways in the same run:
//   frame_ms  what the frame pays: the text made and the write queued for the writing
//             thread (TextFile::WriteLater), as the game saves while playing
//   disk_ms   the queued write itself, on the writing thread (waited for, untimed by the
//             frame)
//   now_ms    the same save written at once on the calling thread (TextFile::Write), as
//             at a pause, a quit or a map change
// The goal is a save no frame feels: frame_ms at most 2 ms for each file.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/storage/DataDir.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/TextFile.h"
#include "game/core/GameData.h"
#include "game/floor/GamePlayController.h"
#include "game/floor/MapSaveFile.h"

namespace sf {
namespace {

using Clock = std::chrono::steady_clock;

// Mart 1, every location built, in a data directory of its own.
class BuiltMart {
public:
  BuiltMart() {
    std::string pattern = (std::filesystem::temp_directory_path() / "shopfloor-bench-XXXXXX").string();
    if (mkdtemp(pattern.data())) dir = pattern;
  }
  ~BuiltMart() {
    TextFile::WaitForWrites();
    GameData::userData = UserData();
    PlayerPrefs::Unload();
    DataDir::UseDefault();
    if (!dir.empty()) std::filesystem::remove_all(dir);
  }
  GamePlayController* Open(Engine& engine, std::string& error) {
    if (dir.empty()) {
      error = "no temporary data directory";
      return nullptr;
    }
    DataDir::Set(dir);
    PlayerPrefs::Unload();
    GameData::userData = UserData();
    Resources::SetRoot(SHOPFLOOR_ASSET_DIR);
    if (!SceneManager::LoadSceneNow("Map01")) {
      error = SceneManager::lastError();
      return nullptr;
    }
    GamePlayController* map = FindObjectOfType<GamePlayController>();
    if (!map) {
      error = "Map01 has no game play controller";
      return nullptr;
    }
    std::ofstream save(dir / "Map01.corlan");
    save << R"({"mapName":"Map01","locations":[)";
    for (size_t i = 0; i < map->_builds.size(); ++i) save << (i ? "," : "") << R"({"index":)" << i << R"(,"isUnlock":true})";
    save << "]}";
    save.close();
    if (!SceneManager::LoadSceneNow("Map01")) {
      error = SceneManager::lastError();
      return nullptr;
    }
    map = nullptr;
    for (int i = 0; i < 30 && !(map && map->allowSaveGame); ++i) {
      engine.Frame(engine.frameSeconds);
      map = GamePlayController::instance.Get();
    }
    if (!map) {
      error = "the map did not start";
      return nullptr;
    }
    for (int i = 0; i < 30 * 60; ++i) engine.Frame(engine.frameSeconds);  // half a minute of trade
    return map;
  }
  std::filesystem::path dir;
};

double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

struct Times {
  double frame = 0, disk = 0, now = 0;
  void Report(benchmark::State& state) const {
    const double n = static_cast<double>(state.iterations());
    state.counters["frame_ms"] = frame / n;
    state.counters["disk_ms"] = disk / n;
    state.counters["now_ms"] = now / n;
  }
};

void BM_SaveMap(benchmark::State& state) {
  BuiltMart mart;
  Engine engine;
  std::string error;
  GamePlayController* map = mart.Open(engine, error);
  if (!map) {
    state.SkipWithError(error.c_str());
    return;
  }
  Times times;
  MapSaveFile file;
  for (auto _ : state) {
    map->AddItemBuyed(ItemType::KHOAI_TAY);
    uint64_t queued = 0;
    const auto t0 = Clock::now();
    if (!file.WriteLater(*map, queued)) state.SkipWithError("the map save was not queued");
    const auto t1 = Clock::now();
    TextFile::WaitForWrites();
    const auto t2 = Clock::now();
    map->AddItemBuyed(ItemType::KHOAI_TAY);
    if (!file.Write(*map)) state.SkipWithError("the map save was not written");
    const auto t3 = Clock::now();
    times.frame += Milliseconds(t1 - t0);
    times.disk += Milliseconds(t2 - t1);
    times.now += Milliseconds(t3 - t2);
  }
  times.Report(state);
  state.counters["bytes"] = static_cast<double>(MapSaveFile::Text(*map).size());
}
BENCHMARK(BM_SaveMap)->Unit(benchmark::kMillisecond)->Iterations(200);

void BM_SaveProfile(benchmark::State& state) {
  BuiltMart mart;
  Engine engine;
  std::string error;
  if (!mart.Open(engine, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  Times times;
  for (auto _ : state) {
    GameData::userData.money += 1;
    const auto t0 = Clock::now();
    PlayerPrefs::SetString(GameData::DATA_USER_KEY, GameData::UserDataToJson(GameData::userData));
    if (!PlayerPrefs::SaveLater()) state.SkipWithError("the profile was not queued");
    const auto t1 = Clock::now();
    TextFile::WaitForWrites();
    const auto t2 = Clock::now();
    GameData::userData.money += 1;
    PlayerPrefs::SetString(GameData::DATA_USER_KEY, GameData::UserDataToJson(GameData::userData));
    if (!PlayerPrefs::Save()) state.SkipWithError("the profile was not written");
    const auto t3 = Clock::now();
    times.frame += Milliseconds(t1 - t0);
    times.disk += Milliseconds(t2 - t1);
    times.now += Milliseconds(t3 - t2);
  }
  times.Report(state);
}
BENCHMARK(BM_SaveProfile)->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace
}  // namespace sf
