#pragma once
// ShowScreenOnStart: opens a screen by key a moment after its scene starts, with money
// set for the show (viewer scenes that present a screen without playing up to it).

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace sf {

class ShowScreenOnStart : public Component {
public:
  SF_COMPONENT(ShowScreenOnStart)

  std::string key = "ui_upgrade";  // the screen's key
  float delay = 0.5f;              // seconds after the start [Limit: 0..60]
  int money = -1;                  // money to show with it; -1 leaves the profile's [Limit: >= -1]
  bool isUnlockAll = false;        // open every machine and staff slot of the current map
  int unlockCount = 0;             // else open this many of each, the first ones [Limit: 0..99]
  bool isStaffTab = false;         // an upgrade screen shows its staff tab
  int mapCurrent = -1;             // the map to show; -1 leaves the profile's [Limit: -1..98]

  void Start() override;

private:
  Routine Open();
  RoutineHandle ieOpen;
};

}  // namespace sf
