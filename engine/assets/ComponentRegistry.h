#pragma once
// ComponentRegistry: every component type a scene file may name, with a factory and the
// fields a file may set, in declaration order. Each component registers once, in its
// .cpp, from a static initialiser (the libraries are linked whole, so none is dropped):
//
//   REGISTER_COMPONENT(PoolManager, FIELD(prefab), FIELD(hidePosition), FIELD(amountFirst, Between(0, 10000)));
//
// The type is registered under its SF_COMPONENT name; FIELD(member) and
// FIELD(member, limit) name a public data member of the class (or of a base class), as
// in a record's field list (FieldList.h), read with ReadValue (FieldReader.h). Every
// number a scene can set has a limit, written in the list and, Recast style, where the
// member is declared. A field left out of the list cannot be set from a file.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"

namespace sf {

using FieldInfo = Field<Component>;

struct ComponentType {
  std::string name;
  std::function<std::unique_ptr<Component>()> create;
  std::vector<FieldInfo> fields;  // declaration order

  const FieldInfo* FindField(std::string_view fieldName) const;
};

class ComponentRegistry {
public:
  // The type registered under this name, or nullptr.
  static const ComponentType* Find(std::string_view name);
  // Every registered type, in name order.
  static std::vector<const ComponentType*> All();

  // Adds a type; a second type of the same name, or a field listed twice, is a
  // programming error and stops the program with a message.
  static bool Add(ComponentType type);

  template <class T>
  static bool Register(std::vector<FieldInfo> fields) {
    static_assert(std::is_base_of_v<Component, T>, "only components can be registered");
    static_assert(std::is_default_constructible_v<T>, "a registered component needs a default constructor");
    return Add(ComponentType{std::string(T::kTypeName), [] { return std::unique_ptr<Component>(new T()); },
                             std::move(fields)});
  }
};

}  // namespace sf

#define SF_REGISTRY_CONCAT2(a, b) a##b
#define SF_REGISTRY_CONCAT(a, b) SF_REGISTRY_CONCAT2(a, b)
#define REGISTER_COMPONENT(Type, ...)                                                          \
  [[maybe_unused]] static const bool SF_REGISTRY_CONCAT(sfComponentRegistered_, __COUNTER__) =       \
      ::sf::ComponentRegistry::Register<Type>([] {                                              \
        using Self [[maybe_unused]] = Type;                                                     \
        return std::vector<::sf::FieldInfo>{__VA_ARGS__};                                       \
      }())
