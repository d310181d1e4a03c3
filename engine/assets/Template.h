#pragma once
// Template: an object tree read from a template file (the game's prefabs: props,
// screens, characters). Loaded and cached by Resources; copied into the scene by Instantiate.
// TemplateRef: the handle components keep in their fields, written in scene files as the
// template's resource path ("Item/03KHOAI_TAY").

#include <memory>
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

namespace sf {

class Template {
public:
  Template(std::string path, nlohmann::json root);

  // Resource path it was loaded from, without the extension ("Item/03KHOAI_TAY").
  const std::string& path() const { return resourcePath; }
  // File name used in messages ("Item/03KHOAI_TAY.json").
  std::string source() const { return resourcePath + ".json"; }
  // Name of the root object, which every copy keeps.
  const std::string& name() const { return rootName; }
  // The root object as written in the file.
  const nlohmann::json& root() const { return rootNode; }

  // The root's local transform as written in the file (identity where it says nothing).
  glm::vec3 position() const;
  glm::quat rotation() const;
  glm::vec3 scale() const;

private:
  std::string resourcePath;
  nlohmann::json rootNode;
  std::string rootName;
};

class TemplateRef {
public:
  TemplateRef() = default;
  explicit TemplateRef(std::shared_ptr<const Template> loaded) : target(std::move(loaded)) {}

  const Template* Get() const { return target.get(); }
  const Template* operator->() const { return target.get(); }
  const Template& operator*() const { return *target; }
  explicit operator bool() const { return target != nullptr; }
  // Resource path, empty for an empty reference.
  std::string path() const { return target ? target->path() : std::string(); }

  friend bool operator==(const TemplateRef& a, const TemplateRef& b) { return a.target == b.target; }

private:
  std::shared_ptr<const Template> target;
};

}  // namespace sf
