#include "game/ui/TutorialController.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/characters/CameraFollow.h"
#include "game/core/GameData.h"
#include "game/floor/GamePlayController.h"

namespace sf {

REGISTER_COMPONENT(TutorialController, FIELD(goChecks), FIELD(goTurns), FIELD(goMoneys), FIELD(goTutDrag),
                   FIELD(goZoomEnd), FIELD(maxTutorial, Between(0, 100)), FIELD(zoomEndSize, Between(0.1, 1000)));

// ---- engine steps ------------------------------------------------------------------------

void TutorialController::Awake() {
  instance = this;
  indexMoneys.clear();
  onMapStarted = TutorialHooks::mapStarted.Connect([this] { ShowTutDrag(); });
  onLocationBuilt = TutorialHooks::locationBuilt.Connect([this](const GameObject* location) {
    if (IsContainCheck(location)) NextTutorial();
  });
  onPlayerDid = TutorialHooks::playerDid.Connect([this](int step) { OnStep(step); });
  onMoneyCollected = TutorialHooks::moneyCollected.Connect([this](const GameObject* pickup) { NextMoney(pickup); });
}

void TutorialController::Start() {
  currentTutorial = PlayerPrefs::GetInt(KEY_INDEX, 0);
  if (currentTutorial < 0) {
    Log::Warning("{}: {} is no step, starting from the first", KEY_INDEX, currentTutorial);
    currentTutorial = 0;
  }
  std::string problem;
  indexMoneys = ParseMoneys(PlayerPrefs::GetString(KEY_MONEY), goMoneys.size(), &problem);
  if (!problem.empty()) Log::Warning("{}: {}", KEY_MONEY, problem);
  for (size_t i = 0; i < goMoneys.size(); ++i) {
    const bool isCollected = std::find(indexMoneys.begin(), indexMoneys.end(), int(i)) != indexMoneys.end();
    if (!isCollected && goMoneys[i]) goMoneys[i]->SetActive(true);
  }
  if (currentTutorial < maxTutorial) {
    ShowTutorial(currentTutorial);
    return;
  }
  // A tutorial stored at its last step or beyond is over: its objects go.
  for (const Ref<GameObject>& turn : goTurns)
    if (turn) Destroy(turn.Get());
  if (goTutDrag) Destroy(goTutDrag.Get());
  Destroy(gameObject());
}

void TutorialController::OnDestroy() {
  if (instance == this) instance.Reset();  // at once, not at the end of the frame
}

void TutorialController::OnApplicationPause(bool paused) {
  if (!paused) return;
  SaveTutorial();
  SaveMoney();
}

void TutorialController::OnApplicationQuit() {
  SaveTutorial();
  SaveMoney();
}

// ---- steps -------------------------------------------------------------------------------

void TutorialController::SetPointer(int index, bool isOn) {
  if (index < 0 || size_t(index) >= goTurns.size() || !goTurns[size_t(index)]) return;
  goTurns[size_t(index)]->SetActive(isOn);
}

void TutorialController::ShowTutorial(int index) { SetPointer(index, true); }

void TutorialController::NextTutorial() {
  if (IsFinished()) return;
  SetPointer(currentTutorial, false);
  ++currentTutorial;
  if (IsFinished()) {
    if (goTutDrag) goTutDrag->SetActive(false);
    GamePlayController* map = GamePlayController::Live();
    CameraFollow* camera = map ? map->cameraFollow.Get() : nullptr;
    if (camera && goZoomEnd) camera->ZoomOutToTarget({goZoomEnd->transform()}, kZoomEndDelay, zoomEndSize);
  } else {
    ShowTutorial(currentTutorial);
  }
  SaveTutorial();
  WriteToDisk();
}

void TutorialController::ShowTutDrag() {
  if (currentTutorial <= 0 && goTutDrag) goTutDrag->SetActive(true);
}

bool TutorialController::IsContainCheck(const GameObject* object) const {
  if (!object) return false;
  return std::any_of(goChecks.begin(), goChecks.end(), [object](const Ref<GameObject>& g) { return g.Get() == object; });
}

void TutorialController::NextMoney(const GameObject* go) {
  if (!go) return;
  for (size_t i = 0; i < goMoneys.size(); ++i) {
    if (goMoneys[i].Get() != go) continue;
    if (std::find(indexMoneys.begin(), indexMoneys.end(), int(i)) == indexMoneys.end())
      indexMoneys.push_back(int(i));
    SaveMoney();
    WriteToDisk();
    return;
  }
}

void TutorialController::OnStep(int step) {
  if (currentTutorial == step) NextTutorial();
}

// ---- the settings store ------------------------------------------------------------------

void TutorialController::SaveTutorial() { PlayerPrefs::SetInt(KEY_INDEX, currentTutorial); }

void TutorialController::SaveMoney() {
  PlayerPrefs::SetString(KEY_MONEY, nlohmann::json(indexMoneys).dump());
}

void TutorialController::ResetTutorial() {
  PlayerPrefs::SetInt(KEY_INDEX, 0);
  PlayerPrefs::SetString(KEY_MONEY, "");
}

void TutorialController::WriteToDisk() {
  // The profile goes with it: a pickup's money and its being collected reach the disk
  // together.
  if (GameData* data = GameData::Live()) data->SaveDataUser();
  else if (!PlayerPrefs::Save()) Log::Warning("The tutorial could not be saved: {}", PlayerPrefs::LastProblem());
}

std::vector<int> TutorialController::ParseMoneys(std::string_view text, size_t count, std::string* problem) {
  std::vector<int> out;
  if (text.empty()) return out;
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_array()) {
    if (problem) *problem = "not a list of pickups, read as none collected";
    return out;
  }
  size_t dropped = 0;
  for (const nlohmann::json& v : j) {
    const bool isPosition = v.is_number_integer() && v.get<long long>() >= 0 && v.get<long long>() < (long long)count;
    if (!isPosition || std::find(out.begin(), out.end(), v.get<int>()) != out.end()) {
      ++dropped;
      continue;
    }
    out.push_back(v.get<int>());
  }
  if (dropped && problem) *problem = std::to_string(dropped) + " entries outside the pickups or repeated, left out";
  return out;
}

}  // namespace sf
