#pragma once
// ObjectLoader: turns a scene or template file into scene objects, in two steps.
//
//   Build*    creates the whole tree inactive, adds and fills the components, wires every
//             reference; on any fault it reports one message naming the file, the object
//             and the key, and queues everything it made for destruction (nothing built
//             ever woke, and nothing is left behind in the scene).
//   Activate  switches the roots on as the file says, so Awake and OnEnable see every
//             reference already wired.
//
// The file format is described in docs/assets-format.md.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"

namespace sf {

class ObjectLoader {
public:
  ObjectLoader();
  ~ObjectLoader();

  // Builds the roots of a scene file ({"objects": [...]}) under parent (or at the top).
  bool BuildScene(const nlohmann::json& file, std::string_view source, GameObject* parent = nullptr);
  // Builds one copy of a template under parent (or at the top).
  bool BuildTemplate(const Template& t, GameObject* parent = nullptr);
  // Switches each built root to the active state its file gives it.
  void Activate();

  const std::vector<GameObject*>& roots() const { return builtRoots; }
  const std::string& error() const { return lastError; }

private:
  struct Builder;
  std::unique_ptr<Builder> builder;
  std::vector<GameObject*> builtRoots;
  std::vector<bool> rootActive;
  std::string lastError;
  bool Finish(bool ok);
};

}  // namespace sf
