#pragma once
// TweenState: one running tween or delayed call, shared by the manager that advances it
// and the handles that control it. Game code holds TweenHandles, not this record.

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"

namespace sf {

struct TweenState {
  // ---- what it drives -------------------------------------------------------------------
  Ref<GameObject> owner;          // the object it belongs to (Kill by object, dies with it)
  bool isOwned = false;           // false for a free delayed call or value tween
  std::function<void()> begin;    // captures the start values when the tween first plays
  std::function<void(float)> apply;  // places the target at an eased share of the way
  std::function<void()> onComplete;

  // ---- timing ---------------------------------------------------------------------------
  float duration = 0.0f;  // seconds of one play, >= 0
  float delay = 0.0f;     // seconds before the first play, >= 0
  int loops = 1;          // plays in all, >= 1; -1 plays forever
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::Linear;
  double elapsed = 0.0;   // seconds since it was started, delay included

  bool isStarted = false;   // begin has run
  bool isFinished = false;  // completed or killed; the manager drops it

  // ---- operations -----------------------------------------------------------------------
  // Moves the tween on by seconds of game time; completes it when its time is up.
  void Step(float seconds);
  // Stops it. With complete, it first jumps to its end value and calls its completion.
  void Kill(bool complete);
  // Still to play or playing: not finished and its owner (if any) alive.
  bool isAlive() const { return !isFinished && (!isOwned || owner); }

private:
  void Place(float factor);
  void Complete(float endFactor);
  float FactorAt(double playSeconds, bool& isDone) const;
  float EndFactor(int loop) const;
};

}  // namespace sf
