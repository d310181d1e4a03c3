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

}  // namespace
}  // namespace sf::test
