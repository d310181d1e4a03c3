#pragma once
// TweenManager: the engine's tween system. It owns every running tween and delayed call
// and advances them once per frame in game time (its step comes after the routines).
// Game code starts tweens through the functions of Tween.h; this class is what they
// talk to.
//
// Tweens advance in the order they were started. A tween started from a tween's callback
// (or anywhere else inside Step) plays from the next frame on; one started outside Step
// (an Update) plays in this frame's Step already. Tweens keep playing while
// their object is inactive and die silently once it has been destroyed.

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/tween/TweenHandle.h"

namespace sf {

class GameObject;
struct TweenState;

class TweenManager : public EngineSystem {
public:
  static constexpr SystemSlot kSlot = SystemSlot::Tweens;

  TweenManager();
  ~TweenManager() override;

  // ---- frame ----------------------------------------------------------------------------
  void Step(float seconds) override;

  // ---- tweens ---------------------------------------------------------------------------
  TweenHandle Add(std::shared_ptr<TweenState> tween);
  // Kills every live tween and delayed call owned by the object (not its children) and
  // returns how many; with complete each jumps to its end value and completes.
  int KillAll(const GameObject* owner, bool complete = false);
  // True while the object owns a live tween or delayed call.
  bool IsTweening(const GameObject* owner) const;
  // Live tweens and delayed calls, including those that start next frame.
  size_t activeCount() const;

private:
  std::vector<std::shared_ptr<TweenState>> running;   // start order
  std::vector<std::shared_ptr<TweenState>> incoming;  // started during Step
  bool isAdvancing = false;
};

}  // namespace sf
