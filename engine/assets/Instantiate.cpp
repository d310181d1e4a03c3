/*
 * Builds a template's objects under a parent, places the root if asked, and only then activates
 * them, so code run by activation finds the root already in place.
 */
#include "engine/assets/Instantiate.h"

#include "engine/assets/ObjectLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace sf {

namespace {
GameObject* Build(const TemplateRef& t, GameObject* parent, const glm::vec3* position, const glm::quat* rotation) {
  if (!t) {
    Log::Error("Instantiate: no template");
    return nullptr;
  }
  ObjectLoader loader;
  if (!loader.BuildTemplate(*t, parent)) return nullptr;
  GameObject* root = loader.roots().front();
  // A null position or rotation leaves what the template build gave the root.
  if (position) root->transform()->SetPosition(*position);
  if (rotation) root->transform()->SetRotation(*rotation);
  // Taken before Activate, so a root destroyed during it is returned as null, not as a dangling
  // pointer.
  Ref<GameObject> alive = root;
  loader.Activate();
  return alive.Get();  // an Awake may have destroyed it already
}
}  // namespace

GameObject* Instantiate(const TemplateRef& t, GameObject* parent) { return Build(t, parent, nullptr, nullptr); }

GameObject* Instantiate(const TemplateRef& t, GameObject* parent, const glm::vec3& position,
                        const glm::quat& rotation) {
  return Build(t, parent, &position, &rotation);
}

}  // namespace sf
