/*
 * Answers identity questions from the owning GameObject and passes enabling and routines on to the
 * current engine.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace sf {

Component::~Component() = default;

Transform* Component::transform() const { return owner->transform(); }
const std::string& Component::name() const { return owner->name; }
const std::string& Component::tag() const { return owner->tag; }
bool Component::CompareTag(std::string_view t) const { return owner->tag == t; }

void Component::SetEnabled(bool value) {
  if (isEnabledSelf == value) return;
  isEnabledSelf = value;
  // Without an owner only the switch is stored; there is no object whose activity could be
  // combined with it.
  if (owner) Engine::Current().RefreshComponent(this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
  // The engine stops routines when their object goes inactive, so starting one there is refused
  // with an empty handle.
  if (!owner || !owner->activeInHierarchy() || isDestroyQueued || owner->isDestroying()) {
    Log::Warning("Routine not started: {} on '{}' is not active", TypeName(), owner ? owner->name : "?");
    return {};
  }
  return RoutineHandle(Engine::Current().routines().Start(this, std::move(routine)));
}

void Component::StopAllRoutines() { Engine::Current().routines().StopAll(this); }

}  // namespace sf
