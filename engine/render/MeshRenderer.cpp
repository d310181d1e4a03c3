#include "engine/render/MeshRenderer.h"

#include <string>

#include "engine/assets/ComponentRegistry.h"

namespace sf {

// A mesh field is written as the name of a primitive: "box", "plane", "cylinder", ...
void from_json(const nlohmann::json& j, std::shared_ptr<const Mesh>& mesh) {
  if (j.is_null()) {
    mesh.reset();
    return;
  }
  const std::string name = j.get<std::string>();
  mesh = Mesh::Primitive(name);
  if (!mesh) throw std::invalid_argument("no primitive mesh named \"" + name + "\"");
}

REGISTER_COMPONENT(MeshRenderer, FIELD(mesh), FIELD(color), FIELD(isCastShadows), FIELD(colorBehind));

}  // namespace sf
