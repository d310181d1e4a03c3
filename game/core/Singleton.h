#pragma once
// Singleton<T>: base of the components the game keeps one of (GameData, UIManager, the
// ad and configuration services, the scene loader). Derive as
//
//   class GameData : public Singleton<GameData> { public: SF_COMPONENT(GameData) ... };
//
// Instance() returns the one T: the remembered one while it lives, else the first
// active T found in the scene, else a new object named after T ("GameData") holding a
// fresh T, which wakes at once and starts on the next frame. The base does nothing
// about duplicates or scene changes: a T that must outlive its scene calls
// DontDestroyOnLoad when it wakes.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace sf {

template <class T>
class Singleton : public Component {
public:
  // The remembered T of this concrete type, or empty.
  static inline Ref<T> instance;

  static T* Instance() {
    if (instance) return instance.Get();
    if (T* found = Engine::Current().FindObjectOfType<T>()) {
      instance = found;
      return found;
    }
    GameObject* go = GameObject::Create(std::string(T::kTypeName));
    T* made = go->AddComponent<T>();
    instance = made;
    return made;
  }

  // True while the remembered T lives.
  static bool Exists() { return static_cast<bool>(instance); }
};

}  // namespace sf
