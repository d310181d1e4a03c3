/*
 * Checks what a collider becomes in the world: its footprint on the floor, its place in the list
 * of solids, and how field edits, scene data and a disabled or destroyed Rigidbody change it. The
 * tests build objects with the PhysicsTest helpers, set fields, run Frames and then read positions
 * or what Heard returns. A frame is 1/60 s and a fixed step 0.02 s, so from a fresh start two
 * frames are needed before the first step runs. Footprint can be read with no frame in between,
 * while contacts and movement need a step.
 */
#include <algorithm>

#include <nlohmann/json.hpp>

#include "tests/support/PhysicsFixture.h"
#include "engine/assets/ObjectLoader.h"

namespace sf::test {
namespace {

class ColliderTest : public PhysicsTest {};

TEST_F(ColliderTest, FootprintIsTheShapeAsItLiesInTheWorld) {
  GameObject* g = Make("shelf", "Location", {10, 4, 5});
  g->transform()->SetEulerAngles({0, 90, 0});
  g->transform()->SetLocalScale({2, 7, 3});
  Collider* c = AddBox(g, {1, 2}, false);
  c->center = {1, 0};  // one local unit along x: two world units after the scale

  // No frame and no Rebuild has run since center was written, so the footprint has to come from
  // the current fields and transform.
  const ColliderFootprint f = c->Footprint();
  EXPECT_EQ(f.shape, ColliderShape::Box);
  // A quarter turn about +y takes local +x to world -z.
  EXPECT_NEAR(f.center.x, 10.0f, 1e-4f);
  // The footprint's y is world z: the offset of 1 scales to 2 and turns to -z, so 5 - 2 = 3.
  EXPECT_NEAR(f.center.y, 3.0f, 1e-4f);
  EXPECT_NEAR(f.size.x, 2.0f, 1e-5f);
  // The box's second side runs along local z, so 2 * 3 = 6; the y scale of 7 must not show up in
  // any floor measure.
  EXPECT_NEAR(f.size.y, 6.0f, 1e-5f);
  EXPECT_NEAR(f.angle, glm::radians(90.0f), 1e-4f);
  EXPECT_TRUE(f.isStatic);

  // After the turn the box spans 6 along x and 2 along z around its centre.
  float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f;
  for (const glm::vec2& p : f.Corners()) {
    minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
    minZ = std::min(minZ, p.y), maxZ = std::max(maxZ, p.y);
  }
  EXPECT_NEAR(maxX - minX, 6.0f, 1e-4f);
  EXPECT_NEAR(maxZ - minZ, 2.0f, 1e-4f);

  c->shape = ColliderShape::Circle;
  c->radius = 0.5f;
  EXPECT_NEAR(c->Footprint().radius, 1.5f, 1e-5f);  // by the larger of the x,z scales
}

TEST_F(ColliderTest, LiveSolidsListsOnlyStandingSolidsInTheWorld) {
  AddBox(Make("wall", "Wall", {1, 0, 0}), {1, 1}, false);
  AddCircle(Make("pillar", "Untagged", {2, 0, 0}), 1.0f, false);
  Location({3, 0, 0});                                  // trigger
  Character({4, 0, 0});                                 // moving
  AddBox(Make("off", "Wall", {5, 0, 0}), {1, 1}, false)->gameObject()->SetActive(false);
  AddBox(Make("disabled", "Wall", {6, 0, 0}), {1, 1}, false)->SetEnabled(false);

  auto xs = [](const std::vector<ColliderFootprint>& list) {
    std::vector<float> out;
    for (const auto& f : list) out.push_back(f.center.x);
    // Sorted so that the test does not depend on the order in which LiveSolids lists the bodies.
    std::sort(out.begin(), out.end());
    return out;
  };
  // Each object stands at its own x, so the numbers tell which were listed. Passing true adds the
  // moving character at 4, but still not the trigger at 3, the inactive object at 5 or the
  // disabled collider at 6.
  EXPECT_EQ(xs(Collider::LiveSolids()), (std::vector<float>{1, 2}));
  EXPECT_EQ(xs(Collider::LiveSolids(true)), (std::vector<float>{1, 2, 4}));
}

TEST_F(ColliderTest, RebuildTakesChangedFieldsIn) {
  GameObject* location = Location({0, 0, 0}, 1.0f);
  GameObject* player = Character({3, 0, 0});
  Frames(2);
  EXPECT_TRUE(Heard(location).empty());
  location->GetComponent<Collider>()->size = {8, 8};
  // The box now reaches 4 units from its centre and covers the player at x = 3, who did not move;
  // the enter can only come from the new size.
  location->GetComponent<Collider>()->Rebuild();
  Frames(2);
  EXPECT_EQ(Heard(location), Lines{"enter Player"});
  (void)player;
}

TEST_F(ColliderTest, DisablingTheRigidbodyMakesTheBodyStatic) {
  GameObject* player = Character({0, 0, 0});
  auto* rb = player->GetComponent<Rigidbody>();
  rb->velocity = {5, 0, 0};
  // The velocity field keeps its 5 while the component is off, which is why the character moves
  // again below without being given a new one.
  rb->SetEnabled(false);
  Frames(10);
  EXPECT_FLOAT_EQ(X(player), 0.0f);
  EXPECT_EQ(rb->effectiveType(), BodyType::Static);
  rb->SetEnabled(true);
  Frames(10);
  EXPECT_GT(X(player), 0.5f);
  EXPECT_NEAR(rb->currentVelocity().x, 5.0f, 1e-3f);
}

TEST_F(ColliderTest, SceneFilesSetEveryPhysicsComponent) {
  ObjectLoader loader;
  ASSERT_TRUE(loader.BuildScene(nlohmann::json::parse(R"({"objects": [
    {"name": "door", "tag": "Location", "transform": {"position": [0, 0, 0]},
     "components": [{"type": "Collider", "shape": "Box", "isTrigger": true, "center": [0.5, 0], "size": [3, 2]}]},
    {"name": "hero", "tag": "Player", "transform": {"position": [0.5, 0, 0]},
     "components": [{"type": "Collider", "shape": "Circle", "radius": 0.25},
                    {"type": "Rigidbody", "bodyType": "Dynamic", "velocity": [0, 0, 1]},
                    {"type": "CharacterMover"}]}
  ]})"), "inline.json"))
      << loader.error();
  loader.Activate();
  GameObject* door = loader.roots()[0];
  GameObject* hero = loader.roots()[1];
  // Added before the first frame, so that it is already there when the first step reports the
  // hero, who starts inside the door's box.
  door->AddComponent<ContactRecorder>();

  const Collider* trigger = door->GetComponent<Collider>();
  EXPECT_TRUE(trigger->isTrigger);
  EXPECT_EQ(trigger->size, glm::vec2(3, 2));
  EXPECT_EQ(trigger->center, glm::vec2(0.5f, 0));
  EXPECT_EQ(hero->GetComponent<Collider>()->shape, ColliderShape::Circle);
  EXPECT_FLOAT_EQ(hero->GetComponent<Collider>()->radius, 0.25f);
  EXPECT_EQ(hero->GetComponent<Rigidbody>()->bodyType, BodyType::Dynamic);
  // The mover has to take the Rigidbody from the scene data, not add a second one.
  EXPECT_EQ(hero->GetComponent<CharacterMover>()->body(), hero->GetComponent<Rigidbody>());

  Frames(2);
  EXPECT_EQ(Heard(door), Lines{"enter Player"});
  EXPECT_GT(Z(hero), 0.0f);  // its velocity drives it
}

TEST_F(ColliderTest, ABadShapeNameInASceneFileIsReported) {
  ObjectLoader loader;
  EXPECT_FALSE(loader.BuildScene(nlohmann::json::parse(R"({"objects": [
    {"name": "door", "components": [{"type": "Collider", "shape": "Triangle"}]}]})"), "inline.json"));
  // The message has to name the field at fault, so that whoever wrote the scene can find it.
  EXPECT_NE(loader.error().find("shape"), std::string::npos) << loader.error();
}

}  // namespace
}  // namespace sf::test

namespace sf::test {
namespace {

TEST_F(ColliderTest, DestroyingTheRigidbodyLeavesTheCollidersStanding) {
  GameObject* player = Character({0, 0, 0});
  auto* rb = player->GetComponent<Rigidbody>();
  rb->velocity = {5, 0, 0};
  Frames(3);
  Destroy(rb);  // it still drives the body until the end of this frame
  Frames(1);
  // Read only after the frame in which Destroy takes effect, since a step in that frame may still
  // move the player.
  const float stoppedAt = X(player);
  EXPECT_GT(stoppedAt, 0.0f);
  Frames(10);
  EXPECT_FLOAT_EQ(X(player), stoppedAt);
  ASSERT_TRUE(player->GetComponent<Collider>()->isInWorld());
  EXPECT_TRUE(player->GetComponent<Collider>()->Footprint().isStatic);
}

}  // namespace
}  // namespace sf::test
