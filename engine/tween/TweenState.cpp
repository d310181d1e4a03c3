#include "engine/tween/TweenState.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace sf {

namespace {
// Frame times arrive as floats; a tween whose time is up within this many seconds has
// ended, so a 0.25 s flight takes exactly 15 frames of 1/60 s.
constexpr double kTweenTimeEpsilon = 1e-5;
}  // namespace

void TweenState::Step(float seconds) {
  if (isFinished) return;
  if (isOwned && !owner) {  // its object is gone: die without a word
    isFinished = true;
    return;
  }
  elapsed += seconds;
  if (elapsed + kTweenTimeEpsilon < delay) return;
  if (!isStarted) {
    isStarted = true;
    if (begin) begin();
    if (isFinished) return;
  }
  bool isDone = false;
  const float factor = FactorAt(std::max(0.0, elapsed - delay), isDone);
  if (isDone) {
    Complete(factor);
    return;
  }
  Place(factor);
}

void TweenState::Kill(bool complete) {
  if (isFinished) return;
  if (!complete || (isOwned && !owner)) {
    isFinished = true;
    return;
  }
  if (!isStarted) {
    isStarted = true;
    if (begin) begin();
    if (isFinished) return;
  }
  // A tween that loops forever ends at the end of the play it is in.
  int loop = loops - 1;
  if (loops < 0) loop = duration > 0.0f ? static_cast<int>(std::max(0.0, elapsed - delay) / duration) : 0;
  Complete(EndFactor(loop));
}

void TweenState::Place(float factor) {
  if (apply) apply(factor);
}

void TweenState::Complete(float endFactor) {
  isFinished = true;  // first, so the callbacks below see it ended and cannot end it twice
  Place(endFactor);
  if (onComplete) {
    auto action = std::move(onComplete);
    onComplete = nullptr;
    action();
  }
}

float TweenState::FactorAt(double playSeconds, bool& isDone) const {
  if (duration <= 0.0f) {
    isDone = true;
    return EndFactor(loops < 0 ? 0 : loops - 1);
  }
  const double d = duration;
  if (loops >= 0 && playSeconds + kTweenTimeEpsilon >= d * loops) {
    isDone = true;
    return EndFactor(loops - 1);
  }
  const double loop = std::floor((playSeconds + kTweenTimeEpsilon) / d);
  double share = std::clamp((playSeconds - loop * d) / d, 0.0, 1.0);
  if (loopType == LoopType::Yoyo && static_cast<long long>(loop) % 2 == 1) share = 1.0 - share;
  return EaseValue(ease, static_cast<float>(share));
}

float TweenState::EndFactor(int loop) const {
  const bool isBackward = loopType == LoopType::Yoyo && loop % 2 == 1;
  return EaseValue(ease, isBackward ? 0.0f : 1.0f);
}

}  // namespace sf
