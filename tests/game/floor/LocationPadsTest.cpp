// What a player sees on the floor is where the floor answers: each location's pad covers
// its trigger and no more, and the desk's money pile lies inside the desk's trigger.

#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/floor/LocationBase.h"
#include "game/floor/LocationCashier.h"
#include "tests/support/FloorFixture.h"

namespace sf::test {
namespace {

namespace fs = std::filesystem;

class LocationPadsTest : public FloorTest {};

TEST_F(LocationPadsTest, EachPadCoversItsTriggerAndTheDeskPileLiesInsideIt) {
  const fs::path root = fs::path(SHOPFLOOR_ASSET_DIR) / "templates" / "locations";
  int pads = 0;
  GameObject* holder = engine.CreateObject("Holder", nullptr, false);  // nothing wakes
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
    if (entry.path().extension() != ".json") continue;
    const std::string name = "templates/locations/" + fs::relative(entry.path(), root).replace_extension().generic_string();
    GameObject* made = Instantiate(Resources::Load(name), holder);
    ASSERT_NE(made, nullptr) << name;
    auto* location = made->GetComponent<LocationBase>();
    auto* trigger = made->GetComponent<Collider>();
    if (!location || !location->goCarpet || !trigger) continue;
    ++pads;
    Transform* pad = location->goCarpet->transform();
    const glm::vec3 at = pad->localPosition();
    const glm::vec3 size = pad->localScale();
    EXPECT_NEAR(at.x, trigger->center.x, 1e-4f) << name;
    EXPECT_NEAR(at.z, trigger->center.y, 1e-4f) << name;
    if (trigger->shape == ColliderShape::Circle) {
      EXPECT_NEAR(size.x, 2 * trigger->radius, 1e-4f) << name;
      EXPECT_NEAR(size.z, 2 * trigger->radius, 1e-4f) << name;
    } else {
      EXPECT_NEAR(size.x, trigger->size.x, 1e-4f) << name;
      EXPECT_NEAR(size.z, trigger->size.y, 1e-4f) << name;
    }
    if (auto* desk = dynamic_cast<LocationCashier*>(location)) {
      // Every place of a full pile, in the desk's own space.
      const glm::mat4 toDesk = glm::inverse(made->transform()->localToWorldMatrix()) *
                               desk->tranMoney->localToWorldMatrix();
      for (int x : {0, desk->xMax - 1})
        for (int z : {0, desk->zMax - 1}) {
          const glm::vec3 local = desk->vStart + desk->vRange * glm::vec3(float(x), 0.0f, float(z));
          const glm::vec3 p = glm::vec3(toDesk * glm::vec4(local, 1.0f));
          const glm::vec2 from = trigger->center - trigger->size * 0.5f, to = trigger->center + trigger->size * 0.5f;
          EXPECT_TRUE(p.x > from.x && p.x < to.x && p.z > from.y && p.z < to.y)
              << name << ": a pile place at (" << p.x << ", " << p.z << ") lies outside the desk's trigger";
        }
    }
  }
  EXPECT_GT(pads, 20);
}

}  // namespace
}  // namespace sf::test
