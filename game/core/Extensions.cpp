/*
 * Wraps an action in a small routine that waits first and then calls it, and starts that routine
 * on the owner.
 */
#include "game/core/Extensions.h"

#include "engine/core/Component.h"
#include "game/core/Yielder.h"

namespace sf {

namespace {

// Taking the action by value keeps it in the coroutine frame, alive across the wait.
Routine DelayAction(float seconds, std::function<void()> action) {
  co_await Yielder::Get(seconds);
  if (action) action();
}

Routine ActionEndOfFrame(std::function<void()> action) {
  co_await EndOfFrame();
  if (action) action();
}

}  // namespace

RoutineHandle Extensions::StartDelayAction(Component* owner, float seconds, std::function<void()> action) {
  if (!owner) return {};
  return owner->StartRoutine(DelayAction(seconds, std::move(action)));
}

RoutineHandle Extensions::StartActionEndOfFrame(Component* owner, std::function<void()> action) {
  if (!owner) return {};
  return owner->StartRoutine(ActionEndOfFrame(std::move(action)));
}

}  // namespace sf
