#pragma once
// AnimationSystem: the engine's animation system, the list of active animators,
// advanced once per frame right after the tweens, in game time. An animator joins when it is enabled and leaves when
// it is disabled; one that joins while the list is walked plays from the next frame on.
// Clip-end events are delivered after every animator has moved, so a component that
// reacts to one (deactivating, destroying, firing another trigger) never disturbs the
// walk.

#include <cstddef>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"

namespace sf {

class Animator;

class AnimationSystem : public EngineSystem {
public:
  static constexpr SystemSlot kSlot = SystemSlot::Animation;

  void Step(float seconds) override;

  void Add(Animator* animator);
  void Remove(Animator* animator);
  size_t activeCount() const;

private:
  std::vector<Animator*> animators;  // null once removed, compacted after a walk
  std::vector<Ref<Animator>> ended;  // this frame's clip ends with events, in order
  bool isAdvancing = false;
  bool isCompactNeeded = false;
};

}  // namespace sf
