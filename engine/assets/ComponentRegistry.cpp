/*
 * Keeps the component types that files can name in one process-wide table, looked up by name.
 * Registration goes through Add, which stops the program on a name clash or a reserved name. The
 * pointers that Find and All hand out point into the table.
 */
#include "engine/assets/ComponentRegistry.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>

namespace sf {

namespace {
std::map<std::string, ComponentType, std::less<>>& Types() {
  // Built on the first call, so static initialisers in different .cpp files can register in any
  // order.
  static std::map<std::string, ComponentType, std::less<>> types;  // filled by static initialisers
  return types;
}

[[noreturn]] void Refuse(const std::string& message) {
  std::fprintf(stderr, "Component registry: %s\n", message.c_str());
  std::abort();
}
}  // namespace

const FieldInfo* ComponentType::FindField(std::string_view fieldName) const {
  for (const FieldInfo& f : fields)
    if (f.name == fieldName) return &f;
  return nullptr;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) {
  auto& types = Types();
  auto it = types.find(name);
  return it == types.end() ? nullptr : &it->second;
}

std::vector<const ComponentType*> ComponentRegistry::All() {
  std::vector<const ComponentType*> out;
  for (const auto& [name, type] : Types()) out.push_back(&type);
  return out;
}

bool ComponentRegistry::Add(ComponentType type) {
  if (type.name == "Transform") Refuse("Transform is part of every object and set through \"transform\"");
  if (Types().count(type.name)) Refuse("two component types are named " + type.name);
  for (size_t i = 0; i < type.fields.size(); ++i) {
    const std::string_view field = type.fields[i].name;
    // An object's JSON already uses these two keys, so a field of that name could not be told
    // apart.
    if (field == "type" || field == "enabled")
      Refuse(type.name + " cannot have a field named " + std::string(field) + ": files use that key themselves");
    for (size_t k = 0; k < i; ++k)
      if (field == type.fields[k].name) Refuse(type.name + " lists the field " + std::string(field) + " twice");
  }
  // Copied first, because type is moved from in the same call that needs the key.
  const std::string name = type.name;
  Types().emplace(name, std::move(type));
  return true;
}

}  // namespace sf
