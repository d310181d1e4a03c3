/*
 * Builds a TweenState for each request and hands it to the current engine's TweenManager, which
 * steps it from then on. The behaviour lives in three callbacks of the state: begin takes the
 * start value, apply writes a value for an eased factor, and onComplete runs at the end. Transform
 * tweens use the first two, value tweens only apply, and delayed calls only onComplete. Add just
 * stores the state, so settings chained on the returned handle arrive before its first step.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenState.h"

namespace sf::Tween {

namespace {

std::shared_ptr<TweenState> NewState(GameObject* owner, float seconds) {
  auto s = std::make_shared<TweenState>();
  s->owner = owner;
  // Remembers that there was an owner, so that TweenState can tell an owner since destroyed (the
  // tween dies) from none given (it plays on).
  s->isOwned = owner != nullptr;
  s->duration = std::max(0.0f, seconds);
  return s;
}

TweenHandle Start(std::shared_ptr<TweenState> s) {
  // With no current engine the state is simply dropped, and the caller gets an inactive handle.
  if (!Engine::HasCurrent()) return {};
  return Engine::Current().System<TweenManager>().Add(std::move(s));
}

// A tween of one transform value: get reads it when the tween starts, set writes
// mix(start, to, factor) on every advance.
template <class V, class Get, class Set, class Mix>
TweenHandle TransformTween(Transform* target, V to, float seconds, Get get, Set set, Mix mix) {
  if (!target || !target->gameObject()) return {};
  auto s = NewState(target->gameObject(), seconds);
  // Shared by both lambdas: begin overwrites it when play starts and apply reads it. Captured by
  // value, each lambda would hold its own copy and apply would never see the fresh start value.
  auto from = std::make_shared<V>(get(*target));
  Ref<Transform> ref(target);
  s->begin = [ref, from, get] {
    if (ref) *from = get(*ref);
  };
  s->apply = [ref, from, to, set, mix](float factor) {
    if (ref) set(*ref, mix(*from, to, factor));
  };
  return Start(std::move(s));
}

// Both ends are exact, so a finished tween leaves precisely its end value.
glm::vec3 Lerp(const glm::vec3& a, const glm::vec3& b, float t) {
  // Factors outside 0..1 extrapolate, which is how the Back and Elastic curves overshoot: from 0
  // to 10, a factor of 1.1 gives 11.
  return t == 1.0f ? b : t == 0.0f ? a : a + (b - a) * t;
}
glm::quat Slerp(const glm::quat& a, const glm::quat& b, float t) {
  // glm::slerp negates one end when the two quaternions lie more than a quarter turn apart in
  // their own space, which gives the shorter rotation.
  return t == 1.0f ? b : t == 0.0f ? a : glm::slerp(a, b, t);
}
// The glm::quat constructor takes Euler angles in radians, hence the conversion.
glm::quat FromEuler(const glm::vec3& degrees) { return glm::quat(glm::radians(degrees)); }

}  // namespace

TweenHandle Scale(Transform* target, glm::vec3 to, float seconds) {
  return TransformTween(
      target, to, seconds, [](Transform& t) { return t.localScale(); },
      [](Transform& t, const glm::vec3& v) { t.SetLocalScale(v); }, Lerp);
}

TweenHandle LocalMove(Transform* target, glm::vec3 to, float seconds) {
  return TransformTween(
      target, to, seconds, [](Transform& t) { return t.localPosition(); },
      [](Transform& t, const glm::vec3& v) { t.SetLocalPosition(v); }, Lerp);
}

TweenHandle Move(Transform* target, glm::vec3 worldTo, float seconds) {
  return TransformTween(
      target, worldTo, seconds, [](Transform& t) { return t.position(); },
      [](Transform& t, const glm::vec3& v) { t.SetPosition(v); }, Lerp);
}

TweenHandle LocalRotate(Transform* target, glm::quat to, float seconds) {
  return TransformTween(
      target, glm::normalize(to), seconds, [](Transform& t) { return t.localRotation(); },
      [](Transform& t, const glm::quat& q) { t.SetLocalRotation(q); }, Slerp);
}

TweenHandle LocalRotate(Transform* target, glm::vec3 eulerDegrees, float seconds) {
  return LocalRotate(target, FromEuler(eulerDegrees), seconds);
}

TweenHandle Rotate(Transform* target, glm::quat worldTo, float seconds) {
  return TransformTween(
      target, glm::normalize(worldTo), seconds, [](Transform& t) { return t.rotation(); },
      [](Transform& t, const glm::quat& q) { t.SetRotation(glm::normalize(q)); }, Slerp);
}

TweenHandle Rotate(Transform* target, glm::vec3 worldEulerDegrees, float seconds) {
  return Rotate(target, FromEuler(worldEulerDegrees), seconds);
}

TweenHandle Value(GameObject* owner, float from, float to, float seconds,
                  std::function<void(float)> onUpdate) {
  auto s = NewState(owner, seconds);
  // There is no begin here, since from is fixed by the caller; an empty onUpdate still lets the
  // tween run its time and complete.
  s->apply = [from, to, onUpdate = std::move(onUpdate)](float factor) {
    if (!onUpdate) return;
    // The end value is exact, not from + (to - from) * 1 with its rounding.
    onUpdate(factor == 1.0f ? to : factor == 0.0f ? from : from + (to - from) * factor);
  };
  return Start(std::move(s));
}

// The wait is the tween's duration and the action sits in its onComplete slot. So OnComplete on
// the handle replaces the action, Kill() drops it and Kill(true) runs it at once; with SetLoops(3)
// it runs once, after three times the seconds.
TweenHandle DelayedCall(GameObject* owner, float seconds, std::function<void()> action) {
  auto s = NewState(owner, seconds);
  s->onComplete = std::move(action);
  return Start(std::move(s));
}

int KillAll(GameObject* owner, bool complete) {
  TweenManager* tweens = Engine::HasCurrent() ? Engine::Current().FindSystem<TweenManager>() : nullptr;
  return tweens ? tweens->KillAll(owner, complete) : 0;
}

bool IsTweening(GameObject* owner) {
  TweenManager* tweens = Engine::HasCurrent() ? Engine::Current().FindSystem<TweenManager>() : nullptr;
  return tweens && tweens->IsTweening(owner);
}

}  // namespace sf::Tween
