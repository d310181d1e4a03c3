#pragma once
// Tween: starts tweens and delayed calls on the current engine's TweenManager. Every
// function returns a TweenHandle for easing, delay, loops, completion and killing.
//
// A tween belongs to an object: the target transform's object, or the owner given to a
// value tween or delayed call (nullptr: it belongs to nobody and only its handle stops
// it). KillAll(object) stops everything the object owns; a tween whose object has been
// destroyed stops silently. Start values are taken when the tween starts playing (after
// its delay). A missing target gives an empty handle and nothing happens.

#include <functional>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/tween/TweenHandle.h"

namespace sf {

class GameObject;
class Transform;

namespace Tween {

// ---- transforms (seconds >= 0; 0 jumps to the end on the next advance) ------------------
TweenHandle Scale(Transform* target, glm::vec3 to, float seconds);
TweenHandle LocalMove(Transform* target, glm::vec3 to, float seconds);
TweenHandle Move(Transform* target, glm::vec3 worldTo, float seconds);
// Rotations turn the shortest way.
TweenHandle LocalRotate(Transform* target, glm::quat to, float seconds);
TweenHandle LocalRotate(Transform* target, glm::vec3 eulerDegrees, float seconds);
TweenHandle Rotate(Transform* target, glm::quat worldTo, float seconds);
TweenHandle Rotate(Transform* target, glm::vec3 worldEulerDegrees, float seconds);

// ---- values and calls -------------------------------------------------------------------
// Calls onUpdate with the eased value between from and to on every advance, ending
// with exactly to.
TweenHandle Value(GameObject* owner, float from, float to, float seconds,
                  std::function<void(float)> onUpdate);
// Calls action once, seconds of game time from now (on the advance that reaches it).
TweenHandle DelayedCall(GameObject* owner, float seconds, std::function<void()> action);

// ---- per object -------------------------------------------------------------------------
// Kills what the object owns (not its children); returns how many were killed.
int KillAll(GameObject* owner, bool complete = false);
bool IsTweening(GameObject* owner);

}  // namespace Tween
}  // namespace sf
