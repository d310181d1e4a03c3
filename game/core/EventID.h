#pragma once
// EventID: the events of the event bus (EventDispatcher). Every post in the game passes
// an empty parameter; listeners re-read the shared state they care about.

#include <cstdint>

#include "engine/core/EnumNames.h"

namespace sf {

SF_ENUM(EventID, int32_t,
  None = 0,                 // never posted nor registered: doing so is an error
  UPDATE_MONEY = 1,         // the profile's money changed
  UPDATE_STACK_PLAYER = 2,  // the player's stack was upgraded
  UPDATE_STAFF = 3,         // a staff speed or stack upgrade
  UPDATE_MACHINE = 4,       // a machine speed or stack upgrade
  ACTIVE_PHONE_CAR = 5,     // a delivery van became active (sender: the van)
  DISABLE_PHONE_CAR = 6,    // a delivery van was disabled (sender: the van)
  BONUS_BOOSTER = 7,        // a booster was started or extended
);

}  // namespace sf
