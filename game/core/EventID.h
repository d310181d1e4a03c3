#pragma once
// EventID: the events of the event bus (EventDispatcher). Every post in the game passes
// an empty parameter; listeners re-read the shared state they care about.

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/core/EnumNames.h"

namespace sf {

enum class EventID : int32_t {
  None = 0,                 // never posted nor registered: doing so is an error
  UPDATE_MONEY = 1,         // the profile's money changed
  UPDATE_STACK_PLAYER = 2,  // the player's stack was upgraded
  UPDATE_STAFF = 3,         // a staff speed or stack upgrade
  UPDATE_MACHINE = 4,       // a machine speed or stack upgrade
  ACTIVE_PHONE_CAR = 5,     // a delivery van became active (sender: the van)
  DISABLE_PHONE_CAR = 6,    // a delivery van was disabled (sender: the van)
  BONUS_BOOSTER = 7,        // a booster was started or extended
};

template <>
struct EnumNames<EventID> {
  static constexpr std::array<std::pair<EventID, std::string_view>, 8> table{{
      {EventID::None, "None"},
      {EventID::UPDATE_MONEY, "UPDATE_MONEY"},
      {EventID::UPDATE_STACK_PLAYER, "UPDATE_STACK_PLAYER"},
      {EventID::UPDATE_STAFF, "UPDATE_STAFF"},
      {EventID::UPDATE_MACHINE, "UPDATE_MACHINE"},
      {EventID::ACTIVE_PHONE_CAR, "ACTIVE_PHONE_CAR"},
      {EventID::DISABLE_PHONE_CAR, "DISABLE_PHONE_CAR"},
      {EventID::BONUS_BOOSTER, "BONUS_BOOSTER"},
  }};
};

}  // namespace sf
