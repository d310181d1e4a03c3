#pragma once
// TweenHandle: a small, copyable handle on one tween or delayed call. It never keeps the
// tween alive: once the tween has completed, been killed or lost its object, the handle
// reads inactive and every call on it does nothing. An empty handle behaves the same.
//
//   Tween::Scale(t, {1, 1, 1}, 0.2f).SetEase(Ease::OutBack).OnComplete([] { ... });

#include <functional>
#include <memory>

#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"

namespace sf {

struct TweenState;

class TweenHandle {
public:
  TweenHandle() = default;
  explicit TweenHandle(std::weak_ptr<TweenState> tween) : state(std::move(tween)) {}

  // ---- settings (chainable; set them before the tween starts playing) -------------------
  TweenHandle& SetEase(Ease ease);
  // Waits this long before the first play; the start value is taken when it ends.
  TweenHandle& SetDelay(float seconds);  // seconds, >= 0
  // Plays count times in all (-1: forever, until killed).
  TweenHandle& SetLoops(int count, LoopType type = LoopType::Restart);
  // Runs once when the tween reaches its end (never when it is killed without complete).
  TweenHandle& OnComplete(std::function<void()> action);

  // ---- control --------------------------------------------------------------------------
  // Stops the tween where it is; with complete it jumps to its end value and completes.
  void Kill(bool complete = false);
  // True while the tween waits out its delay or plays.
  bool isActive() const;
  // Forgets the tween (the tween itself runs on).
  void Reset() { state.reset(); }

private:
  std::weak_ptr<TweenState> state;
};

}  // namespace sf
