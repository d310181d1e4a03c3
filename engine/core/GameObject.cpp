/*
 * Lookups scan the current engine's object list, and activation or component changes are stored
 * here first and then handed to that engine, so these calls need a running Engine; questions about
 * the tree go through the Transform.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"

namespace sf {

GameObject::GameObject(std::string objectName) : name(std::move(objectName)) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, GameObject* parent) {
  return Engine::Current().CreateObject(std::move(name), parent);
}

GameObject* GameObject::Find(std::string_view name) {
  for (GameObject* g : Engine::Current().objects())
    if (g && g->activeInHierarchy() && !g->isDestroying() && g->name == name) return g;
  return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  for (GameObject* g : Engine::Current().objects())
    if (g && g->activeInHierarchy() && !g->isDestroying() && g->tag == tag) return g;
  return nullptr;
}

SceneId GameObject::scene() const {
  // Climbs to the root because a child's own sceneId is not kept meaningful.
  const Transform* t = transformPtr;
  while (t->parent()) t = t->parent();
  return t->gameObject()->sceneId;
}

void GameObject::SetActive(bool value) {
  if (isActiveSelf == value) return;
  isActiveSelf = value;
  Engine::Current().RefreshActive(this);
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
  // Taken before the move below, which leaves the unique_ptr null.
  Component* c = component.get();
  c->owner = this;
  componentList.push_back(std::move(component));
  Engine& engine = Engine::Current();
  engine.RegisterComponent(c);
  // On an inactive object the component is only registered here, not refreshed.
  if (isActiveInHierarchy) engine.RefreshComponent(c);
  return c;
}

Component* GameObject::GetComponentByTypeName(std::string_view typeName) const {
  // Compares names without a cast, so inheritance is not followed as in GetComponent<T>.
  for (const auto& c : componentList)
    if (c->TypeName() == typeName) return c.get();
  return nullptr;
}

// Walk uses these helpers because its body precedes the header's include of Transform.h.
size_t GameObject::ChildCount() const { return transformPtr->childCount(); }

const GameObject* GameObject::ChildAt(size_t index) const { return transformPtr->GetChild(index)->gameObject(); }

const GameObject* GameObject::ParentObject() const { return transformPtr->parentObject(); }

}  // namespace sf
