#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/AssetProbe.h"
#include "engine/assets/ComponentRegistry.h"

namespace sf::test {
namespace {

TEST(ComponentRegistry, KnowsRegisteredTypesWithFieldsInDeclarationOrder) {
  const ComponentType* type = ComponentRegistry::Find("AssetProbe");
  ASSERT_NE(type, nullptr);
  std::vector<std::string> names;
  for (const FieldInfo& f : type->fields) names.push_back(f.name);
  ASSERT_GE(names.size(), 4u);
  EXPECT_EQ((std::vector<std::string>(names.begin(), names.begin() + 4)),
            (std::vector<std::string>{"baseValue", "isOn", "count", "small"}));
  EXPECT_EQ(names.back(), "records");
  EXPECT_NE(type->FindField("prefab"), nullptr);
  EXPECT_EQ(type->FindField("journal"), nullptr);

  std::unique_ptr<Component> made = type->create();
  EXPECT_NE(dynamic_cast<AssetProbe*>(made.get()), nullptr);
  EXPECT_EQ(made->TypeName(), "AssetProbe");

  EXPECT_EQ(ComponentRegistry::Find("Transform"), nullptr);
  EXPECT_EQ(ComponentRegistry::Find("assetprobe"), nullptr);  // names are exact
  bool listed = false;
  for (const ComponentType* t : ComponentRegistry::All()) listed |= t == type;
  EXPECT_TRUE(listed);
}

// A scene can set no number without a limit: a file that asks for 10,000,000 sounds or a
// crowd of 2,147,483,647 agents gets a clear error instead of a hang or a crash.
TEST(ComponentRegistry, EveryNumberASceneCanSetHasALimit) {
  std::string unlimited;
  for (const ComponentType* t : ComponentRegistry::All())
    for (const FieldInfo& f : t->fields)
      if (f.isNumber && !f.limit.isSet()) unlimited += " " + t->name + "." + f.name;
  EXPECT_EQ(unlimited, "");
}

}  // namespace
}  // namespace sf::test
