#pragma once
// The components the game keeps one of, and the one way to reach them.
//
// LiveInstance<T>: the class-wide `instance` of T (per concrete T) and Live(), which finds
// the live T without ever making one: the remembered one while it lives, else the first
// active T in the scene (then remembered), else nullptr. Derive as
//
//   class SoundController : public LiveInstance<SoundController> { public: SF_COMPONENT(SoundController) ... };
//
// A type that keeps the first of its kind calls KeepFirst() when it wakes: a second one
// destroys its own object. A type set up by its scene sets `instance` itself.
//
// Singleton<T>: a LiveInstance<T> that Instance() makes when there is none: a new object
// named after T ("GameData") holding a fresh T, which wakes at once and starts on the
// next frame. The base does nothing about duplicates or scene changes: a T that must
// outlive its scene calls DontDestroyOnLoad when it wakes.
//
//   T::Live()      may be nullptr, never makes one (every long-lived component)
//   T::Instance()  never nullptr, makes one if needed (Singleton<T> only)

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace sf {

template <class T>
class LiveInstance : public Component {
public:
  // The remembered T of this concrete type, or empty.
  static inline Ref<T> instance;

  // The live T, or nullptr; never made here.
  static T* Live() {
    if (instance) return instance.Get();
    if (T* found = Engine::Current().FindObjectOfType<T>()) {
      instance = found;
      return found;
    }
    return nullptr;
  }

  // True while the remembered T lives.
  static bool Exists() { return static_cast<bool>(instance); }

protected:
  // Wake step of a type that keeps the first one: false (and this object destroyed) when
  // another T is remembered and lives; otherwise this one becomes `instance`.
  bool KeepFirst() {
    T* self = static_cast<T*>(this);
    if (instance && instance.Get() != self) {
      Destroy(gameObject());
      return false;
    }
    instance = self;
    return true;
  }
};

template <class T>
class Singleton : public LiveInstance<T> {
public:
  // The live T, made (and remembered) when there is none.
  static T* Instance() {
    if (T* live = LiveInstance<T>::Live()) return live;
    GameObject* go = GameObject::Create(std::string(T::kTypeName));
    T* made = go->AddComponent<T>();
    LiveInstance<T>::instance = made;
    return made;
  }
};

}  // namespace sf
