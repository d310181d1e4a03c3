#pragma once
// EventListener: one callable on the event bus, carrying the identity the bus needs to
// remove it again and to drop it once its owner is gone.
//
//   EventListener(this, &UIHome::OnMoneyChanged)   // an operation of a component
//   EventListener(this, [this](Component*, const std::any&) { Refresh(); })
//   EventListener(&OnAnyMoneyChange)               // a free function, no owner
//
// Equality is "same target object and same operation": two listeners made from the same
// owner and the same member operation are equal however often they are made, so a
// component removes in OnDisable exactly what it registered in OnEnable without keeping
// it anywhere. A lambda or other function object has no operation to compare by, so a
// listener made from one equals only its own copies; keep it to remove it later.
//
// A listener is an immutable handle: copies share one target and are cheap.

#include <any>
#include <array>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace sf {

class Component;

class EventListener {
public:
  using Callback = std::function<void(Component* sender, const std::any& param)>;

  EventListener() = default;  // empty: refused by the bus
  // A member operation, taking (sender, param) or nothing, called on its owner.
  template <class Owner, class Base>
    requires std::derived_from<Owner, Object> && std::derived_from<Owner, Base>
  EventListener(Owner* owner, void (Base::*operation)(Component*, const std::any&));
  template <class Owner, class Base>
    requires std::derived_from<Owner, Object> && std::derived_from<Owner, Base>
  EventListener(Owner* owner, void (Base::*operation)());
  // A function object owned by an object (it goes stale with it); owner may be null.
  EventListener(Object* owner, Callback callback);
  // A function object or free function with no owner; never stale.
  explicit EventListener(Callback callback) : EventListener(nullptr, std::move(callback)) {}
  EventListener(void (*function)(Component* sender, const std::any& param));  // NOLINT

  // ---- state ---------------------------------------------------------------------------
  bool IsEmpty() const { return !target || !target->callback; }
  explicit operator bool() const { return !IsEmpty(); }
  bool HasOwner() const { return target && target->ownerId != 0; }
  // True when it had an owner and that owner has been destroyed.
  bool IsOwnerDestroyed() const { return HasOwner() && !target->owner; }
  Object* owner() const { return target ? target->owner.Get() : nullptr; }
  // The owner's object name for diagnostics ("none" without an owner).
  std::string OwnerName() const;

  // ---- calling -------------------------------------------------------------------------
  // Calls the callable; throws when the owner is gone (never calls into a freed object).
  void Invoke(Component* sender, const std::any& param) const;
  // True when both are copies of one listener (not merely equal).
  bool IsSameHandle(const EventListener& other) const { return target == other.target; }

  friend bool operator==(const EventListener& a, const EventListener& b);

private:
  using OperationKey = std::array<unsigned char, 16>;

  struct Target {
    Callback callback;
    Ref<Object> owner;
    uint64_t ownerId = 0;                      // instance id of the owner, 0 for none
    const std::type_info* operationType = nullptr;
    OperationKey operationKey{};               // the operation's bytes, or a serial
  };

  static std::shared_ptr<Target> MakeTarget(Object* owner, Callback callback);
  template <class Operation>
  static OperationKey KeyOf(Operation operation) {
    static_assert(sizeof(Operation) <= sizeof(OperationKey), "operation pointer too large");
    OperationKey key{};
    std::memcpy(key.data(), &operation, sizeof(Operation));
    return key;
  }

  std::shared_ptr<const Target> target;
};

template <class Owner, class Base>
  requires std::derived_from<Owner, Object> && std::derived_from<Owner, Base>
EventListener::EventListener(Owner* owner, void (Base::*operation)(Component*, const std::any&)) {
  if (!owner || !operation) return;
  auto t = MakeTarget(owner, [owner, operation](Component* sender, const std::any& param) {
    (static_cast<Base*>(owner)->*operation)(sender, param);
  });
  t->operationType = &typeid(operation);
  t->operationKey = KeyOf(operation);
  target = std::move(t);
}

template <class Owner, class Base>
  requires std::derived_from<Owner, Object> && std::derived_from<Owner, Base>
EventListener::EventListener(Owner* owner, void (Base::*operation)()) {
  if (!owner || !operation) return;
  auto t = MakeTarget(owner, [owner, operation](Component*, const std::any&) {
    (static_cast<Base*>(owner)->*operation)();
  });
  t->operationType = &typeid(operation);
  t->operationKey = KeyOf(operation);
  target = std::move(t);
}

}  // namespace sf
