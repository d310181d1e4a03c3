/*
 * Checks what Instantiate makes from a loaded template: the names, references and pose of the
 * copy, when its components wake and what remains after a failure. Templates come from
 * Resources::Load, and waking is observed through AssetProbe::journal, a shared list whose order
 * is part of the expected result. The last test reads the root pose from the template itself,
 * without making a copy.
 */
#include <glm/gtc/epsilon.hpp>

#include "tests/support/AssetsFixture.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/Engine.h"

namespace sf::test {
namespace {

using InstantiateTest = AssetsTest;

TEST_F(InstantiateTest, CopyKeepsTheTemplateNameAndWiresReferencesInsideItself) {
  TemplateRef shelf = Resources::Load("templates/Shelf");
  ASSERT_TRUE(shelf);
  EXPECT_EQ(shelf->name(), "Shelf");
  GameObject* a = Instantiate(shelf);
  GameObject* b = Instantiate(shelf);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(a->name, "Shelf");
  EXPECT_EQ(b->name, "Shelf");
  EXPECT_EQ(a->tag, "Location");
  // Both copies are checked so that a reference leading into the other copy fails too: each door
  // must point to its own shelf.
  for (GameObject* copy : {a, b}) {
    EXPECT_TRUE(copy->activeInHierarchy());
    EXPECT_EQ(Probe(copy)->anchor.Get(), Child(copy, "Door")->transform());
    EXPECT_EQ(Probe(Child(copy, "Door"))->target.Get(), copy);
    // The nested template keeps its own names for its own references.
    GameObject* crate = Child(copy, "Crate");
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(Probe(crate)->target.Get(), Child(crate, "Lid"));
    EXPECT_EQ(crate->transform()->localPosition(), glm::vec3(1, 0, 0));
  }
  EXPECT_EQ(Probe(a)->prefab, Resources::Load("Item/01MONEY"));
  // Each copy woke once its whole tree was wired: parents first.
  EXPECT_EQ(AssetProbe::journal[0], "shelf: target=- peer=-");
  // "target=Shelf" in the door's wake message shows that its reference was already resolved when
  // it woke.
  EXPECT_EQ(AssetProbe::journal[1], "door: target=Shelf peer=-");
  EXPECT_EQ(AssetProbe::journal[2], "crate: target=Lid peer=-");
}

TEST_F(InstantiateTest, PlacesTheCopyAtAWorldPoseUnderItsParent) {
  GameObject* parent = GameObject::Create("Parent");
  parent->transform()->SetLocalPosition({10, 0, 0});
  const glm::quat turn = glm::quat(glm::radians(glm::vec3(0, 45, 0)));
  GameObject* copy = Instantiate(Resources::Load("Item/01MONEY"), parent, {1, 2, 3}, turn);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->transform()->parentObject(), parent);
  EXPECT_TRUE(glm::all(glm::epsilonEqual(copy->transform()->position(), glm::vec3(1, 2, 3), 1e-5f)));
  // The requested position is in world space, so under a parent at x = 10 the local x is 1 - 10 =
  // -9.
  EXPECT_TRUE(glm::all(glm::epsilonEqual(copy->transform()->localPosition(), glm::vec3(-9, 2, 3), 1e-5f)));
  // A quaternion and its negative are the same rotation, hence the absolute value of the dot
  // product.
  EXPECT_NEAR(glm::abs(glm::dot(copy->transform()->rotation(), turn)), 1.0f, 1e-5f);
}

TEST_F(InstantiateTest, CopyUnderAnInactiveParentWaitsToWake) {
  GameObject* parent = GameObject::Create("Parent");
  parent->SetActive(false);
  GameObject* copy = Instantiate(Resources::Load("Item/01MONEY"), parent);
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(copy->activeSelf());
  // The copy is active by its own flag, but the inactive parent holds back its wake until the
  // parent is switched on.
  EXPECT_TRUE(AssetProbe::journal.empty());
  parent->SetActive(true);
  EXPECT_EQ(AssetProbe::journal, (std::vector<std::string>{"money: target=- peer=-"}));
}

TEST_F(InstantiateTest, BrokenOrEmptyTemplateGivesNothingAndLeavesNothing) {
  EXPECT_EQ(Instantiate(TemplateRef()), nullptr);
  EXPECT_EQ(Instantiate(Resources::Load("templates/BrokenRef")), nullptr);
  EXPECT_EQ(LiveObjects(), 0u);
  Frames();
  EXPECT_TRUE(engine.objects().empty());
}

TEST_F(InstantiateTest, TemplateRootPoseIsReadableForCallersThatPlaceCopies) {
  TemplateRef shelf = Resources::Load("templates/Shelf");
  // A quarter turn about y takes +z to +x.
  EXPECT_TRUE(glm::all(glm::epsilonEqual(shelf->rotation() * glm::vec3(0, 0, 1), glm::vec3(1, 0, 0), 1e-5f)));
  EXPECT_EQ(shelf->position(), glm::vec3(0));
  EXPECT_EQ(shelf->scale(), glm::vec3(1));
  EXPECT_EQ(Resources::Load("Item/01MONEY")->rotation(), glm::quat(1, 0, 0, 0));
}

}  // namespace
}  // namespace sf::test
