#pragma once
// Extensions: actions run later as routines owned by a component. Because the routine
// belongs to the owner, deactivating the owner's object or destroying the owner before
// the wait ends cancels the action silently.
//
//   Extensions::StartDelayAction(this, 0.5f, [this] { ActiveCustomers(); });

#include <functional>

#include "engine/core/Routine.h"

namespace sf {

class Component;

class Extensions {
public:
  // Runs the action once after this many seconds of game time. An owner that is empty
  // or not active starts nothing (empty handle).
  static RoutineHandle StartDelayAction(Component* owner, float seconds, std::function<void()> action);
  // Runs the action once at the end of the current frame.
  static RoutineHandle StartActionEndOfFrame(Component* owner, std::function<void()> action);
};

}  // namespace sf
