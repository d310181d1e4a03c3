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
//
// The engine walks a component in the Update, FixedUpdate and LateUpdate passes only when
// its class overrides that call (SF_COMPONENT works it out once per class), so the many
// components that only react to events cost nothing per frame. A class that does not
// declare SF_COMPONENT itself is walked in all three passes.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace sf {

class GameObject;
class Transform;
class Collider;
class Routine;
class RoutineHandle;

// The per-frame passes of the engine, as bits of a class's pass mask.
enum ComponentPass : uint8_t { kUpdatePass = 1, kFixedUpdatePass = 2, kLateUpdatePass = 4, kEveryPass = 7 };
inline constexpr size_t kComponentPassCount = 3;
// The passes a class overrides, and the class that said so (SF_COMPONENT fills both).
struct ComponentPasses {
  const std::type_info* type = nullptr;  // nullptr: not known, walked in every pass
  uint8_t mask = kEveryPass;
};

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
  // Which of Update / FixedUpdate / LateUpdate the class overrides; set by SF_COMPONENT.
  virtual ComponentPasses OverriddenPasses() const { return {}; }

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
  bool isTypeListed = false;   // in one of the engine's lists by type (ComponentsOfType)
  int routineCount = 0;        // live routines owned by this component
  uint8_t passMask = 0;        // the engine passes this component is listed in
  std::array<size_t, kComponentPassCount> passSlots{};  // its index in each pass's list
};

// The pass mask of a class from the types of &T::Update, &T::FixedUpdate and
// &T::LateUpdate: a call that no class below Component declares keeps Component's type.
template <class UpdateCall, class FixedUpdateCall, class LateUpdateCall>
constexpr uint8_t OverriddenPassMask() {
  using Empty = void (Component::*)();
  return static_cast<uint8_t>((std::is_same_v<UpdateCall, Empty> ? 0 : kUpdatePass) |
                              (std::is_same_v<FixedUpdateCall, Empty> ? 0 : kFixedUpdatePass) |
                              (std::is_same_v<LateUpdateCall, Empty> ? 0 : kLateUpdatePass));
}

// Declares the type name of a component class and the per-frame passes it overrides. It
// changes no access: put it first in the public part of the class body. A class derived
// from a component class declares it again, or it is walked in every pass.
//
//   class Door : public Component {
//   public:
//     SF_COMPONENT(Door)
//     ...
#define SF_COMPONENT(Type)                                                                      \
  static constexpr std::string_view kTypeName = #Type;                                          \
  std::string_view TypeName() const override { return kTypeName; }                              \
  ::sf::ComponentPasses OverriddenPasses() const override {                                      \
    return {&typeid(Type), ::sf::OverriddenPassMask<decltype(&Type::Update),                     \
                                                    decltype(&Type::FixedUpdate),                \
                                                    decltype(&Type::LateUpdate)>()};             \
  }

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
