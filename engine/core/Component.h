#pragma once
// Component: a behaviour attached to a GameObject. The engine calls the lifecycle
// operations below in a fixed order (see Engine.h for the frame).
//
//   Awake        once, the first time the object is active in the hierarchy
//   OnEnable     each time the component becomes enabled and its object active
//   Start        once, before the first Update (at the start of the next frame)
//   Update / FixedUpdate / LateUpdate   every frame / every 0.02 s step / after tweens
//   OnDisable    each time it stops being enabled-and-active, and before OnDestroy
//   OnDestroy    once, at the end of the frame in which it was destroyed (if it woke)

#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace sf {

class GameObject;
class Transform;
class Collider;
class Routine;
class RoutineHandle;

class Component : public Object {
public:
  Component() = default;
  ~Component() override;

  // ---- identity ------------------------------------------------------------------------
  GameObject* gameObject() const { return owner; }
  Transform* transform() const;
  const std::string& name() const;
  const std::string& tag() const;
  bool CompareTag(std::string_view t) const;
  // The registered type name ("PoolManager"); set by SF_COMPONENT.
  virtual std::string_view TypeName() const { return "Component"; }

  // ---- enabling ------------------------------------------------------------------------
  bool enabled() const { return isEnabledSelf; }
  void SetEnabled(bool value);
  // Enabled, object active in the hierarchy, and OnEnable delivered.
  bool isActiveAndEnabled() const { return isOnEnableDelivered; }

  // ---- lookup on the own object (shorthands of GameObject's) ---------------------------
  template <class T> T* GetComponent() const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> T* GetComponentInParent() const;

  // ---- routines ------------------------------------------------------------------------
  // Starts a routine owned by this component; it runs at once up to its first wait.
  // Refused (empty handle, diagnostic) when the object is not active in the hierarchy.
  RoutineHandle StartRoutine(Routine routine);
  void StopAllRoutines();

  // ---- lifecycle (override what you need) ----------------------------------------------
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}
  // A clip of an Animator on this object or below it reached its end and sends this
  // event ("OnCloseDone").
  virtual void OnAnimationEvent(std::string_view /*eventName*/) {}

private:
  friend class Engine;
  friend class GameObject;
  friend class RoutineScheduler;

  GameObject* owner = nullptr;
  bool isEnabledSelf = true;   // the component's own switch
  bool isAwake = false;        // Awake delivered
  bool isOnEnableDelivered = false; // OnEnable delivered without a matching OnDisable
  bool isStarted = false;      // Start delivered
  bool isStartQueued = false;  // waiting in the engine's start queue
  bool isDestroyQueued = false;
  int routineCount = 0;        // live routines owned by this component
  size_t updateSlot = 0;       // index in the engine's update list
};

// Declares the type name of a component class. It changes no access: put it first in
// the public part of the class body.
//
//   class Door : public Component {
//   public:
//     SF_COMPONENT(Door)
//     ...
#define SF_COMPONENT(Type)                              \
  static constexpr std::string_view kTypeName = #Type;  \
  std::string_view TypeName() const override { return kTypeName; }

}  // namespace sf

#include "engine/core/GameObject.h"  // template bodies of the lookups

namespace sf {
template <class T> T* Component::GetComponent() const { return owner->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
  return owner->GetComponentInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent() const {
  return owner->GetComponentInParent<T>();
}
}  // namespace sf
