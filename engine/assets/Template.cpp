/*
 * Turns the JSON of a template into answers about its root object. The constructor settles the
 * name once, which may load a second template through Resources. The transform getters read the
 * JSON again at each call, and a missing or malformed entry gives the identity value instead of an
 * exception.
 */
#include "engine/assets/Template.h"

#include "engine/assets/Resources.h"

namespace sf {

namespace {
int nameDepth = 0;  // guards a chain of templates that name each other in a loop

const nlohmann::json* TransformKey(const nlohmann::json& root, const char* key) {
  auto t = root.find("transform");
  if (t == root.end() || !t->is_object()) return nullptr;
  auto v = t->find(key);
  return v == t->end() ? nullptr : &*v;
}

bool IsNumberArray(const nlohmann::json* j, size_t size) {
  if (!j || !j->is_array() || j->size() != size) return false;
  for (const auto& e : *j)
    if (!e.is_number()) return false;
  return true;
}

glm::vec3 Vec3Or(const nlohmann::json* j, glm::vec3 fallback) {
  if (!IsNumberArray(j, 3)) return fallback;
  return {(*j)[0].get<float>(), (*j)[1].get<float>(), (*j)[2].get<float>()};
}
}  // namespace

Template::Template(std::string path, nlohmann::json root) : resourcePath(std::move(path)), rootNode(std::move(root)) {
  if (auto n = rootNode.find("name"); n != rootNode.end() && n->is_string()) {
    rootName = n->get<std::string>();
  } else if (auto inner = rootNode.find("template"); inner != rootNode.end() && inner->is_string() && nameDepth < 16) {
    // A variant of another template without a name of its own is named like that one.
    ++nameDepth;
    // A load that builds another unnamed variant comes back into this constructor, so the count
    // spans the call; at 16 the chain ends with "GameObject".
    TemplateRef base = Resources::Load(inner->get<std::string>());
    --nameDepth;
    rootName = base ? base->name() : "GameObject";
  } else {
    rootName = "GameObject";
  }
}

glm::vec3 Template::position() const { return Vec3Or(TransformKey(rootNode, "position"), glm::vec3(0.0f)); }

glm::quat Template::rotation() const {
  const nlohmann::json* r = TransformKey(rootNode, "rotation");
  // Three numbers are Euler angles in degrees: [0, 90, 0] is a quarter turn about y.
  if (IsNumberArray(r, 3)) return glm::quat(glm::radians(Vec3Or(r, glm::vec3(0.0f))));
  if (IsNumberArray(r, 4)) {
    // The file's order is x, y, z, w, but glm's constructor takes w first.
    glm::quat q((*r)[3].get<float>(), (*r)[0].get<float>(), (*r)[1].get<float>(), (*r)[2].get<float>());
    // An all-zero quaternion has no length to divide by and falls through to identity.
    if (glm::dot(q, q) > 0.0f) return glm::normalize(q);
  }
  return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}

glm::vec3 Template::scale() const { return Vec3Or(TransformKey(rootNode, "scale"), glm::vec3(1.0f)); }

}  // namespace sf
