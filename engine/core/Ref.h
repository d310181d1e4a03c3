#pragma once
// Ref<T>: a non-owning reference to a game object or component that reads as empty once
// its target has been destroyed. Fields that point at other scene objects across frames
// are Refs, never raw pointers.

#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace sf {

template <class T>
class Ref {
public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) {  // NOLINT: implicit on purpose, as assigning a pointer to a field
    if (target) handle = static_cast<const Object*>(target)->handle();
  }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(other.Get()) {}

  // The target, or nullptr when empty or destroyed.
  T* Get() const {
    if (!handle || !handle->object) return nullptr;
    return static_cast<T*>(handle->object);
  }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  operator T*() const { return Get(); }  // NOLINT

  void Reset() { handle.reset(); }

  // Two refs are equal when they name the same object (or are both empty/dead).
  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }
  // A plain pointer too, or clang finds the built-in pointer comparison just as good.
  friend bool operator==(const Ref& a, T* b) { return a.Get() == b; }

private:
  std::shared_ptr<ObjectHandle> handle;
};

// Dynamic cast of a ref, empty when the target is not a U.
template <class U, class T>
Ref<U> RefCast(const Ref<T>& r) {
  return Ref<U>(dynamic_cast<U*>(r.Get()));
}

}  // namespace sf
