#pragma once
// Corlan: the scene loader of the boot scene. It loads map scenes by their 1-based
// number ("Map01" for 1) and, before leaving a map, saves the map and the profile.

#include <string>

#include "engine/core/Ref.h"
#include "game/core/Singleton.h"

namespace sf {

class GameData;

class Corlan : public Singleton<Corlan> {
public:
  SF_COMPONENT(Corlan)

  std::string nameScene = "Map0{0}";  // scene name pattern; {0} is the map number
  int indexMapCurrent = 1;            // [Limit: 0..98] 0-based map loaded first in developer mode
  Ref<GameData> gameData;             // set in the boot scene; elsewhere the live one is used

  // Saves the current map and then the profile (GameData::SaveDataUser writes the map
  // first), then loads map number index (1-based).
  // A negative number does nothing; a failed save does not stop the load. The scene
  // loads at the end of the frame; when it cannot be loaded the player's map is kept.
  void LoadMap(int index);
  // Loads the map the player is on (developer mode: indexMapCurrent) at the end of the
  // frame. A map index outside the maps, or a map that cannot be loaded, opens the
  // first map instead with a log line, and the player's stored map becomes the first.
  // When the first map cannot be opened either (missing, broken, or the loading scene
  // itself), the run ends with the reason (Engine::QuitWithError).
  void LoadMapStart();

  // The scene name of map number index ("Map02" for 2), or empty for a bad pattern.
  std::string SceneName(int index) const;

private:
  // gameData, or the GameData that lives on from the boot scene (never made here).
  GameData* LiveGameData() const;
};

}  // namespace sf
