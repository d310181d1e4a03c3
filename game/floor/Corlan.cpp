#include "game/floor/Corlan.h"

#include <exception>
#include <limits>
#include <stdexcept>

#include <spdlog/fmt/fmt.h>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/core/GameData.h"

namespace sf {

REGISTER_COMPONENT(Corlan, FIELD(nameScene), FIELD(indexMapCurrent, Between(0, 98)), FIELD(gameData));

std::string Corlan::SceneName(int index) const {
  // Plain text around one "{0}", the map number; any other brace (a width, a second
  // field, an escape) is refused rather than formatted: "{0:>100000000}" would make a
  // name of a hundred million characters.
  const size_t at = nameScene.find("{0}");
  const bool isMapPattern = at != std::string::npos && nameScene.find_first_of("{}") == at &&
                            nameScene.find_first_of("{}", at + 3) == std::string::npos;
  if (!isMapPattern) {
    Log::Warning("Corlan: scene name pattern \"{}\" is not a map pattern (text around one {{0}})", nameScene);
    return {};
  }
  return nameScene.substr(0, at) + std::to_string(index) + nameScene.substr(at + 3);
}

GameData* Corlan::LiveGameData() const {
  if (gameData) return gameData.Get();
  return GameData::Live();
}

void Corlan::LoadMap(int index) {
  if (index < 0) return;
  // Leaving the map must not fail on a save: the map first, then the profile (one call
  // writes both in that order), and a failure only skips what follows it.
  try {
    GameData* data = LiveGameData();
    if (!data) throw std::runtime_error("no GameData for the scene loader");
    data->SaveDataUser();
  } catch (const std::exception& e) {
    Log::Warning("Corlan: saving before map {} failed: {}", index, e.what());
  } catch (...) {
    Log::Warning("Corlan: saving before map {} failed", index);
  }
  const int previous = GameData::userData.mapCurrent;
  GameData::userData.mapCurrent = index - 1;
  const std::string scene = SceneName(index);
  // A map that cannot be opened must not become the player's map, or every later start
  // would stop on the loading screen asking for it.
  if (scene.empty()) {
    GameData::userData.mapCurrent = previous;
    return;
  }
  Engine::Current().AtEndOfFrame([scene, previous] {
    if (!SceneManager::LoadSceneNow(scene)) GameData::userData.mapCurrent = previous;
  });
}

namespace {

// The start's scene load, at the end of the frame: the wanted map (0-based), else the
// first map; when not even the first map loads, the run ends with the reason.
void OpenStartMap(int wanted, const std::string& scene, const std::string& first, bool isDeveloper,
                  Ref<GameData> data) {
  if (scene != first) {
    std::string why = fmt::format("map index {} is outside the maps", wanted);
    if (!scene.empty() && scene != Engine::Current().activeSceneName()) {
      if (SceneManager::LoadSceneNow(scene)) return;
      why = SceneManager::lastError();
    }
    Log::Warning("Corlan: the first map opens instead of map index {}: {}", wanted, why);
    if (!isDeveloper) {
      // Corrected where it is stored too, so the next start does not ask again.
      GameData::userData.mapCurrent = 0;
      if (data) data->SaveDataUser();
    }
  }
  if (!SceneManager::LoadSceneNow(first))
    Engine::Current().QuitWithError("The first map cannot be opened: " + SceneManager::lastError());
}

}  // namespace

void Corlan::LoadMapStart() {
  GameData* data = LiveGameData();
  const bool isDeveloper = data && data->isDeverloper;
  const int wanted = isDeveloper ? indexMapCurrent : GameData::userData.mapCurrent;  // 0-based
  Engine& engine = Engine::Current();

  // A pattern that names no scene, or one scene for every map, or a first map that is
  // the scene asking for it, would leave the start on the loading screen for ever.
  const std::string first = SceneName(1);
  std::string fault;
  if (first.empty())
    fault = fmt::format("the scene name pattern \"{}\" names no scene", nameScene);
  else if (first == SceneName(2))
    fault = fmt::format("the scene name pattern \"{}\" names the scene \"{}\" for every map", nameScene, first);
  else if (first == engine.activeSceneName())
    fault = fmt::format("the first map's scene \"{}\" is the scene that opens it", first);
  if (!fault.empty()) {
    Log::Error("Corlan: {}", fault);
    engine.QuitWithError("The first map cannot be opened: " + fault);
    return;
  }

  const bool isInRange = wanted >= 0 && wanted < std::numeric_limits<int>::max();  // its number fits
  const std::string scene = isInRange ? SceneName(wanted + 1) : std::string();
  engine.AtEndOfFrame([wanted, scene, first, isDeveloper, keep = Ref<GameData>(data)] {
    OpenStartMap(wanted, scene, first, isDeveloper, keep);
  });
}

}  // namespace sf
