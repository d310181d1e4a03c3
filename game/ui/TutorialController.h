#pragma once
// TutorialController: leads a new player through the first loop of a map with one
// pointer a step (goTurns): build the first locations (goChecks), take a product from a
// machine, put goods on a shelf, take the money at the desk. The step and the tutorial's
// money pickups already collected are kept in the settings store ("TUT_INDEX",
// "TUT_MONEY"), so the tutorial resumes where it was left and is gone for good once
// finished. The floor and the characters reach it through TutorialHooks, which it
// connects while it lives.
//
// Steps 0..maxTutorial; a step above maxTutorial means finished. A build of any check
// location ends the current step, whatever it is; the machine, shelf and cashier hooks
// act only at their own step (TutorialHooks::kStepTakeProduct, kStepFillShelf, kStepTakeMoney).

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Hook.h"
#include "engine/core/Ref.h"
#include "game/core/Singleton.h"
#include "game/core/TutorialHooks.h"

namespace sf {

class TutorialController : public LiveInstance<TutorialController> {  // `instance` is set when it wakes
public:
  SF_COMPONENT(TutorialController)

  std::vector<Ref<GameObject>> goChecks;  // locations whose building ends a step
  std::vector<Ref<GameObject>> goTurns;   // one pointer a step, in step order
  std::vector<Ref<GameObject>> goMoneys;  // the tutorial's money pickups, in a fixed order
  Ref<GameObject> goTutDrag;              // the hint to drag the stick, shown at the first step
  Ref<GameObject> goZoomEnd;              // what the camera shows when the tutorial ends
  int maxTutorial = 5;                    // [Limit: 0..100] the last step
  int currentTutorial = 0;                // the current step; above maxTutorial: finished
  std::vector<int> indexMoneys;           // positions in goMoneys of the collected pickups

  static constexpr std::string_view KEY_INDEX = "TUT_INDEX";
  static constexpr std::string_view KEY_MONEY = "TUT_MONEY";
  float zoomEndSize = 40;                 // [Limit: 0.1..1000] [Units: wu] camera size of the end view
  static constexpr float kZoomEndDelay = 2.5f;  // seconds the end point is shown

  // ---- engine steps --------------------------------------------------------------------
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

  // ---- steps ---------------------------------------------------------------------------
  void ShowTutorial(int index);
  // Ends the current step: hides its pointer, shows the next one (or zooms out on the end
  // point after the last step) and stores the step.
  void NextTutorial();
  // The map has started: shows the drag hint at the first step.
  void ShowTutDrag();
  // Whether a built location is one of the check locations.
  bool IsContainCheck(const GameObject* object) const;
  // A pickup was collected: remembers its position (nothing for an object not in goMoneys).
  void NextMoney(const GameObject* go);
  bool IsFinished() const { return currentTutorial > maxTutorial; }
  // A trade of the player's: advances only when the tutorial is at that step.
  void OnStep(int step);

  // ---- the settings store --------------------------------------------------------------
  void SaveTutorial();
  void SaveMoney();
  static void ResetTutorial();
  // The collected positions stored in text, for a list of count pickups: a JSON array of
  // integers; anything else, and positions outside 0..count-1 or repeated, are left out
  // (problem, when given, says what was, in one line).
  static std::vector<int> ParseMoneys(std::string_view text, size_t count, std::string* problem = nullptr);

private:
  void SetPointer(int index, bool isOn);
  void WriteToDisk();
  HookConnection onMapStarted, onLocationBuilt, onPlayerDid, onMoneyCollected;
};

}  // namespace sf
