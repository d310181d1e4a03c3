#pragma once
// GameObject: a named node of the scene graph. It owns its components (the first is
// always its Transform) and, through the Transform, sits in a parent/children tree.
// Objects are created and destroyed through the engine; Destroy takes effect at the
// end of the frame.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ComponentCast.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace sf {

class Component;
class Transform;
class Engine;

// Scene membership: a scene's objects go with it; persistent ones survive scene changes.
using SceneId = int;
inline constexpr SceneId kPersistentScene = -1;

class GameObject : public Object {
public:
  // Creates an active, empty object at the origin in the active scene (or under parent).
  static GameObject* Create(std::string name, GameObject* parent = nullptr);
  // Finds an active object by name (first in creation order), or nullptr.
  static GameObject* Find(std::string_view name);
  // Finds an active object with this tag, or nullptr.
  static GameObject* FindWithTag(std::string_view tag);

  ~GameObject() override;

  // ---- identity ------------------------------------------------------------------------
  std::string name;
  std::string tag = "Untagged";
  bool CompareTag(std::string_view t) const { return tag == t; }
  Transform* transform() const { return transformPtr; }
  SceneId scene() const;

  // ---- activation ----------------------------------------------------------------------
  bool activeSelf() const { return isActiveSelf; }
  bool activeInHierarchy() const { return isActiveInHierarchy; }
  void SetActive(bool value);
  // True once Destroy was called on it or an ancestor (it is freed at the end of frame).
  bool isDestroying() const { return isDestroyQueued; }

  // ---- components ----------------------------------------------------------------------
  template <class T, class... Args> T* AddComponent(Args&&... args);
  Component* AddComponent(std::unique_ptr<Component> component);
  template <class T> T* GetComponent() const;
  template <class T> std::vector<T*> GetComponents() const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T> T* GetComponentInParent() const;
  Component* GetComponentByTypeName(std::string_view typeName) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return componentList; }

private:
  friend class Engine;
  friend class Transform;
  explicit GameObject(std::string objectName);

  // Depth-first over this object and its descendants; visit returns true to stop.
  // Returns true when stopped.
  bool Walk(bool includeInactive, const auto& visit) const;
  size_t ChildCount() const;
  const GameObject* ChildAt(size_t index) const;
  const GameObject* ParentObject() const;

  Transform* transformPtr = nullptr;
  std::vector<std::unique_ptr<Component>> componentList;
  SceneId sceneId = 0;           // meaningful on root objects; children follow their root
  bool isActiveSelf = true;
  bool isActiveInHierarchy = false;
  bool isDestroyQueued = false;
  bool isRegistered = false;     // in the engine's object list
  size_t objectSlot = 0;         // index in the engine's object list
};

}  // namespace sf

#include "engine/core/Component.h"

namespace sf {

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
  return static_cast<T*>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
}

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& c : componentList)
    if (auto* t = ComponentCast<T>(c.get())) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (const auto& c : componentList)
    if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
  return out;
}

bool GameObject::Walk(bool includeInactive, const auto& visit) const {
  if (!includeInactive && !isActiveInHierarchy) return false;
  if (visit(this)) return true;
  for (size_t i = 0; i < ChildCount(); ++i)
    if (ChildAt(i)->Walk(includeInactive, visit)) return true;
  return false;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  T* found = nullptr;
  Walk(includeInactive, [&](const GameObject* g) { return (found = g->GetComponent<T>()) != nullptr; });
  return found;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  Walk(includeInactive, [&](const GameObject* g) {
    for (T* t : g->GetComponents<T>()) out.push_back(t);
    return false;
  });
  return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const GameObject* g = this; g; g = g->ParentObject())
    if (T* t = g->GetComponent<T>()) return t;
  return nullptr;
}

}  // namespace sf

#include "engine/core/Transform.h"
