// Every build spot of the three marts, built with the player standing right on it: the
// new place's body appears where the player stands, and the player must end up beside it,
// clear of every solid, and walk off by the stick.

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/physics/Collider.h"
#include "tests/support/MapPlayFixture.h"

namespace sf::test {
namespace {

using nlohmann::json;

constexpr float kPlayerRadius = 0.4f;  // the player template's body

// How deep a circle at `at` reaches into a solid footprint (<= 0: clear of it).
float Depth(const ColliderFootprint& f, glm::vec2 at, float radius) {
  if (f.shape == ColliderShape::Circle) return f.radius + radius - glm::distance(at, f.center);
  const glm::vec2 d = at - f.center;
  const float c = std::cos(f.angle), s = std::sin(f.angle);
  const glm::vec2 local{c * d.x - s * d.y, s * d.x + c * d.y};  // either turn sense: the test only needs clearance
  const glm::vec2 half = f.size * 0.5f;
  const glm::vec2 outside = glm::max(glm::abs(local) - half, glm::vec2(0.0f));
  if (outside.x > 0 || outside.y > 0) return radius - glm::length(outside);
  return radius + std::min(half.x - std::abs(local.x), half.y - std::abs(local.y));
}

class BuildOverPlayer : public MapPlay {
protected:
  // Opens the mart with every spot offered at a price of 1 and money to pay them all.
  void Open(const std::string& mapName, int mapIndex) {
    std::ifstream scene(std::string(SHOPFLOOR_ASSET_DIR) + "/scenes/" + mapName + ".json");
    const json design = json::parse(scene);
    size_t count = 0;
    for (const json& o : design["objects"])
      if (o.value("name", "") == "Map")
        for (const json& c : o["components"])
          if (c["type"] == "GamePlayController") count = c["_locations"].size();
    ASSERT_GT(count, 0u);
    json save = {{"mapName", mapName}, {"locations", json::array()}};
    for (size_t i = 0; i < count; ++i)
      save["locations"].push_back({{"index", i}, {"isUnlock", false}, {"isBuildActive", true}, {"currentPrice", 1},
                                   {"stackLevel", 0}, {"speedLevel", 0}});
    std::ofstream(dir / (mapName + ".corlan")) << save.dump();
    GameData::userData.mapCurrent = mapIndex;
    ASSERT_NO_FATAL_FAILURE(Boot(mapName));
    GameData::Instance()->UpdateMoney(100000);
  }

  // The solid the player stands in deepest, by name, or empty when it stands clear.
  static std::string SolidUnder(glm::vec3 at) {
    std::string name;
    float deepest = 0.02f;
    for (const ColliderFootprint& f : Collider::LiveSolids()) {
      const float depth = Depth(f, {at.x, at.z}, kPlayerRadius);
      if (depth > deepest) {
        deepest = depth;
        name = "a solid at " + std::to_string(f.center.x) + "," + std::to_string(f.center.y);
      }
    }
    return name;
  }

  // Builds every place with the player set on its spot's centre; afterwards it stands
  // clear of every solid, and from there it walks at least half a unit in three of the
  // four ways (the fourth may be the new place itself).
  void BuildEverySpotStandingOnIt() {
    int checked = 0;
    for (size_t i = 0; i < Map()->_builds.size(); ++i) {
      if (!Spot(i) || !IsOffered(i) || IsBuilt(i)) continue;
      const LocationBase* place = Map()->_locations[i].Get();
      if (!place || place->_locationType == LocationType::MAP) continue;
      SCOPED_TRACE(place->name());
      Player()->transform()->SetPosition(PositionOf(Spot(i)));
      for (double end = Time::time + 3; Time::time < end && !IsBuilt(i);) Frame();
      ASSERT_TRUE(IsBuilt(i)) << "standing on its spot did not build it";
      RunFor(0.1);
      CloseScreens();  // Mart 1's hen house opens the rating
      const glm::vec3 after = PositionOf(Player());
      EXPECT_EQ(SolidUnder(after), "") << "the player stands inside a body at " << after.x << "," << after.z;
      int open = 0;
      std::string moved;
      for (glm::vec3 way : {glm::vec3(1, 0, 0), glm::vec3(-1, 0, 0), glm::vec3(0, 0, 1), glm::vec3(0, 0, -1)}) {
        Player()->transform()->SetPosition(after);
        Frame();
        for (double until = Time::time + 0.3; Time::time < until;) {
          Stick(way);
          Frame();
        }
        LetGo();
        const float gone = glm::dot(PositionOf(Player()) - after, way);
        moved += std::to_string(gone) + " ";
        open += gone > 0.5f ? 1 : 0;
      }
      EXPECT_GE(open, 3) << "walked +x -x +z -z: " << moved;
      Player()->transform()->SetPosition(after);
      Frame();
      ++checked;
    }
    EXPECT_GT(checked, 10);
  }
};

TEST_F(BuildOverPlayer, Map01) {
  ASSERT_NO_FATAL_FAILURE(Open("Map01", 0));
  BuildEverySpotStandingOnIt();
}
TEST_F(BuildOverPlayer, Map02) {
  ASSERT_NO_FATAL_FAILURE(Open("Map02", 1));
  BuildEverySpotStandingOnIt();
}
TEST_F(BuildOverPlayer, Map03) {
  ASSERT_NO_FATAL_FAILURE(Open("Map03", 2));
  BuildEverySpotStandingOnIt();
}

}  // namespace
}  // namespace sf::test
