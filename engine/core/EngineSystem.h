#pragma once
// EngineSystem: a part of the engine that the engine owns for one run and steps at its
// place in the frame (physics, navigation, tweens, animation, UI, audio; input only
// holds state).
//
// The places are the members of SystemSlot, in frame order; each slot holds at most one
// system, made the first time someone asks the engine for it (Engine::System<T>()) and
// freed with the engine, after every object. Adding a system is one line: a member of
// SystemSlot in its place below; the class derives from EngineSystem and names its
// slot:
//
//   class AnimationSystem : public EngineSystem {
//   public:
//     static constexpr SystemSlot kSlot = SystemSlot::Animation;  // the line below
//     void Step(float seconds) override;   // advances in game time
//   };

#include <cstddef>

namespace sf {

// ---- the frame's system places, in frame order -------------------------------------
enum class SystemSlot {
  // frame start, before the platform feeds events (no step)
  Input,
  Recording,  // the run's recording or replay of its input (no step)
  // after every fixed step's FixedUpdate, stepped with the fixed step's seconds
  Physics,
  // after Update
  Navigation,
  Network,  // web requests: transfers advance, finished ones are handed over
  // after the routines that resume this frame
  Tweens,
  Animation,
  Ads,
  // after LateUpdate, before the render hook
  Ui,
  Audio,
  Count
};
inline constexpr size_t kSystemSlotCount = static_cast<size_t>(SystemSlot::Count);

// The point of the frame where a slot's system steps (the comments above).
enum class FramePhase { FrameStart, FixedStep, AfterUpdate, AfterRoutines, AfterLateUpdate };
constexpr FramePhase PhaseOf(SystemSlot slot) {
  if (slot < SystemSlot::Physics) return FramePhase::FrameStart;
  if (slot < SystemSlot::Navigation) return FramePhase::FixedStep;
  if (slot < SystemSlot::Tweens) return FramePhase::AfterUpdate;
  if (slot < SystemSlot::Ui) return FramePhase::AfterRoutines;
  return FramePhase::AfterLateUpdate;
}

class EngineSystem {
public:
  EngineSystem() = default;
  virtual ~EngineSystem() = default;
  EngineSystem(const EngineSystem&) = delete;
  EngineSystem& operator=(const EngineSystem&) = delete;

  // One step at the system's place in the frame, by the frame's (or the fixed step's)
  // game time in seconds.
  virtual void Step(float /*seconds*/) {}
};

}  // namespace sf
