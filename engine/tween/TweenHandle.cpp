/*
 * Each call locks the weak reference for its own length and works directly on the shared
 * TweenState, so every copy of a handle steers the same tween. Setters skip a finished tween; Kill
 * leaves that test to TweenState.
 */
#include "engine/tween/TweenHandle.h"

#include <algorithm>

#include "engine/tween/TweenState.h"

namespace sf {

TweenHandle& TweenHandle::SetEase(Ease ease) {
  if (auto s = state.lock(); s && s->isAlive()) s->ease = ease;
  return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
  if (auto s = state.lock(); s && s->isAlive()) s->delay = std::max(0.0f, seconds);
  return *this;
}

TweenHandle& TweenHandle::SetLoops(int count, LoopType type) {
  if (auto s = state.lock(); s && s->isAlive()) {
    // Any negative count becomes -1, which loops forever, and 0 becomes 1, a single play.
    s->loops = count < 0 ? -1 : std::max(1, count);
    s->loopType = type;
  }
  return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> action) {
  if (auto s = state.lock(); s && s->isAlive()) s->onComplete = std::move(action);
  return *this;
}

void TweenHandle::Kill(bool complete) {
  // Held for the call: the completion may drop the last other owner of the tween.
  if (auto s = state.lock()) s->Kill(complete);
}

bool TweenHandle::isActive() const {
  auto s = state.lock();
  return s && s->isAlive();
}

}  // namespace sf
