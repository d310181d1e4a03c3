#include "game/floor/Corlan.h"

#include <exception>
#include <stdexcept>

#include <spdlog/fmt/fmt.h>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/core/GameData.h"

namespace sf {

REGISTER_COMPONENT(Corlan, FIELD(nameScene), FIELD(indexMapCurrent), FIELD(gameData));

std::string Corlan::SceneName(int index) const {
  try {
    return fmt::format(fmt::runtime(nameScene), index);
  } catch (const std::exception& e) {
    Log::Warning("Corlan: scene name pattern \"{}\" is unusable: {}", nameScene, e.what());
    return {};
  }
}

GameData* Corlan::LiveGameData() const {
  if (gameData) return gameData.Get();
  if (GameData::Exists()) return GameData::instance.Get();
  return FindObjectOfType<GameData>();
}

void Corlan::LoadMap(int index) {
  if (index < 0) return;
  // Leaving the map must not fail on a save: the profile first, then the map, and a
  // failure of either only skips what follows it.
  try {
    GameData* data = LiveGameData();
    if (!data) throw std::runtime_error("no GameData for the scene loader");
    data->SaveDataUser();
    if (saveGameOfMap) saveGameOfMap();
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

void Corlan::LoadMapStart() {
  const GameData* data = LiveGameData();
  const bool isDeveloper = data && data->isDeverloper;
  const int number = isDeveloper ? indexMapCurrent + 1 : GameData::userData.mapCurrent + 1;
  const std::string scene = SceneName(number);
  if (!scene.empty()) SceneManager::LoadScene(scene);
}

}  // namespace sf
